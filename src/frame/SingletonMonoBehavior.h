// Scene singletons: components that live on a scene object; a second one removes itself at creation.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

// T names itself with `static constexpr std::string_view CLASS_NAME = "...";`: the object name of a
// bare instance and the text of the duplicate warning. The publisher kit's scene singletons use it too.
template <class T>
class SingletonMonoBehavior : public eng::Component {
public:
    // The live instance: the stored one, else the first in the scene, else a new bare object named
    // after the class. Needs a current scene.
    static T& Instance() {
        if (T* t = instance_.Get()) return *t;
        T* found = eng::FindObjectOfType<T>();
        if (!found) {
            eng::GameObject* go = eng::CreateGameObject(std::string(T::CLASS_NAME));
            found = go->AddComponent<T>();  // its creation hook reads Instance and finds itself
        }
        instance_ = found;
        return *found;
    }
    // The stored instance without searching or creating; null when there is none.
    static T* Existing() { return instance_.Get(); }

    std::string_view TypeName() const override { return T::CLASS_NAME; }

    // The duplicate check. Derived creation hooks call this first and stop when it reports a duplicate.
    void Awake() override { CheckDuplicate(); }

protected:
    // True when another instance is in charge: this component's whole object is on its way out.
    bool IsDuplicate() const { return duplicate_; }
    bool CheckDuplicate() {
        if (&Instance() == static_cast<T*>(this)) return false;
        duplicate_ = true;
        eng::Destroy(gameObject());
        eng::Log::Warning(std::string("has instance destory ") + std::string(T::CLASS_NAME));
        return true;
    }

private:
    static inline eng::Ref<T> instance_;
    bool duplicate_ = false;
};
