// Behaviour attached to a scene object, with the lifecycle hooks the scene calls in a fixed order.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/JsonFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace eng {

class GameObject;
class Transform;
class Collider;
class PrefabContext;

// What pointer hooks receive: screen pixels, origin bottom-left like the cameras use.
struct PointerEventData {
    int pointerId = 0;
    Vec2 position{0.f};
    Vec2 pressPosition{0.f};
};

enum HookBits : unsigned {
    HOOK_UPDATE = 1u << 0,
    HOOK_LATE_UPDATE = 1u << 1,
    HOOK_ON_GUI = 1u << 2,
    HOOK_FOCUS = 1u << 3,
    HOOK_QUIT = 1u << 4,
};

class Component : public Object {
public:
    ~Component() override = default;

    GameObject* gameObject() const { return owner_; }
    Transform& transform() const;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    const std::string& name() const;

    // The registry name for prefab data and logs; components made by the registry get theirs set.
    virtual std::string_view TypeName() const { return typeName_.empty() ? std::string_view("Component") : std::string_view(typeName_); }

    // Lifecycle. Overrides must be public so the scene can tell which per-frame hooks a type uses.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}

    // Physics contacts: `other` is the other side's collider, `own` the one of this object that took part.
    virtual void OnTriggerEnter(Collider& other, Collider& own) {}
    virtual void OnTriggerExit(Collider& other, Collider& own) {}
    // A press and a release on this object's collider or graphic.
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    // An animation clip event naming a function of this object.
    virtual void OnAnimationEvent(std::string_view function) {}
    // A particle system on this object stopped.
    virtual void OnParticleSystemStopped() {}

    // Prefab data: called once after the whole prefab tree exists and before Awake.
    virtual void Deserialize(const Json& fields, PrefabContext& ctx) {}

private:
    friend class GameObject;
    friend class Scene;
    friend class PrefabBuilder;
    GameObject* owner_ = nullptr;
    std::string typeName_;
    unsigned hooks_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyQueued_ = false;
    int slot_[3] = {-1, -1, -1};  // positions in the scene's update, late-update and GUI lists
};

template <class T>
constexpr unsigned HookMaskOf() {
    unsigned m = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= HOOK_UPDATE;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= HOOK_LATE_UPDATE;
    if constexpr (!std::is_same_v<decltype(&T::OnGUI), void (Component::*)()>) m |= HOOK_ON_GUI;
    if constexpr (!std::is_same_v<decltype(&T::OnApplicationFocus), void (Component::*)(bool)>) m |= HOOK_FOCUS;
    if constexpr (!std::is_same_v<decltype(&T::OnApplicationQuit), void (Component::*)()>) m |= HOOK_QUIT;
    return m;
}

}  // namespace eng
