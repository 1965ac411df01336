// Ray casts against the colliders, nearest hit first.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace eng {
namespace {

// Answers ray queries by syncing the colliders, letting Bullet walk the ray with a collector that
// filters and stores hits, then sorting and converting them. Raycast takes the front of the list
// RaycastAll returns, so both agree on which hit is nearest. Because of the sync, a query also
// updates the world's proxies.
constexpr float MAX_RAY_LENGTH = 1e5f;  // longer rays lose Bullet's float precision

struct RayCollector final : btCollisionWorld::RayResultCallback {
    struct Hit {
        ColliderProxy* proxy;
        float fraction;
        btVector3 normal;
    };
    std::uint32_t mask = 0;
    bool triggers = false;
    std::vector<Hit> hits;

    // The kind is tested before the cast, as the user pointer is known to be a ColliderProxy only
    // for that kind.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (obj->getUserIndex() != KIND_COLLIDER) return false;
        const Collider* c = static_cast<const ColliderProxy*>(obj->getUserPointer())->collider;
        if (c->isTrigger && !triggers) return false;
        int layer = c->gameObject()->layer();
        // The range test guards the shift, which is undefined for negative counts or 32 and above.
        // Mask 5 accepts layers 0 and 2.
        return layer >= 0 && layer < 32 && ((mask >> layer) & 1u) != 0;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const btCollisionObject* obj = r.m_collisionObject;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal : obj->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hits.push_back(Hit{static_cast<ColliderProxy*>(obj->getUserPointer()), r.m_hitFraction, n});
        m_collisionObject = obj;
        // Returning a smaller fraction would shorten the ray and lose hits farther along it.
        return m_closestHitFraction;  // keep collecting
    }
};

}  // namespace

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                                                 bool includeTriggers) {
    Impl& m = *impl_;
    std::vector<RaycastHit> out;
    float len = glm::length(ray.direction);
    // Written as negated comparisons so that NaN is rejected along with zero lengths and negative
    // distances.
    if (!(len > 1e-12f) || !(maxDistance > 0.f)) return out;
    Vec3 dir = ray.direction / len;
    float dist = std::min(maxDistance, MAX_RAY_LENGTH);
    m.SyncColliders(false);  // see colliders moved since the last step
    btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + dir * dist);
    RayCollector cb;
    cb.mask = layerMask;
    cb.triggers = includeTriggers;
    m.world->rayTest(from, to, cb);
    // Equal fractions fall back to creation order, which keeps results independent of the order
    // Bullet reports them in.
    std::sort(cb.hits.begin(), cb.hits.end(), [](const RayCollector::Hit& a, const RayCollector::Hit& b) {
        return a.fraction != b.fraction ? a.fraction < b.fraction : a.proxy->order < b.proxy->order;
    });
    for (const auto& h : cb.hits) {
        RaycastHit hit;
        hit.collider = h.proxy->collider;
        // The fraction refers to the clamped length, not maxDistance: 0.25 of a ray of 20 is 5.
        hit.distance = h.fraction * dist;
        hit.point = ray.origin + dir * hit.distance;
        Vec3 n = FromBt(h.normal);
        float nl = glm::length(n);
        // A zero normal stays zero instead of turning into NaN.
        hit.normal = nl > 0.f ? n / nl : Vec3(0.f);
        out.push_back(hit);
    }
    return out;
}

// On a miss, hit keeps whatever the caller had in it.
bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask, RaycastHit& hit,
                           bool includeTriggers) {
    auto hits = RaycastAll(ray, maxDistance, layerMask, includeTriggers);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

}  // namespace eng
