// Trigger contacts: which trigger pairs overlap, and enter and exit delivered to both sides in key order.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace eng {
namespace {

struct OverlapTest final : btCollisionWorld::ContactResultCallback {
    bool overlapping = false;
    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (cp.getDistance() < 0.f) overlapping = true;
        return 0.f;
    }
};

}  // namespace

// Every list of exits goes out by pair key, so the order never depends on the hash.
void PhysicsWorld::Impl::SortByKey(std::vector<PendingExit>& list) {
    std::stable_sort(list.begin(), list.end(), [](const PendingExit& x, const PendingExit& y) { return x.key < y.key; });
}

// Tests every broadphase pair that can be a trigger pair (again only where a side moved or changed);
// new contacts are added unannounced and listed in `enters`.
void PhysicsWorld::Impl::FindLivePairs() {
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
void PhysicsWorld::Impl::DeliverTo(const Ref<Collider>& own, const Ref<Collider>& other, bool enter) {
    Collider* self = own.Get();
    if (!self || !other.Get() || !self->gameObject()->activeInHierarchy()) return;
    // A kept buffer per nesting depth, since a handler may set off another delivery.
    if (deliveryBuffers.size() <= deliveryDepth) deliveryBuffers.emplace_back();
    std::vector<Ref<Component>>& targets = deliveryBuffers[deliveryDepth];
    struct Depth {
        std::size_t& depth;
        explicit Depth(std::size_t& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    } nesting(deliveryDepth);
    self->gameObject()->SnapshotComponents(targets);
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

void PhysicsWorld::Impl::Deliver(const Contact& contact, bool enter) {
    DeliverTo(contact.trigger, contact.other, enter);
    DeliverTo(contact.other, contact.trigger, enter);
}

void PhysicsWorld::Impl::DeliverPendingExits() {
    if (pendingExits.empty()) return;
    auto exits = std::move(pendingExits);
    pendingExits.clear();
    SortByKey(exits);
    for (const PendingExit& e : exits)
        if (e.contact.announced) Deliver(e.contact, false);
}

void PhysicsWorld::Impl::UpdateContacts() {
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
    SortByKey(exits);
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

void PhysicsWorld::DestroyingCollider(Collider* c) {
    Impl& m = *impl_;
    RemoveCollider(c);
    std::uint64_t order = c->creationOrder();
    std::vector<Impl::PendingExit> mine;
    std::erase_if(m.pendingExits, [&](const Impl::PendingExit& e) {
        if (e.key.first != order && e.key.second != order) return false;
        mine.push_back(e);
        return true;
    });
    Impl::SortByKey(mine);
    Ref<Collider> self(c);
    for (const Impl::PendingExit& e : mine) {
        if (!e.contact.announced) continue;
        const Ref<Collider>& other = e.contact.trigger.Get() == c ? e.contact.other : e.contact.trigger;
        Collider* o = other.Get();
        // Only the side that stays is told; an object going away in the same frame is not.
        if (!o || o->gameObject()->destroyQueued()) continue;
        impl_->DeliverTo(other, self, false);
    }
}

}  // namespace eng
