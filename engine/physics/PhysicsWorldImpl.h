// The collision world's inner state, shared by the files that each do one of its jobs.
#pragma once

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

class GameObject;

// Broadphase groups: a trigger meets every collider, triggers included; static colliders also meet
// bodies (for the solver). Two non-trigger colliders without a simulated body never pair.
inline constexpr int GROUP_TRIGGER = 1, GROUP_STATIC = 2, GROUP_ATTACHED = 4, GROUP_BODY = 8;
inline int MaskOf(int group) {
    switch (group) {
        case GROUP_TRIGGER: return GROUP_TRIGGER | GROUP_STATIC | GROUP_ATTACHED;
        case GROUP_STATIC: return GROUP_TRIGGER | GROUP_BODY;
        case GROUP_ATTACHED: return GROUP_TRIGGER;
        default: return GROUP_STATIC | GROUP_BODY;
    }
}
inline constexpr int KIND_COLLIDER = 1, KIND_BODY = 2;

inline btVector3 ToBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 FromBt(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat FromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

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
    // What the last sync read, so a collider whose transform and fields stayed put is skipped.
    std::uint64_t seenChange = 0, seenBodies = 0;
    Vec3 seenScale{1.f}, seenCenter{0.f};
    bool seenTrigger = false;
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

    // As new, keeping only the lists' room: the Bullet body goes, as it would with the proxy.
    void Reset() {
        body.reset();
        shape.reset();
        std::vector<BodyMember> keptMembers = std::move(members), keptScratch = std::move(scratch);
        *this = BodyProxy{};
        members = std::move(keptMembers);
        scratch = std::move(keptScratch);
        members.clear();
        scratch.clear();
    }
};

// Nodes taken out of a map when an entry leaves, put back with the next entry: a figure taken from the
// pool or a ragdoll switched on then joins the world without a heap allocation once warm.
template <class Map>
struct SpareNodes {
    std::vector<typename Map::node_type> nodes;

    void Erase(Map& map, typename Map::iterator it) { nodes.push_back(map.extract(it)); }
    // As emplace: an existing key keeps its value.
    void Insert(Map& map, const typename Map::key_type& key, const typename Map::mapped_type& value) {
        if (nodes.empty()) {
            map.emplace(key, value);
            return;
        }
        typename Map::node_type node = std::move(nodes.back());
        nodes.pop_back();
        node.key() = key;
        node.mapped() = value;
        auto result = map.insert(std::move(node));
        if (!result.inserted) nodes.push_back(std::move(result.node));
    }
};

// A proxy kept from one that left when there is one, else a new one.
template <class Proxy>
std::unique_ptr<Proxy> TakeSpare(std::vector<std::unique_ptr<Proxy>>& spares) {
    if (spares.empty()) return std::make_unique<Proxy>();
    std::unique_ptr<Proxy> p = std::move(spares.back());
    spares.pop_back();
    return p;
}

struct PhysicsWorld::Impl {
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

    Engine* engine = nullptr;
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    Vec3 gravity{0.f, -9.81f, 0.f};

    std::vector<std::unique_ptr<ColliderProxy>> colliders;  // in creation order
    std::unordered_map<const Collider*, ColliderProxy*> colliderIndex;
    std::vector<std::unique_ptr<BodyProxy>> bodies;  // in registration order
    std::unordered_map<const GameObject*, BodyProxy*> bodyHosts;
    // Proxies of colliders and bodies that left, cleared, for the next to join.
    std::vector<std::unique_ptr<ColliderProxy>> spareColliders;
    std::vector<std::unique_ptr<BodyProxy>> spareBodies;
    SpareNodes<decltype(colliderIndex)> spareColliderNodes;
    SpareNodes<decltype(bodyHosts)> spareHostNodes;

    // Hashed, so a step costs no sorting of the whole set; every list of events is sorted by key
    // before it is delivered, which keeps the order deterministic.
    std::unordered_map<PairKey, PairState, PairHash> pairs;
    std::vector<PendingExit> pendingExits;
    std::vector<PairKey> enters;
    std::deque<std::vector<Ref<Component>>> deliveryBuffers;  // reused snapshots, one per nesting depth
    std::size_t deliveryDepth = 0;
    std::vector<PendingExit> exits;
    std::uint32_t stepStamp = 0;
    bool triggerPairs = true;
    std::vector<std::unique_ptr<btCollisionShape>> retired;  // may still sit in a compound until bodies sync
    std::uint64_t versionCounter = 0;
    struct WriteBackEntry {
        int depth;
        std::size_t index;
        BodyProxy* body;
    };
    std::vector<WriteBackEntry> writeBackOrder;  // reused each step
    std::uint64_t bodiesChanged = 0;  // bumped when a body joins or leaves: colliders may regroup

    // Collider sync (PhysicsWorldColliders.cpp).
    BodyProxy* FindBody(const GameObject* go) const;
    void SyncCollider(ColliderProxy& p);
    void SyncColliders(bool onlyOnSimulatedBodies);
    ColliderProxy* Proxy(const Collider* c) const;
    void DropProxy(ColliderProxy* p);

    // Rigid bodies (PhysicsWorldBodies.cpp).
    BodyProxy* Body(const Rigidbody* rb) const;
    void ApplyBodyMode(BodyProxy& b);
    void ApplyGravity(BodyProxy& b);
    void SyncBodies();
    void Simulate(float dt);
    void WriteBack();

    // Trigger contacts (PhysicsWorldContacts.cpp).
    static void SortByKey(std::vector<PendingExit>& list);
    void FindLivePairs();
    void DeliverTo(const Ref<Collider>& own, const Ref<Collider>& other, bool enter);
    void Deliver(const Contact& contact, bool enter);
    void DeliverPendingExits();
    void UpdateContacts();
    // Takes every pair `order` is part of out of the cache, handing contacts to f(key, contact).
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
};

}  // namespace eng
