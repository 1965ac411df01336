/*
 * Flies its object along a parabola by tweening a progress value from 0 to 1 and placing the
 * object from it at each update. A new flight drops the one under way, whose finish action is then
 * not called.
 */
#include "puzzle/box/ItemFlyProxy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "frame/EMath.h"
#include "frame/pool/ObjectPool.h"

void ItemFlyProxy::FlyTo(eng::Transform* finishPoint, float flyHeight, float flyTime, bool isRecycle,
                         std::function<void()> finishAction) {
    StopFly();
    const eng::Vec3 start = transform().position();
    eng::Ref<eng::GameObject> target = finishPoint ? finishPoint->gameObject() : nullptr;
    // Shared by the lambdas below, which outlive this call.
    auto progress = std::make_shared<float>(0.f);
    // The end is read every step, so a target that moves is followed.
    auto place = [this, start, target, flyHeight, progress] {
        eng::GameObject* end = target.Get();
        // With no target, or one that is gone, the arc ends where it began.
        const eng::Vec3 e = end ? end->transform().position() : start;
        transform().SetPosition(EMath::Parabola(start, e, flyHeight, *progress));
    };
    flyTweener = eng::tween::To([progress] { return *progress; }, [progress](float v) { *progress = v; }, 1.f, flyTime)
                     .SetEase(eng::Ease::Linear)
                     .OnUpdate(place)
                     .OnComplete([this, target, isRecycle, place, finishAction = std::move(finishAction)] {
                         // Puts the object on the target's latest position before the handover.
                         // The finish action comes last, so it finds the new parent in place.
                         place();
                         if (isRecycle) {
                             ObjectPool::Instance().Recycle(gameObject(), true);
                         } else if (eng::GameObject* end = target.Get()) {
                             transform().SetParent(&end->transform(), true);
                         }
                         if (finishAction) finishAction();
                     });
}

void ItemFlyProxy::StopFly() {
    if (flyTweener.Valid()) flyTweener.Kill(false);
    flyTweener = eng::Tween();
}
