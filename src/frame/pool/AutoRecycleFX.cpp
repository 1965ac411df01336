#include "frame/pool/AutoRecycleFX.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "frame/pool/ObjectPool.h"

void AutoRecycleFX::Deserialize(const eng::Json& fields, eng::PrefabContext&) {
    fixedAngle = eng::json::Get<bool>(fields, "fixedAngle", fixedAngle);
}

void AutoRecycleFX::Awake() { defaultAngle = transform().eulerAngles(); }

void AutoRecycleFX::LateUpdate() {
    // After every update, so a parent that turned this frame does not tilt the effect.
    if (fixedAngle) transform().SetEulerAngles(defaultAngle);
}

void AutoRecycleFX::OnParticleSystemStopped() { ObjectPool::Instance().Recycle(gameObject(), true); }
