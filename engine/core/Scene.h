// The scene: owns every object, runs the component lifecycle and the per-frame hook lists.
#pragma once

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace eng {

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene game code reaches through the static helpers; the newest live scene by default.
    static Scene* Current();
    static void SetCurrent(Scene* scene);

    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    // Deferred to the end of the frame; the object keeps working until then.
    void Destroy(GameObject* go);
    void Destroy(Component* c);
    // Runs the destruction now; for tests and scene teardown.
    void DestroyImmediate(GameObject* go);
    void DontDestroyOnLoad(GameObject* go);

    const std::vector<GameObject*>& Roots() const { return roots_; }
    // Root object by slash path ("Root/Child"); active or not.
    GameObject* Find(std::string_view path) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& o : objects_) {
            if (!o || Doomed(o.get()) || (!includeInactive && !o->activeInHierarchy_)) continue;
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& o : objects_) {
            if (!o || Doomed(o.get()) || (!includeInactive && !o->activeInHierarchy_)) continue;
            for (T* t : o->GetComponents<T>()) out.push_back(t);
        }
        return out;
    }
    int ObjectCount() const;
    // Queued for destruction, itself or through an ancestor: lookups no longer see it.
    static bool Doomed(const GameObject* go);

    // Replaces every object not kept across loads with the objects of a scene file (".scene.json").
    bool LoadScene(std::string_view path);
    const std::string& Name() const { return name_; }

    // Frame phases, driven by the engine loop.
    void RunStarts();
    void RunUpdate();
    void RunLateUpdate();
    void RunGUI();
    void DeliverFocus(bool focused);
    void DeliverQuit();
    void EndFrame();

    // Calls a hook with the engine's error boundary: whatever escapes is logged with the hook's name.
    // A template, so the per-frame hook walk wraps no call in a heap function object.
    template <class F>
    static void Guarded(Component* c, const char* hook, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            LogHookError(c, hook, e.what());
        } catch (...) {
            LogHookError(c, hook, nullptr);
        }
    }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend class PrefabBuilder;
    void AddRoot(GameObject* go) { roots_.push_back(go); }
    void RemoveRoot(GameObject* go);
    void SetRootIndex(GameObject* go, int index);

    void ActivateComponent(Component* c);
    void DeactivateComponent(Component* c);
    void Register(Component* c);
    void Unregister(Component* c);
    void DestroyNow(GameObject* go);
    void RunList(int which, const char* hook, void (Component::*fn)());
    static void LogHookError(Component* c, const char* hook, const char* what);

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> lists_[3];  // update, late update, GUI; null entries compacted at frame end
    std::vector<Ref<Component>> focusList_, quitList_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<GameObject>> pendingDestroy_;
    std::vector<Ref<Component>> pendingComponentDestroy_;
    bool listsDirty_ = false;    // a hook list holds nulls
    bool objectsDirty_ = false;  // the object list holds nulls
};

// Static helpers in the style game code expects.
inline GameObject* CreateGameObject(std::string name, Transform* parent = nullptr) {
    return Scene::Current()->CreateGameObject(std::move(name), parent);
}
inline void Destroy(GameObject* go) {
    if (go && go->scene()) go->scene()->Destroy(go);
}
inline void DontDestroyOnLoad(GameObject* go) {
    if (go && go->scene()) go->scene()->DontDestroyOnLoad(go);
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    Scene* s = Scene::Current();
    return s ? s->FindObjectOfType<T>(includeInactive) : nullptr;
}

}  // namespace eng
