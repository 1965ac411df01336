// The collision world's life and its step: set-up over Bullet, the frame's physics phase, settings.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

namespace eng {
namespace {

PhysicsWorld* g_current = nullptr;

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

}  // namespace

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
    // Boxes stretched along their motion: a walking body leaves its tree leaf every few frames, not every frame.
    m.broadphase->m_prediction = 2.f;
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
    bool simulate = false;
    if (!m.bodies.empty()) {
        m.SyncBodies();
        // Kinematic bodies only follow their transforms: without a dynamic one there is nothing to solve.
        simulate = dt > 0.f && std::any_of(m.bodies.begin(), m.bodies.end(),
                                           [](const auto& b) { return b->inWorld && !b->kinematic; });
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

}  // namespace eng
