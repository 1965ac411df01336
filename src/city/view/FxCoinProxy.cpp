/*
 * Moves one icon through two chained tweens: the end of Spawn's burst calls Collect, and the end
 * of Collect's flight calls ClearData, which recycles the object. SetData comes before Spawn, as
 * it resets canCollect and activates the object.
 */
#include "city/view/FxCoinProxy.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiImage.h"
#include "frame/pool/ObjectPool.h"
#include "ui/UISpriteLoader.h"

void FxCoinProxy::SetData(std::string_view iconStr) {
    imgCoin = gameObject()->GetComponent<eng::UiImage>();
    // Without the icon atlas the authored gem stays as it is.
    if (imgCoin && eng::SpriteAtlas::Load("Atlas/UI"))
        if (const eng::AtlasSprite* s = LoadUISprite("UI", iconStr)) imgCoin->SetSprite(s);
    canCollect = false;
    gameObject()->SetActive(true);
}

void FxCoinProxy::Spawn(eng::Vec3 spawn, eng::Vec3 target, float radius, float size) {
    Place(spawn);
    spawnPos = spawn;
    targetPos = target;
    transform().SetLocalScale(eng::Vec3(size));
    const float theta = glm::radians(static_cast<float>(eng::Random::Range(0, 361)));
    // An angle of 0 points straight up and 90 points left, so a radius of 0.75 at 90 degrees gives
    // an offset of (-0.75, 0).
    flyPos = spawnPos + eng::Vec3(-radius * std::sin(theta), radius * std::cos(theta), 0.f);
    // The duration is half the distance: a radius of 0.75 takes 0.375.
    tweener = MoveTo(flyPos, glm::length(flyPos - spawnPos) * 0.5f).OnComplete([this] {
        canCollect = true;
        Collect();
    });
}

void FxCoinProxy::Collect() {
    // Calls during the burst or the final flight end here, so neither movement is restarted.
    if (!canCollect) return;
    canCollect = false;
    tweener.Kill();
    // Dividing by speed keeps the pace equal for near and far targets: 10 units at speed 5 take 2.
    tweener = MoveTo(targetPos, glm::length(targetPos - Position()) / speed).OnComplete([this] { ClearData(); });
}

void FxCoinProxy::ClearData() {
    tweener.Kill();
    tweener = {};
    ObjectPool::Instance().Recycle(gameObject(), false);
}

eng::Vec3 FxCoinProxy::Position() const { return transform().localPosition() / UNIT; }

void FxCoinProxy::Place(eng::Vec3 p) { transform().SetLocalPosition(p * UNIT); }

eng::Tween FxCoinProxy::MoveTo(eng::Vec3 p, float duration) {
    return eng::tween::LocalMove(transform(), p * UNIT, duration);
}
