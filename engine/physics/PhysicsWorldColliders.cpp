// Collider sync: colliders join and leave the world and follow their transforms and shapes.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace eng {
namespace {

// Mirrors each collider as a Bullet collision object held by a proxy, and touches Bullet again
// only when something about the collider has changed. AddCollider merely registers a proxy; the
// object and its shape are built by the first SyncCollider, which later compares the current
// transform and fields with what it read last time. Version numbers drawn from one shared counter
// tell the contact code which cached overlaps are out of date. Leaving works in reverse: contacts
// are extracted first, then DropProxy takes the object out of the world and recycles the proxy.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s) {
    switch (s.kind) {
        case ColliderShapeKind::Box: {
            auto box = std::make_unique<btBoxShape>(ToBt(s.halfExtents));
            // The margin sits inside the box; keep it small next to thin boxes.
            float smallest = std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
            // A smallest half extent of 0.5 gives 0.04, while 0.1 gives 0.025.
            box->setMargin(std::min(0.04f, smallest * 0.25f));
            return box;
        }
        case ColliderShapeKind::Sphere: return std::make_unique<btSphereShape>(s.radius);
        case ColliderShapeKind::Capsule: {
            // Height includes both end caps but Bullet wants only the part between them: height 2
            // with radius 0.5 gives 1. A height below the diameter clamps to 0, leaving a sphere.
            float cylinder = std::max(0.f, s.height - 2.f * s.radius);
            if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(s.radius, cylinder);
            if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(s.radius, cylinder);
            return std::make_unique<btCapsuleShape>(s.radius, cylinder);
        }
    }
    return std::make_unique<btSphereShape>(s.radius);
}

}  // namespace

// Walks from the object itself up through its parents, so the nearest body host wins; null means
// no body above.
BodyProxy* PhysicsWorld::Impl::FindBody(const GameObject* go) const {
    if (bodyHosts.empty()) return nullptr;
    for (const Transform* t = &go->transform(); t; t = t->parent())
        if (auto it = bodyHosts.find(t->gameObject()); it != bodyHosts.end()) return it->second;
    return nullptr;
}

void PhysicsWorld::Impl::SyncCollider(ColliderProxy& p) {
    Collider& c = *p.collider;
    const Transform& t = c.transform();
    // Asking for the shape at the last seen scale catches edits to the collider's own dimensions.
    // The body counter is compared because a body joining or leaving may change the group even
    // when the collider stayed put.
    if (p.inWorld && p.seenChange == t.changeCount() && p.seenBodies == bodiesChanged && p.seenCenter == c.center &&
        p.seenTrigger == c.isTrigger && c.ShapeFor(p.seenScale) == p.desc)
        return;
    Vec3 scale = t.lossyScale();
    Quat rot = t.rotation();
    // The signed scale is used here so that mirroring moves the centre too, while the shape below
    // gets absolute sizes. Scale 2 and centre (1,0,0), turned 90 degrees about z, give an offset
    // of (0,2,0).
    Vec3 pos = t.position() + rot * (scale * c.center);
    ColliderShape desc = c.ShapeFor(glm::abs(scale));
    BodyProxy* body = FindBody(c.gameObject());
    int group = c.isTrigger ? GROUP_TRIGGER : (body ? GROUP_ATTACHED : GROUP_STATIC);

    bool shapeChanged = !p.hasShape || !(desc == p.desc);
    if (shapeChanged) {
        // The old shape must outlive this call, since the object points at it until
        // setCollisionShape below and a compound may still hold it.
        if (p.shape) retired.push_back(std::move(p.shape));
        p.shape = MakeShape(desc);
        p.desc = desc;
        p.hasShape = true;
    }
    if (!p.object) {
        p.object = std::make_unique<btCollisionObject>();
        p.object->setUserPointer(&p);
        p.object->setUserIndex(KIND_COLLIDER);
        p.object->setActivationState(DISABLE_SIMULATION);  // moved by us, never by the solver
    }
    if (shapeChanged) p.object->setCollisionShape(p.shape.get());
    bool poseChanged = !p.posed || pos != p.pos || rot != p.rot;
    if (poseChanged) {
        p.object->setWorldTransform(btTransform(ToBt(rot), ToBt(pos)));
        p.pos = pos;
        p.rot = rot;
        p.posed = true;
    }
    p.body = body;
    // Bullet takes group and mask when an object is added, so a new group means removing and
    // adding again.
    if (!p.inWorld || group != p.group) {
        if (p.inWorld) world->removeCollisionObject(p.object.get());
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (group != GROUP_STATIC) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        p.object->setCollisionFlags(flags);
        world->addCollisionObject(p.object.get(), group, MaskOf(group));
        p.group = group;
        p.inWorld = true;
        p.version = ++versionCounter;
    } else if (shapeChanged || poseChanged) {
        // A cached pair keeps a collision algorithm picked for the old shape types; cleaning drops
        // it so that a fitting one is made for the new shape.
        if (shapeChanged)
            broadphase->getOverlappingPairCache()->cleanProxyFromPairs(p.object->getBroadphaseHandle(),
                                                                        dispatcher.get());
        world->updateSingleAabb(p.object.get());
        p.version = ++versionCounter;
    }
    p.seenChange = t.changeCount();
    p.seenBodies = bodiesChanged;
    p.seenScale = glm::abs(scale);
    p.seenCenter = c.center;
    p.seenTrigger = c.isTrigger;
}

// The restricted form relies on the body found by each collider's previous sync, so a collider not
// yet synced is passed over until a full sync.
void PhysicsWorld::Impl::SyncColliders(bool onlyOnSimulatedBodies) {
    for (auto& p : colliders) {
        if (onlyOnSimulatedBodies && (!p->body || p->body->kinematic)) continue;
        SyncCollider(*p);
    }
}

ColliderProxy* PhysicsWorld::Impl::Proxy(const Collider* c) const {
    auto it = colliderIndex.find(c);
    return it == colliderIndex.end() ? nullptr : it->second;
}

// The object leaves the world while its shape is still alive. Afterwards the proxy is blank and
// waits among the spares, so callers must read what they need from it beforehand.
void PhysicsWorld::Impl::DropProxy(ColliderProxy* p) {
    if (p->object && p->inWorld) world->removeCollisionObject(p->object.get());
    if (p->shape) retired.push_back(std::move(p->shape));
    if (auto it = colliderIndex.find(p->collider); it != colliderIndex.end()) spareColliderNodes.Erase(colliderIndex, it);
    auto it = std::find_if(colliders.begin(), colliders.end(), [p](const std::unique_ptr<ColliderProxy>& q) { return q.get() == p; });
    if (it == colliders.end()) return;
    std::unique_ptr<ColliderProxy> spare = std::move(*it);
    colliders.erase(it);
    spare->object.reset();
    *spare = ColliderProxy{};
    spareColliders.push_back(std::move(spare));
}

void PhysicsWorld::AddCollider(Collider* c) {
    Impl& m = *impl_;
    if (m.Proxy(c)) return;
    std::unique_ptr<ColliderProxy> p = TakeSpare(m.spareColliders);
    p->collider = c;
    p->order = c->creationOrder();
    // Keeps the list in creation order even when colliders join late: 8 joining 3, 7, 9 lands
    // before 9.
    auto pos = std::lower_bound(m.colliders.begin(), m.colliders.end(), p->order,
                                [](const std::unique_ptr<ColliderProxy>& q, std::uint64_t o) { return q->order < o; });
    // Must come before the move below, which empties p.
    m.spareColliderNodes.Insert(m.colliderIndex, c, p.get());
    m.colliders.insert(pos, std::move(p));
}

void PhysicsWorld::RemoveCollider(Collider* c) {
    Impl& m = *impl_;
    ColliderProxy* p = m.Proxy(c);
    if (!p) return;
    // Live contacts become pending exits, delivered later, and this needs the order before
    // DropProxy resets it.
    m.ExtractContacts(p->order, [&m](const Impl::PairKey& key, const Impl::Contact& contact) {
        m.pendingExits.push_back(Impl::PendingExit{key, contact});
    });
    m.DropProxy(p);
}

// Unlike RemoveCollider, this discards live contacts and exits already queued, so neither side
// hears of them.
void PhysicsWorld::ForgetCollider(Collider* c) {
    Impl& m = *impl_;
    std::uint64_t order = c->creationOrder();
    m.ExtractContacts(order, [](const Impl::PairKey&, const Impl::Contact&) {});
    std::erase_if(m.pendingExits, [order](const Impl::PendingExit& e) { return e.key.first == order || e.key.second == order; });
    if (ColliderProxy* p = m.Proxy(c)) m.DropProxy(p);
}

}  // namespace eng
