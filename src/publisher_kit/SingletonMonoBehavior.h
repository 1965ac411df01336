// The kit's scene singleton base: a component found in the scene or made on its own object on first use.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace Quorrel::Bundles::Internal {

// T names itself with `static constexpr const char* CLASS_NAME`.
template <class T>
class SingletonMonoBehavior : public eng::Component {
public:
    // Null only when there is no scene at all.
    static T* Instance() {
        if (T* t = _Instance.Get()) return t;
        eng::Scene* scene = eng::Scene::Current();
        if (!scene) return nullptr;
        if (T* found = scene->FindObjectOfType<T>()) {
            _Instance = found;
            return found;
        }
        eng::GameObject* go = scene->CreateGameObject(T::CLASS_NAME);
        // Its creation hook asks for Instance() and finds itself.
        T* made = go->AddComponent<T>();
        _Instance = made;
        return made;
    }
    // The instance if one exists, without making one.
    static T* Existing() { return _Instance.Get(); }

    std::string_view TypeName() const override { return T::CLASS_NAME; }

    // Derived creation hooks call this first.
    void Awake() override {
        T* instance = Instance();
        if (instance == static_cast<T*>(this)) return;
        eng::Destroy(gameObject());
        eng::Log::Warning(std::string("has instance destory ") + T::CLASS_NAME);
    }
    bool IsDuplicate() const { return Instance() != static_cast<const T*>(this); }

private:
    static inline eng::Ref<T> _Instance;
};

}  // namespace Quorrel::Bundles::Internal
