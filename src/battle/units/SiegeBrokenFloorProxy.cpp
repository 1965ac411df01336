/*
 * Throws the child pieces outwards for half a second, then rebuilds the set and returns it to the
 * pool. Awake must record the local positions before the first burst, since Recycle restores from
 * them by child index.
 */
#include "battle/units/SiegeBrokenFloorProxy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "frame/pool/ObjectPool.h"

void SiegeBrokenFloorProxy::Awake() {
    pieceLocal.clear();
    for (int i = 0; i < transform().childCount(); ++i) pieceLocal.push_back(transform().GetChild(i)->localPosition());
}

void SiegeBrokenFloorProxy::SetBroken() {
    const eng::Vec3 centre = transform().position();
    for (int i = 0; i < transform().childCount(); ++i) {
        eng::Transform& piece = *transform().GetChild(i);
        eng::Vec3 d = piece.localPosition();
        d.y = 0.f;
        // Direction only, with height dropped: a piece at (3, 1, 4) becomes (0.6, 0, 0.8) and
        // travels to centre + (0.72, -0.5, 0.96). A piece in the middle has no direction and just
        // sinks.
        d = glm::length(d) < 0.00001f ? eng::Vec3(0.f) : glm::normalize(d);
        eng::tween::Move(piece, centre + 1.2f * d + eng::Vec3(0.f, -0.5f, 0.f), BURST_SECONDS).SetTarget(&piece);
        const eng::Vec3 spin(eng::Random::Range(-180.f, 180.f), eng::Random::Range(-180.f, 180.f),
                             eng::Random::Range(-180.f, 180.f));
        eng::tween::Rotate(piece, spin, BURST_SECONDS).SetTarget(&piece);
        eng::tween::Scale(piece, 0.f, BURST_SECONDS).SetTarget(&piece);
    }
    // Every destroyed floor takes debris from the pool; left out, each one would stay in the scene for good.
    eng::tween::Delay(BURST_SECONDS).SetTarget(&transform()).OnComplete([this] { Recycle(); });
}

void SiegeBrokenFloorProxy::Recycle() {
    for (int i = 0; i < transform().childCount() && i < static_cast<int>(pieceLocal.size()); ++i) {
        eng::Transform& piece = *transform().GetChild(i);
        // The burst tweens last as long as the delay that leads here, so they are killed before
        // the pose is reset, or one could overwrite it.
        eng::tween::Kill(piece);
        piece.SetLocalPosition(pieceLocal[static_cast<std::size_t>(i)]);
        piece.SetLocalRotation(eng::Quat(1.f, 0.f, 0.f, 0.f));
        piece.SetLocalScale(eng::Vec3(1.f));
    }
    ObjectPool::Instance().Recycle(gameObject(), true);
}
