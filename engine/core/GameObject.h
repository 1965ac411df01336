// A scene object: name, active flag, tag, layer, one transform and its components.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace eng {

class Scene;

class GameObject final : public Object {
public:
    GameObject(Scene* scene, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    bool destroyQueued() const { return destroyQueued_; }

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c), HookMaskOf<T>());
        return raw;
    }
    // Attaches a component made elsewhere (the prefab registry); hooks as given.
    Component* AttachComponent(std::unique_ptr<Component> c, unsigned hooks) {
        Component* raw = c.get();
        Attach(std::move(c), hooks);
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyQueued_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyQueued_) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* c : transform_.children())
            if (T* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // The same into `out` (emptied first), a buffer the caller keeps so no call allocates.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) {
        out.clear();
        CollectInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() {
        for (Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // The live components as references, into `out` (emptied first): a snapshot for handlers that may
    // add or remove components, in a buffer the caller keeps so no call allocates.
    void SnapshotComponents(std::vector<Ref<Component>>& out) const {
        out.clear();
        for (auto& c : components_)
            if (!c->destroyQueued_) out.emplace_back(c.get());
    }

private:
    friend class Scene;
    friend class Transform;
    friend class PrefabBuilder;
    friend class Component;
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyQueued_) out.push_back(t);
        for (Transform* c : transform_.children()) c->gameObject()->CollectInChildren<T>(out, includeInactive);
    }
    void Attach(std::unique_ptr<Component> c, unsigned hooks);
    void OnHierarchyChanged();
    void RefreshActive();

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyQueued_ = false;
    bool persistent_ = false;
    bool constructing_ = false;  // prefab being built: lifecycle waits until it is complete
    std::size_t sceneIndex_ = 0;  // position in the scene's object list, so destruction needs no search
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace eng
