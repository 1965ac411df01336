// Rigid bodies: one compound body per Rigidbody, its mode and gravity, the solver step, poses written back.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"

namespace eng {
namespace {

constexpr float SUBSTEP = 1.f / 60.f;
constexpr int MAX_SUBSTEPS = 8;

// Bullet scales velocity by (1 - damping)^dt, so this form gives a decay of exp(-drag * dt). Drag
// 1 becomes about 0.632, leaving 37% of the speed after one second.
float DampingOf(float drag) { return drag > 0.f ? 1.f - std::exp(-drag) : 0.f; }

bool SameMembers(const std::vector<BodyMember>& a, const std::vector<BodyMember>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].order != b[i].order || a[i].shape != b[i].shape) return false;
        // The dot product is taken absolute because q and -q are the same rotation. The tolerances
        // keep rounding in relative poses from rebuilding the compound each step.
        if (glm::length(a[i].pos - b[i].pos) > 1e-5f || std::abs(glm::dot(a[i].rot, b[i].rot)) < 1.f - 1e-6f) return false;
    }
    return true;
}

}  // namespace

BodyProxy* PhysicsWorld::Impl::Body(const Rigidbody* rb) const {
    for (auto& b : bodies)
        if (b->rb == rb) return b.get();
    return nullptr;
}

// Takes the body out and adds it again, because Bullet sorts bodies by their flags when they are
// added. The body and its shape must exist already; kinematic and mass record what was applied.
void PhysicsWorld::Impl::ApplyBodyMode(BodyProxy& b) {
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
        // setActivationState cannot leave DISABLE_DEACTIVATION, which the kinematic branch sets,
        // so the change is forced.
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0.f);
        // A body let go (a ragdoll switched on) starts from the velocity the game gave it.
        body.setLinearVelocity(ToBt(rb.velocity_));
        body.setAngularVelocity(ToBt(rb.angularVelocity_));
    }
    body.updateInertiaTensor();
    world->addRigidBody(&body, GROUP_BODY, MaskOf(GROUP_BODY));
    b.inWorld = true;
    // Adding a body can make Bullet give it the world's gravity, so the body's own setting comes
    // last.
    ApplyGravity(b);
}

void PhysicsWorld::Impl::ApplyGravity(BodyProxy& b) {
    btRigidBody& body = *b.body;
    if (b.rb->useGravity) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(ToBt(gravity));
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
}

// Regroups colliders into compounds, then sends each Rigidbody's mode, pose, velocity and force to
// Bullet. It reads the collider proxies, so Step syncs those first.
void PhysicsWorld::Impl::SyncBodies() {
    for (auto& b : bodies) b->scratch.clear();
    for (auto& p : colliders) {
        if (!p->body || p->collider->isTrigger) continue;
        BodyProxy& b = *p->body;
        BodyMember m{p->order, p->shape.get(), Vec3(0.f), Quat(1.f, 0.f, 0.f, 0.f)};
        if (p->collider->gameObject() == b.host) {
            const Transform& t = b.host->transform();
            // The scaled centre alone is the offset here. It does not depend on the body's pose,
            // so plain movement causes no rebuild.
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
            // A new body holds none of the game's state yet; these flags force its pose, velocity
            // and mode to be sent below.
            b.seen = false;
            rb.velocityDirty_ = true;
            rebuild = true;
        }
        // A kinematic body with no collider touches nothing (a standing figure's ragdoll parts):
        // out of the world it costs the broadphase nothing. It comes back with a fresh pose.
        if (rb.isKinematic && b.members.empty()) {
            if (b.inWorld) world->removeRigidBody(b.body.get());
            b.inWorld = false;
            b.seen = false;
            continue;
        }
        // Uses the same mass floor as ApplyBodyMode: comparing the raw value would re-add a body
        // of mass 0 on each step.
        if (rebuild || !b.inWorld || rb.isKinematic != b.kinematic || std::max(rb.mass, 1e-4f) != b.mass) ApplyBodyMode(b);
        ApplyGravity(b);
        b.body->setDamping(DampingOf(rb.drag), DampingOf(rb.angularDrag));

        const Transform& t = rb.transform();
        Vec3 pos = t.position();
        Quat rot = t.rotation();
        if (!b.seen || pos != b.seenPos || rot != b.seenRot) {
            // Moved from code: a kinematic body follows, a dynamic one is teleported.
            btTransform tr(ToBt(rot), ToBt(pos));
            b.body->setWorldTransform(tr);
            // Bullet derives a kinematic body's velocity from the gap between this pose and the
            // world transform, so the old one is kept. On first sight both are set, or the body
            // would seem to leap into place.
            if (!b.kinematic || !b.seen) b.body->setInterpolationWorldTransform(tr);
            if (!b.kinematic) b.body->activate(true);
            // Step may skip the solver, and computing pairs alone does not refresh boxes.
            world->updateSingleAabb(b.body.get());
            // The seen pose is the transform's and the sim pose the solver's: a difference from
            // the first means code moved the object, from the second that the solver did.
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
        // The force is taken out of the Rigidbody so that it pushes for one Step only; Simulate
        // reads it from stepForce.
        b.stepForce = b.kinematic ? Vec3(0.f) : rb.pendingForce_;
        rb.pendingForce_ = Vec3(0.f);
        if (b.stepForce != Vec3(0.f)) b.body->activate(true);
    }
}

void PhysicsWorld::Impl::Simulate(float dt) {
    // The small subtraction keeps rounding from adding a substep: 1/30 s gives 2. A 0.2 s frame is
    // capped at 8 substeps of 0.025 s, so long frames lose precision but no time.
    int n = std::clamp(static_cast<int>(std::ceil(dt / SUBSTEP - 1e-3f)), 1, MAX_SUBSTEPS);
    float h = dt / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        // Bullet clears forces at the end of stepSimulation, so they are applied again before each
        // substep; once would push for only 1/n of the frame.
        for (auto& b : bodies)
            if (b->stepForce != Vec3(0.f)) b->body->applyCentralForce(ToBt(b->stepForce));
        // Zero substeps makes Bullet advance by exactly h, without its own fixed clock.
        world->stepSimulation(h, 0);
    }
}

void PhysicsWorld::Impl::WriteBack() {
    // Parents first: a body nested under another (a ragdoll's limbs) is placed after its parent
    // moved it, and every pose is recorded once all are written, so none reads as moved by code.
    // Sorted by depth, then registration: the order a stable sort gives, without its scratch buffer.
    std::vector<WriteBackEntry>& order = writeBackOrder;
    order.clear();
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        BodyProxy* bp = bodies[i].get();
        if (bp->kinematic || !bp->inWorld) continue;
        int depth = 0;
        for (const Transform* t = bp->rb->transform().parent(); t; t = t->parent()) ++depth;
        order.push_back({depth, i, bp});
    }
    std::sort(order.begin(), order.end(), [](const WriteBackEntry& x, const WriteBackEntry& y) {
        return x.depth != y.depth ? x.depth < y.depth : x.index < y.index;
    });
    for (auto& [depth, index, bp] : order) {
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
    for (auto& [depth, index, bp] : order) {
        // Read back, not copied from simPos: passing a world pose through a parent can round it,
        // and SyncBodies compares exactly.
        bp->seenPos = bp->rb->transform().position();
        bp->seenRot = bp->rb->transform().rotation();
    }
}

// Only registers the body, once; its shape, pose and mode reach Bullet at the next SyncBodies.
void PhysicsWorld::AddBody(Rigidbody* rb) {
    Impl& m = *impl_;
    if (m.Body(rb)) return;
    std::unique_ptr<BodyProxy> b = TakeSpare(m.spareBodies);
    b->rb = rb;
    b->host = rb->gameObject();
    m.spareHostNodes.Insert(m.bodyHosts, b->host, b.get());
    ++m.bodiesChanged;
    m.bodies.push_back(std::move(b));
}

void PhysicsWorld::RemoveBody(Rigidbody* rb) {
    Impl& m = *impl_;
    BodyProxy* b = m.Body(rb);
    if (!b) return;
    if (b->inWorld) m.world->removeRigidBody(b->body.get());
    // The entry goes only if it still names this proxy, since another body may have the same host.
    if (auto it = m.bodyHosts.find(b->host); it != m.bodyHosts.end() && it->second == b) m.spareHostNodes.Erase(m.bodyHosts, it);
    ++m.bodiesChanged;
    for (auto& p : m.colliders)
        if (p->body == b) p->body = nullptr;  // regrouped at the next sync
    auto it = std::find_if(m.bodies.begin(), m.bodies.end(), [b](const std::unique_ptr<BodyProxy>& q) { return q.get() == b; });
    if (it == m.bodies.end()) return;
    std::unique_ptr<BodyProxy> spare = std::move(*it);
    m.bodies.erase(it);
    // The proxy will be reused, so a collider still pointing to it would end up on another body.
    spare->Reset();
    m.spareBodies.push_back(std::move(spare));
}

bool PhysicsWorld::BodySleeping(const Rigidbody* rb) const {
    BodyProxy* b = impl_->Body(rb);
    return b && b->body && b->inWorld && b->body->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::WakeBody(Rigidbody* rb) {
    BodyProxy* b = impl_->Body(rb);
    // A kinematic body needs no waking: ApplyBodyMode turned its deactivation off.
    if (b && b->body && !b->kinematic) b->body->activate(true);
}

}  // namespace eng
