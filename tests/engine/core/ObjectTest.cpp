// Deferred destruction and liveness-checked references.
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/core/Scene.h"

using namespace enginetest;
using eng::GameObject;
using eng::Ref;

namespace {

class ObjectTest : public ::testing::Test, public EngineFixture {};

TEST_F(ObjectTest, DestroyWaitsForTheEndOfTheFrameAndRefsGoNull) {
    GameObject* go = Make("A");
    auto* p = go->AddComponent<Probe>(journal, "p");
    // References are taken to the object and to its component, since both must notice the
    // destruction.
    Ref<GameObject> ref = go;
    Ref<Probe> pref = p;
    Step();
    Take();
    // Destroy is called in the middle of a frame, with OnGUI still to come. Clearing go makes the
    // system ask just once, so later frames do not touch a dead pointer.
    engine.AddSystem(eng::FramePhase::Render, [&] {
        if (go) engine.scene().Destroy(go);
        go = nullptr;
    });
    Step();
    // Destroyed during the frame: it still gets the rest of this frame, then goes.
    EXPECT_EQ(Take(), (J{"p.Update", "p.LateUpdate", "p.OnGUI", "p.OnDisable", "p.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_FALSE(pref.Alive());
    EXPECT_EQ(pref.Get(), nullptr);
    EXPECT_EQ(engine.scene().ObjectCount(), 0);
}

TEST_F(ObjectTest, RefToARecycledSlotStaysNull) {
    Ref<GameObject> old = Make("Old");
    // Freed at once and not at the end of a frame, so the next object can take over the slot.
    engine.scene().DestroyImmediate(old.Get());
    GameObject* fresh = Make("Fresh");  // likely lands in the freed slot
    EXPECT_FALSE(old);
    // Even if both share a slot, the old reference must not match the new object. Comparing the
    // slot alone would make it seem alive again.
    EXPECT_FALSE(old == Ref<GameObject>(fresh));
    EXPECT_EQ(Ref<GameObject>(fresh)->name(), "Fresh");
    EXPECT_FALSE(Ref<GameObject>());
    EXPECT_TRUE(Ref<GameObject>() == Ref<GameObject>(nullptr));
}

TEST_F(ObjectTest, DestroyingAParentTakesItsChildrenChildFirst) {
    GameObject* parent = Make("P");
    GameObject* child = Make("C", &parent->transform());
    parent->AddComponent<EdgeProbe>(journal, "p");
    child->AddComponent<EdgeProbe>(journal, "c");
    Ref<GameObject> childRef = child;
    Step();
    Take();
    // This only queues the parent, so the child's reference is still good until the frame has been
    // stepped.
    engine.scene().Destroy(parent);
    engine.scene().Destroy(parent);  // twice is once
    EXPECT_TRUE(childRef);
    Step();
    EXPECT_EQ(Take(), (J{"c.OnDisable", "p.OnDisable"}));
    EXPECT_FALSE(childRef);
    EXPECT_EQ(engine.scene().Roots().size(), 0u);
}

TEST_F(ObjectTest, DestroyedComponentLeavesItsObjectWorking) {
    GameObject* go = Make("A");
    auto* gone = go->AddComponent<Probe>(journal, "gone");
    go->AddComponent<Probe>(journal, "kept");
    Step();
    Take();
    // The component is hidden from lookups from here on, but it still gets the passes of the
    // coming frame before OnDisable and OnDestroy.
    engine.scene().Destroy(gone);
    EXPECT_EQ(go->GetComponent<Probe>()->label(), "kept");  // queued components are no longer found
    Step();
    EXPECT_EQ(Take(), (J{"gone.Update", "kept.Update", "gone.LateUpdate", "kept.LateUpdate", "gone.OnGUI", "kept.OnGUI",
                         "gone.OnDisable", "gone.OnDestroy"}));
    Step();
    EXPECT_EQ(Take(), (J{"kept.Update", "kept.LateUpdate", "kept.OnGUI"}));
    // The dead component must also leave the object's list, not just stop being visited.
    EXPECT_EQ(go->components().size(), 1u);
}

// Adds a component to its own object while being destroyed.
// Adds a component and a child to its own object while being destroyed.
class Clinger : public eng::Component {
public:
    explicit Clinger(Journal& j) : journal(j) {}
    void OnDestroy() override {
        // Both additions reach an object that is already being torn down. The teardown has to pick
        // them up as well, or they would be left behind without an owner.
        gameObject()->AddComponent<EdgeProbe>(journal, "late");
        gameObject()->scene()->CreateGameObject("LateChild", &transform());
    }
    Journal& journal;
};

TEST_F(ObjectTest, HooksMayAddToADyingObjectAndItAllGoes) {
    GameObject* go = Make("A");
    // Eight components each add one more while the list is being taken apart, so the teardown must
    // cope with a list that grows under it.
    for (int i = 0; i < 8; ++i) go->AddComponent<Clinger>(journal);
    Take();
    engine.scene().Destroy(go);
    Step();
    EXPECT_EQ(engine.scene().ObjectCount(), 0);
    EXPECT_TRUE(engine.scene().Roots().empty());
}

TEST_F(ObjectTest, DestroyingInsideOnDestroyIsHandledInTheSameFrame) {
    GameObject* a = Make("A");
    GameObject* b = Make("B");
    // Passes the destruction on to the next object from inside OnDestroy; a null next ends the
    // chain.
    struct Chain : eng::Component {
        GameObject* next = nullptr;
        void OnDestroy() override {
            // Queues another object while the queue is being worked off. Both must be gone after a
            // single Step, so the engine has to go on until nothing is left waiting.
            if (next) eng::Destroy(next);
        }
    };
    a->AddComponent<Chain>()->next = b;
    engine.scene().Destroy(a);
    Step();
    EXPECT_EQ(engine.scene().ObjectCount(), 0);
}

}  // namespace
