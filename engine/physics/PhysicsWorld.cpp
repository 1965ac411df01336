#include "engine/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace eng {
namespace {

PhysicsWorld* g_current = nullptr;

// Broadphase groups: a trigger meets every collider, triggers included; static colliders also meet
// bodies (for the solver). Two non-trigger colliders without a simulated body never pair.
constexpr int GROUP_TRIGGER = 1, GROUP_STATIC = 2, GROUP_ATTACHED = 4, GROUP_BODY = 8;
int MaskOf(int group) {
    switch (group) {
        case GROUP_TRIGGER: return GROUP_TRIGGER | GROUP_STATIC | GROUP_ATTACHED;
        case GROUP_STATIC: return GROUP_TRIGGER | GROUP_BODY;
        case GROUP_ATTACHED: return GROUP_TRIGGER;
        default: return GROUP_STATIC | GROUP_BODY;
    }
}
constexpr int KIND_COLLIDER = 1, KIND_BODY = 2;
constexpr float SUBSTEP = 1.f / 60.f;
constexpr int MAX_SUBSTEPS = 8;
constexpr float MAX_RAY_LENGTH = 1e5f;  // longer rays lose Bullet's float precision

btVector3 ToBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
Vec3 FromBt(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
btQuaternion ToBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

// Bullet's own narrowphase only runs for pairs with a simulated body; trigger pairs are tested here.
class BodyPairDispatcher final : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        auto simulated = [](const btCollisionObject* o) {
            return o->getUserIndex() == KIND_BODY && !o->isStaticOrKinematicObject();
        };
        if (!simulated(a) && !simulated(b)) return false;
        return btCollisionDispatcher::needsCollision(a, b);
    }
};

struct OverlapTest final : btCollisionWorld::ContactResultCallback {
    bool overlapping = false;
    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (cp.getDistance() < 0.f) overlapping = true;
        return 0.f;
    }
};

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s) {
    switch (s.kind) {
        case ColliderShapeKind::Box: {
            auto box = std::make_unique<btBoxShape>(ToBt(s.halfExtents));
            // The margin sits inside the box; keep it small next to thin boxes.
            float smallest = std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
            box->setMargin(std::min(0.04f, smallest * 0.25f));
            return box;
        }
        case ColliderShapeKind::Sphere: return std::make_unique<btSphereShape>(s.radius);
        case ColliderShapeKind::Capsule: {
            float cylinder = std::max(0.f, s.height - 2.f * s.radius);
            if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(s.radius, cylinder);
            if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(s.radius, cylinder);
            return std::make_unique<btCapsuleShape>(s.radius, cylinder);
        }
    }
    return std::make_unique<btSphereShape>(s.radius);
}

float DampingOf(float drag) { return drag > 0.f ? 1.f - std::exp(-drag) : 0.f; }

}  // namespace

struct BodyProxy;

struct ColliderProxy {
    Collider* collider = nullptr;
    std::uint64_t order = 0;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    ColliderShape desc;
    bool hasShape = false, posed = false, inWorld = false;
    Vec3 pos{0.f};
    Quat rot{1.f, 0.f, 0.f, 0.f};
    int group = 0;
    std::uint64_t version = 0;  // changes whenever pose or shape does; keys the overlap cache
    BodyProxy* body = nullptr;
};

struct BodyMember {
    std::uint64_t order;
    const btCollisionShape* shape;
    Vec3 pos;
    Quat rot;
};

struct BodyProxy {
    Rigidbody* rb = nullptr;
    GameObject* host = nullptr;
    std::unique_ptr<btCompoundShape> shape;
    std::unique_ptr<btRigidBody> body;
    std::vector<BodyMember> members, scratch;
    bool inWorld = false, kinematic = false, seen = false;
    float mass = 0.f;
    Vec3 seenPos{0.f}, simPos{0.f};  // transform pose last seen, body pose last written back
    Quat seenRot{1.f, 0.f, 0.f, 0.f}, simRot{1.f, 0.f, 0.f, 0.f};
    Vec3 stepForce{0.f};
};

namespace {
using PairKey = std::pair<std::uint64_t, std::uint64_t>;  // creation orders, lower first

struct PairHash {
    size_t operator()(const PairKey& k) const noexcept {
        return std::hash<std::uint64_t>{}(k.first * 0x9E3779B97F4A7C15ull ^ (k.second + 0x632BE59BD9B4E019ull));
    }
};

struct Contact {
    Ref<Collider> trigger;
    Ref<Collider> other;
    bool announced = false;  // its enter was delivered, so an exit is owed
};
struct PendingExit {
    PairKey key;
    Contact contact;
};
// A pair the broadphase lists: its last shape test (valid while neither collider moved or changed)
// and, while the shapes overlap, the contact.
struct PairState {
    std::uint64_t versionA = 0, versionB = 0;
    std::uint32_t seen = 0;  // the last step the broadphase listed the pair; 0: never tested
    bool overlapping = false;
    bool inContact = false;
    Contact contact;
};

bool SameMembers(const std::vector<BodyMember>& a, const std::vector<BodyMember>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].order != b[i].order || a[i].shape != b[i].shape) return false;
        if (glm::length(a[i].pos - b[i].pos) > 1e-5f || std::abs(glm::dot(a[i].rot, b[i].rot)) < 1.f - 1e-6f) return false;
    }
    return true;
}
}  // namespace

struct PhysicsWorld::Impl {
    Engine* engine = nullptr;
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<BodyPairDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    Vec3 gravity{0.f, -9.81f, 0.f};

    std::vector<std::unique_ptr<ColliderProxy>> colliders;  // in creation order
    std::unordered_map<const Collider*, ColliderProxy*> colliderIndex;
    std::vector<std::unique_ptr<BodyProxy>> bodies;  // in registration order
    std::unordered_map<const GameObject*, BodyProxy*> bodyHosts;

    // Hashed, so a step costs no sorting of the whole set; every list of events is sorted by key
    // before it is delivered, which keeps the order deterministic.
    std::unordered_map<PairKey, PairState, PairHash> pairs;
    std::vector<PendingExit> pendingExits;
    std::vector<PairKey> enters;
    std::vector<PendingExit> exits;
    std::uint32_t stepStamp = 0;
    bool triggerPairs = true;
    std::vector<std::unique_ptr<btCollisionShape>> retired;  // may still sit in a compound until bodies sync
    std::uint64_t versionCounter = 0;

    // --- colliders ---------------------------------------------------------------------------

    BodyProxy* FindBody(const GameObject* go) const {
        if (bodyHosts.empty()) return nullptr;
        for (const Transform* t = &go->transform(); t; t = t->parent())
            if (auto it = bodyHosts.find(t->gameObject()); it != bodyHosts.end()) return it->second;
        return nullptr;
    }

    void SyncCollider(ColliderProxy& p) {
        Collider& c = *p.collider;
        const Transform& t = c.transform();
        Vec3 scale = t.lossyScale();
        Quat rot = t.rotation();
        Vec3 pos = t.position() + rot * (scale * c.center);
        ColliderShape desc = c.ShapeFor(glm::abs(scale));
        BodyProxy* body = FindBody(c.gameObject());
        int group = c.isTrigger ? GROUP_TRIGGER : (body ? GROUP_ATTACHED : GROUP_STATIC);

        bool shapeChanged = !p.hasShape || !(desc == p.desc);
        if (shapeChanged) {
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
            if (shapeChanged)
                broadphase->getOverlappingPairCache()->cleanProxyFromPairs(p.object->getBroadphaseHandle(),
                                                                            dispatcher.get());
            world->updateSingleAabb(p.object.get());
            p.version = ++versionCounter;
        }
    }

    void SyncColliders(bool onlyOnSimulatedBodies) {
        for (auto& p : colliders) {
            if (onlyOnSimulatedBodies && (!p->body || p->body->kinematic)) continue;
            SyncCollider(*p);
        }
    }

    ColliderProxy* Proxy(const Collider* c) const {
        auto it = colliderIndex.find(c);
        return it == colliderIndex.end() ? nullptr : it->second;
    }

    void DropProxy(ColliderProxy* p) {
        if (p->object && p->inWorld) world->removeCollisionObject(p->object.get());
        if (p->shape) retired.push_back(std::move(p->shape));
        colliderIndex.erase(p->collider);
        std::erase_if(colliders, [p](const std::unique_ptr<ColliderProxy>& q) { return q.get() == p; });
    }

    template <class F>
    void ExtractContacts(std::uint64_t order, F&& f) {
        for (auto it = pairs.begin(); it != pairs.end();) {
            if (it->first.first == order || it->first.second == order) {
                if (it->second.inContact) f(it->first, it->second.contact);
                it = pairs.erase(it);
            } else {
                ++it;
            }
        }
    }

    // --- bodies ------------------------------------------------------------------------------

    BodyProxy* Body(const Rigidbody* rb) const {
        for (auto& b : bodies)
            if (b->rb == rb) return b.get();
        return nullptr;
    }

    void ApplyBodyMode(BodyProxy& b) {
        Rigidbody& rb = *b.rb;
        btRigidBody& body = *b.body;
        if (b.inWorld) world->removeRigidBody(&body);
        b.kinematic = rb.isKinematic;
        b.mass = std::max(rb.mass, 1e-4f);
        int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
        if (b.kinematic) {
            body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
            body.setMassProps(0.f, btVector3(0, 0, 0));
            body.setActivationState(DISABLE_DEACTIVATION);
        } else {
            body.setCollisionFlags(flags);
            btVector3 inertia(0, 0, 0);
            b.shape->calculateLocalInertia(b.mass, inertia);
            body.setMassProps(b.mass, inertia);
            body.forceActivationState(ACTIVE_TAG);
            body.setDeactivationTime(0.f);
            // A body let go (a ragdoll switched on) starts from the velocity the game gave it.
            body.setLinearVelocity(ToBt(rb.velocity_));
            body.setAngularVelocity(ToBt(rb.angularVelocity_));
        }
        body.updateInertiaTensor();
        world->addRigidBody(&body, GROUP_BODY, MaskOf(GROUP_BODY));
        b.inWorld = true;
        ApplyGravity(b);
    }

    void ApplyGravity(BodyProxy& b) {
        btRigidBody& body = *b.body;
        if (b.rb->useGravity) {
            body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(ToBt(gravity));
        } else {
            body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(btVector3(0, 0, 0));
        }
    }

    void SyncBodies() {
        for (auto& b : bodies) b->scratch.clear();
        for (auto& p : colliders) {
            if (!p->body || p->collider->isTrigger) continue;
            BodyProxy& b = *p->body;
            BodyMember m{p->order, p->shape.get(), Vec3(0.f), Quat(1.f, 0.f, 0.f, 0.f)};
            if (p->collider->gameObject() == b.host) {
                const Transform& t = b.host->transform();
                m.pos = t.lossyScale() * p->collider->center;
            } else {
                const Transform& t = b.host->transform();
                Quat inv = glm::inverse(t.rotation());
                m.pos = inv * (p->pos - t.position());
                m.rot = inv * p->rot;
            }
            b.scratch.push_back(m);
        }
        for (auto& bp : bodies) {
            BodyProxy& b = *bp;
            Rigidbody& rb = *b.rb;
            bool rebuild = !b.shape || !SameMembers(b.members, b.scratch);
            if (rebuild) {
                auto compound = std::make_unique<btCompoundShape>();
                for (const BodyMember& m : b.scratch)
                    compound->addChildShape(btTransform(ToBt(m.rot), ToBt(m.pos)), const_cast<btCollisionShape*>(m.shape));
                b.members = b.scratch;
                if (b.body) {
                    if (b.inWorld) world->removeRigidBody(b.body.get());
                    b.inWorld = false;
                    b.body->setCollisionShape(compound.get());
                }
                b.shape = std::move(compound);
            }
            if (!b.body) {
                btRigidBody::btRigidBodyConstructionInfo info(0.f, nullptr, b.shape.get());
                b.body = std::make_unique<btRigidBody>(info);
                b.body->setUserPointer(&b);
                b.body->setUserIndex(KIND_BODY);
                b.seen = false;
                rb.velocityDirty_ = true;
                rebuild = true;
            }
            if (rebuild || rb.isKinematic != b.kinematic || std::max(rb.mass, 1e-4f) != b.mass) ApplyBodyMode(b);
            ApplyGravity(b);
            b.body->setDamping(DampingOf(rb.drag), DampingOf(rb.angularDrag));

            const Transform& t = rb.transform();
            Vec3 pos = t.position();
            Quat rot = t.rotation();
            if (!b.seen || pos != b.seenPos || rot != b.seenRot) {
                // Moved from code: a kinematic body follows, a dynamic one is teleported.
                btTransform tr(ToBt(rot), ToBt(pos));
                b.body->setWorldTransform(tr);
                if (!b.kinematic || !b.seen) b.body->setInterpolationWorldTransform(tr);
                if (!b.kinematic) b.body->activate(true);
                world->updateSingleAabb(b.body.get());
                b.seenPos = b.simPos = pos;
                b.seenRot = b.simRot = rot;
                b.seen = true;
            }
            if (rb.velocityDirty_) {
                rb.velocityDirty_ = false;
                if (!b.kinematic) {
                    b.body->setLinearVelocity(ToBt(rb.velocity_));
                    b.body->setAngularVelocity(ToBt(rb.angularVelocity_));
                    b.body->activate(true);
                }
            }
            b.stepForce = b.kinematic ? Vec3(0.f) : rb.pendingForce_;
            rb.pendingForce_ = Vec3(0.f);
            if (b.stepForce != Vec3(0.f)) b.body->activate(true);
        }
    }

    void Simulate(float dt) {
        int n = std::clamp(static_cast<int>(std::ceil(dt / SUBSTEP - 1e-3f)), 1, MAX_SUBSTEPS);
        float h = dt / static_cast<float>(n);
        for (int i = 0; i < n; ++i) {
            for (auto& b : bodies)
                if (b->stepForce != Vec3(0.f)) b->body->applyCentralForce(ToBt(b->stepForce));
            world->stepSimulation(h, 0);
        }
    }

    void WriteBack() {
        // Parents first: a body nested under another (a ragdoll's limbs) is placed after its parent
        // moved it, and every pose is recorded once all are written, so none reads as moved by code.
        std::vector<std::pair<int, BodyProxy*>> order;
        for (auto& bp : bodies) {
            if (bp->kinematic || !bp->inWorld) continue;
            int depth = 0;
            for (const Transform* t = bp->rb->transform().parent(); t; t = t->parent()) ++depth;
            order.emplace_back(depth, bp.get());
        }
        std::stable_sort(order.begin(), order.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        for (auto& [depth, bp] : order) {
            BodyProxy& b = *bp;
            const btTransform& tr = b.body->getWorldTransform();
            Vec3 pos = FromBt(tr.getOrigin());
            Quat rot = glm::normalize(FromBt(tr.getRotation()));
            if (pos != b.simPos || rot != b.simRot) {
                Transform& t = b.rb->transform();
                t.SetPosition(pos);
                t.SetRotation(rot);
                b.simPos = pos;
                b.simRot = rot;
            }
            b.rb->velocity_ = FromBt(b.body->getLinearVelocity());
            b.rb->angularVelocity_ = FromBt(b.body->getAngularVelocity());
        }
        for (auto& [depth, bp] : order) {
            bp->seenPos = bp->rb->transform().position();
            bp->seenRot = bp->rb->transform().rotation();
        }
    }

    // --- contacts ----------------------------------------------------------------------------

    // Tests every broadphase pair that can be a trigger pair (again only where a side moved or changed);
    // new contacts are added unannounced and listed in `enters`.
    void FindLivePairs() {
        enters.clear();
        btBroadphasePairArray& bpPairs = world->getPairCache()->getOverlappingPairArray();
        for (int i = 0; i < bpPairs.size(); ++i) {
            btBroadphasePair& pair = bpPairs[i];
            auto* oa = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
            auto* ob = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
            if (oa->getUserIndex() != KIND_COLLIDER || ob->getUserIndex() != KIND_COLLIDER) continue;
            auto* a = static_cast<ColliderProxy*>(oa->getUserPointer());
            auto* b = static_cast<ColliderProxy*>(ob->getUserPointer());
            if (!a->collider->isTrigger && !b->collider->isTrigger) continue;
            if (!triggerPairs && a->collider->isTrigger && b->collider->isTrigger) continue;
            if (a->collider->gameObject() == b->collider->gameObject()) continue;
            if (a->body && a->body == b->body) continue;  // parts of one body
            if (!TestAabbAgainstAabb2(pair.m_pProxy0->m_aabbMin, pair.m_pProxy0->m_aabbMax, pair.m_pProxy1->m_aabbMin,
                                      pair.m_pProxy1->m_aabbMax))
                continue;
            if (b->order < a->order) std::swap(a, b);
            PairState& st = pairs[PairKey{a->order, b->order}];
            if (st.seen == 0 || st.versionA != a->version || st.versionB != b->version) {
                OverlapTest test;
                world->contactPairTest(a->object.get(), b->object.get(), test);
                st.overlapping = test.overlapping;
                st.versionA = a->version;
                st.versionB = b->version;
            }
            st.seen = stepStamp;
            if (!st.overlapping || st.inContact) continue;
            // Two triggers: the older one is listed as "the trigger"; both sides are told alike.
            ColliderProxy* trig = a->collider->isTrigger ? a : b;
            ColliderProxy* other = trig == a ? b : a;
            st.inContact = true;
            st.contact = Contact{trig->collider, other->collider, false};
            enters.push_back(PairKey{a->order, b->order});
        }
    }

    // Tells every component of `own`'s object (disabled ones too, so a switched-off script still keeps
    // its bookkeeping); an object that went inactive has left the world and is not told. Stops as soon
    // as either collider is gone.
    static void DeliverTo(const Ref<Collider>& own, const Ref<Collider>& other, bool enter) {
        Collider* self = own.Get();
        if (!self || !other.Get() || !self->gameObject()->activeInHierarchy()) return;
        std::vector<Ref<Component>> targets;
        for (Component* c : self->gameObject()->GetComponents<Component>()) targets.emplace_back(c);
        for (auto& r : targets) {
            Collider* s = own.Get();
            Collider* o = other.Get();
            if (!s || !o) return;
            Component* c = r.Get();
            if (!c) continue;
            if (enter)
                Scene::Guarded(c, "OnTriggerEnter", [&] { c->OnTriggerEnter(*o, *s); });
            else
                Scene::Guarded(c, "OnTriggerExit", [&] { c->OnTriggerExit(*o, *s); });
        }
    }

    static void Deliver(const Contact& contact, bool enter) {
        DeliverTo(contact.trigger, contact.other, enter);
        DeliverTo(contact.other, contact.trigger, enter);
    }

    void DeliverPendingExits() {
        if (pendingExits.empty()) return;
        auto exits = std::move(pendingExits);
        pendingExits.clear();
        std::stable_sort(exits.begin(), exits.end(), [](const PendingExit& x, const PendingExit& y) { return x.key < y.key; });
        for (const PendingExit& e : exits)
            if (e.contact.announced) Deliver(e.contact, false);
    }

    void UpdateContacts() {
        if (++stepStamp == 0) stepStamp = 1;  // 0 marks a fresh cache entry
        FindLivePairs();
        exits.clear();
        // Contacts whose shapes parted or whose pair left the broadphase end; unlisted pairs are forgotten.
        for (auto it = pairs.begin(); it != pairs.end();) {
            PairState& st = it->second;
            const bool listed = st.seen == stepStamp;
            if (st.inContact && (!listed || !st.overlapping)) {
                exits.push_back(PendingExit{it->first, st.contact});
                st.inContact = false;
            }
            if (listed) {
                ++it;
            } else {
                it = pairs.erase(it);
            }
        }
        auto byKey = [](const PendingExit& x, const PendingExit& y) { return x.key < y.key; };
        std::sort(exits.begin(), exits.end(), byKey);
        std::sort(enters.begin(), enters.end());
        // Handlers may add or remove colliders: work from copies, and look each enter up again.
        auto exitList = std::move(exits);
        auto enterList = std::move(enters);
        for (const PendingExit& e : exitList)
            if (e.contact.announced) Deliver(e.contact, false);
        for (const PairKey& key : enterList) {
            auto found = pairs.find(key);
            // Ended by an earlier handler before it was announced.
            if (found == pairs.end() || !found->second.inContact) continue;
            found->second.contact.announced = true;
            Contact copy = found->second.contact;
            Deliver(copy, true);
        }
        exits = std::move(exitList);
        enters = std::move(enterList);
    }
};

// --- PhysicsWorld ----------------------------------------------------------------------------

PhysicsWorld& PhysicsWorld::Install(Engine& engine) {
    if (g_current && g_current->impl_->engine == &engine) return *g_current;
    auto world = std::make_shared<PhysicsWorld>(Token{}, engine);
    g_current = world.get();
    engine.AddSystem(FramePhase::Physics, [world] { world->Step(Time::deltaTime()); });
    for (Collider* c : engine.scene().FindObjectsOfType<Collider>())
        if (c->isActiveAndEnabled()) world->AddCollider(c);
    for (Rigidbody* rb : engine.scene().FindObjectsOfType<Rigidbody>())
        if (rb->isActiveAndEnabled()) world->AddBody(rb);
    return *world;
}

PhysicsWorld* PhysicsWorld::Current() { return g_current; }

PhysicsWorld::PhysicsWorld(Token, Engine& engine) : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    m.engine = &engine;
    m.config = std::make_unique<btDefaultCollisionConfiguration>();
    m.dispatcher = std::make_unique<BodyPairDispatcher>(m.config.get());
    m.broadphase = std::make_unique<btDbvtBroadphase>();
    m.solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    m.world = std::make_unique<btDiscreteDynamicsWorld>(m.dispatcher.get(), m.broadphase.get(), m.solver.get(),
                                                        m.config.get());
    m.world->setGravity(ToBt(m.gravity));
    m.world->setForceUpdateAllAabbs(false);  // colliders update their own boxes when they move
}

PhysicsWorld::~PhysicsWorld() {
    Impl& m = *impl_;
    for (auto& b : m.bodies)
        if (b->inWorld) m.world->removeRigidBody(b->body.get());
    for (auto& p : m.colliders)
        if (p->inWorld) m.world->removeCollisionObject(p->object.get());
    m.bodies.clear();
    m.colliders.clear();
    m.retired.clear();
    m.world.reset();
    m.solver.reset();
    m.broadphase.reset();
    m.dispatcher.reset();
    m.config.reset();
    if (g_current == this) g_current = nullptr;
}

void PhysicsWorld::Step(float dt) {
    Impl& m = *impl_;
    m.DeliverPendingExits();
    m.SyncColliders(false);
    bool simulate = !m.bodies.empty() && dt > 0.f;
    if (!m.bodies.empty()) {
        m.SyncBodies();
        if (simulate) {
            m.Simulate(dt);
            m.WriteBack();
            m.SyncColliders(true);
        }
    }
    m.retired.clear();
    // After a solver step the pairs are current already: moving a proxy's box finds its new pairs.
    if (!simulate) m.world->computeOverlappingPairs();
    m.UpdateContacts();
}

namespace {
struct RayCollector final : btCollisionWorld::RayResultCallback {
    struct Hit {
        ColliderProxy* proxy;
        float fraction;
        btVector3 normal;
    };
    std::uint32_t mask = 0;
    bool triggers = false;
    std::vector<Hit> hits;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (obj->getUserIndex() != KIND_COLLIDER) return false;
        const Collider* c = static_cast<const ColliderProxy*>(obj->getUserPointer())->collider;
        if (c->isTrigger && !triggers) return false;
        int layer = c->gameObject()->layer();
        return layer >= 0 && layer < 32 && ((mask >> layer) & 1u) != 0;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const btCollisionObject* obj = r.m_collisionObject;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal : obj->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hits.push_back(Hit{static_cast<ColliderProxy*>(obj->getUserPointer()), r.m_hitFraction, n});
        m_collisionObject = obj;
        return m_closestHitFraction;  // keep collecting
    }
};
}  // namespace

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                                                 bool includeTriggers) {
    Impl& m = *impl_;
    std::vector<RaycastHit> out;
    float len = glm::length(ray.direction);
    if (!(len > 1e-12f) || !(maxDistance > 0.f)) return out;
    Vec3 dir = ray.direction / len;
    float dist = std::min(maxDistance, MAX_RAY_LENGTH);
    m.SyncColliders(false);  // see colliders moved since the last step
    btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + dir * dist);
    RayCollector cb;
    cb.mask = layerMask;
    cb.triggers = includeTriggers;
    m.world->rayTest(from, to, cb);
    std::sort(cb.hits.begin(), cb.hits.end(), [](const RayCollector::Hit& a, const RayCollector::Hit& b) {
        return a.fraction != b.fraction ? a.fraction < b.fraction : a.proxy->order < b.proxy->order;
    });
    for (const auto& h : cb.hits) {
        RaycastHit hit;
        hit.collider = h.proxy->collider;
        hit.distance = h.fraction * dist;
        hit.point = ray.origin + dir * hit.distance;
        Vec3 n = FromBt(h.normal);
        float nl = glm::length(n);
        hit.normal = nl > 0.f ? n / nl : Vec3(0.f);
        out.push_back(hit);
    }
    return out;
}

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask, RaycastHit& hit,
                           bool includeTriggers) {
    auto hits = RaycastAll(ray, maxDistance, layerMask, includeTriggers);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

bool PhysicsWorld::triggersMeetTriggers() const { return impl_->triggerPairs; }
void PhysicsWorld::SetTriggersMeetTriggers(bool on) { impl_->triggerPairs = on; }

Vec3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::SetGravity(const Vec3& g) {
    impl_->gravity = g;
    impl_->world->setGravity(ToBt(g));
    for (auto& b : impl_->bodies)
        if (b->body) impl_->ApplyGravity(*b);
}

int PhysicsWorld::ColliderCount() const { return static_cast<int>(impl_->colliders.size()); }
int PhysicsWorld::BodyCount() const { return static_cast<int>(impl_->bodies.size()); }
int PhysicsWorld::ContactCount() const {
    return static_cast<int>(std::count_if(impl_->pairs.begin(), impl_->pairs.end(),
                                          [](const auto& kv) { return kv.second.inContact; }));
}

void PhysicsWorld::AddCollider(Collider* c) {
    Impl& m = *impl_;
    if (m.Proxy(c)) return;
    auto p = std::make_unique<ColliderProxy>();
    p->collider = c;
    p->order = c->creationOrder();
    auto pos = std::lower_bound(m.colliders.begin(), m.colliders.end(), p->order,
                                [](const std::unique_ptr<ColliderProxy>& q, std::uint64_t o) { return q->order < o; });
    m.colliderIndex[c] = p.get();
    m.colliders.insert(pos, std::move(p));
}

void PhysicsWorld::RemoveCollider(Collider* c) {
    Impl& m = *impl_;
    ColliderProxy* p = m.Proxy(c);
    if (!p) return;
    m.ExtractContacts(p->order, [&m](const PairKey& key, const Contact& contact) {
        m.pendingExits.push_back(PendingExit{key, contact});
    });
    m.DropProxy(p);
}

void PhysicsWorld::DestroyingCollider(Collider* c) {
    Impl& m = *impl_;
    RemoveCollider(c);
    std::uint64_t order = c->creationOrder();
    std::vector<PendingExit> mine;
    std::erase_if(m.pendingExits, [&](const PendingExit& e) {
        if (e.key.first != order && e.key.second != order) return false;
        mine.push_back(e);
        return true;
    });
    std::stable_sort(mine.begin(), mine.end(), [](const PendingExit& x, const PendingExit& y) { return x.key < y.key; });
    Ref<Collider> self(c);
    for (const PendingExit& e : mine) {
        if (!e.contact.announced) continue;
        const Ref<Collider>& other = e.contact.trigger.Get() == c ? e.contact.other : e.contact.trigger;
        Collider* o = other.Get();
        // Only the side that stays is told; an object going away in the same frame is not.
        if (!o || o->gameObject()->destroyQueued()) continue;
        Impl::DeliverTo(other, self, false);
    }
}

void PhysicsWorld::ForgetCollider(Collider* c) {
    Impl& m = *impl_;
    std::uint64_t order = c->creationOrder();
    m.ExtractContacts(order, [](const PairKey&, const Contact&) {});
    std::erase_if(m.pendingExits, [order](const PendingExit& e) { return e.key.first == order || e.key.second == order; });
    if (ColliderProxy* p = m.Proxy(c)) m.DropProxy(p);
}

void PhysicsWorld::AddBody(Rigidbody* rb) {
    Impl& m = *impl_;
    if (m.Body(rb)) return;
    auto b = std::make_unique<BodyProxy>();
    b->rb = rb;
    b->host = rb->gameObject();
    m.bodyHosts.emplace(b->host, b.get());
    m.bodies.push_back(std::move(b));
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
    Impl& m = *impl_;
    BodyProxy* b = m.Body(rb);
    if (!b) return;
    if (b->inWorld) m.world->removeRigidBody(b->body.get());
    if (auto it = m.bodyHosts.find(b->host); it != m.bodyHosts.end() && it->second == b) m.bodyHosts.erase(it);
    for (auto& p : m.colliders)
        if (p->body == b) p->body = nullptr;  // regrouped at the next sync
    std::erase_if(m.bodies, [b](const std::unique_ptr<BodyProxy>& q) { return q.get() == b; });
}

bool PhysicsWorld::BodySleeping(const Rigidbody* rb) const {
    BodyProxy* b = impl_->Body(rb);
    return b && b->body && b->inWorld && b->body->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::WakeBody(Rigidbody* rb) {
    BodyProxy* b = impl_->Body(rb);
    if (b && b->body && !b->kinematic) b->body->activate(true);
}

}  // namespace eng
