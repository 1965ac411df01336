// Trigger contacts: enter and exit once on both sides, for every shape pairing, and when colliders leave the world.
#include "PhysicsFixture.h"

#include "engine/core/Log.h"
#include "engine/core/Tween.h"
#include "engine/physics/Rigidbody.h"

namespace physics_test {
namespace {
using eng::Vec3;
using Calls = std::vector<std::string>;

// Drives colliders into and out of each other and compares the recorded enter and exit calls with
// exact lists, so a missing, repeated or misplaced call fails. Most tests follow one path: place
// objects, run a frame, change something, run again, then read the log on each side. Changes made
// by code show up in the logs only after a frame has run. The table tests share one world between
// their cases, so each case destroys its objects and runs a frame before the next one starts.
class TriggerTest : public PhysicsFixture {};

TEST_F(TriggerTest, MovingCollidersEnterAndExitOnceOnBothSides) {
    struct PairCase {
        const char* name;
        Shape shapeA;
        bool triggerA;
        Shape shapeB;
        bool triggerB;
        bool kinematicBodyOnA;
        bool events;
        // Rows that leave this out get true. The last two rows turn it off: it silences a pair of
        // two triggers but not a trigger that meets a plain collider.
        bool triggersMeetTriggers = true;
    };
    const std::vector<PairCase> cases{
        {"box trigger, box collider", Shape::Box, true, Shape::Box, false, false, true},
        {"sphere trigger, capsule collider", Shape::Sphere, true, Shape::Capsule, false, false, true},
        {"capsule collider, box trigger", Shape::Capsule, false, Shape::Box, true, false, true},
        {"box trigger, sphere trigger", Shape::Box, true, Shape::Sphere, true, false, true},
        {"trigger on a kinematic body, box collider", Shape::Sphere, true, Shape::Box, false, true, true},
        {"two plain colliders", Shape::Box, false, Shape::Sphere, false, false, false},
        {"two triggers, switched off", Shape::Box, true, Shape::Sphere, true, false, false, false},
        {"trigger and collider, switch off", Shape::Box, true, Shape::Sphere, false, false, true, false},
    };
    for (const PairCase& c : cases) {
        // Set for every case, so a row that switched it off does not affect the next.
        world.SetTriggersMeetTriggers(c.triggersMeetTriggers);
        eng::GameObject* a = Body("A", Vec3(-3.f, 0.f, 0.f), c.shapeA, c.triggerA);
        eng::GameObject* b = Body("B", Vec3(3.f, 0.2f, 0.f), c.shapeB, c.triggerB);
        if (c.kinematicBodyOnA) a->AddComponent<eng::Rigidbody>()->isKinematic = true;
        // Both walk towards each other and through: they overlap for a stretch of frames in the middle.
        bool overlapped = false;
        // The centres are 6 - 0.5 * i apart in x. Two unit boxes just touch at i = 10, overlap at
        // 11 to 13 and have swapped sides by 24. The 0.2 offset in y is too small to keep them
        // apart.
        for (int i = 1; i <= 24; ++i) {
            a->transform().SetPosition(Vec3(-3.f + 0.25f * static_cast<float>(i), 0.f, 0.f));
            b->transform().SetPosition(Vec3(3.f - 0.25f * static_cast<float>(i), 0.2f, 0.f));
            Run();
            // One entry means the enter has come and the exit has not. If both came in the same
            // frame this would stay false, and so would a pair that reports nothing.
            if (Log(a).calls.size() == 1) overlapped = true;  // entered and not yet left
        }
        const Calls expectA = c.events ? Calls{"enter B", "exit B"} : Calls{};
        const Calls expectB = c.events ? Calls{"enter A", "exit A"} : Calls{};
        EXPECT_EQ(Log(a).calls, expectA) << c.name;
        EXPECT_EQ(Log(b).calls, expectB) << c.name;
        EXPECT_EQ(overlapped, c.events) << c.name;
        if (c.events) {
            // Each side hears the other's collider and learns which of its own took part.
            EXPECT_EQ(Log(a).lastOther, b->GetComponent<eng::Collider>()) << c.name;
            EXPECT_EQ(Log(a).lastOwn, a->GetComponent<eng::Collider>()) << c.name;
            EXPECT_EQ(Log(b).lastOther, a->GetComponent<eng::Collider>()) << c.name;
        }
        // Holds for the silent pairs too: a pair without events must not linger as a contact.
        EXPECT_EQ(world.ContactCount(), 0) << c.name;
        eng::Destroy(a);
        eng::Destroy(b);
        Run();
    }
}

TEST_F(TriggerTest, ContactsAreSeenInThePhysicsStepOfTheFrameThatMovedThem) {
    // Whether code placed it before the frame or a tween flew it in during the frame, the enter is
    // delivered after tweens and before LateUpdate of that same frame.
    struct LateProbe : eng::Component {
        ContactLog* log = nullptr;
        // Overwritten each frame, so after Run it holds what the log contained at the LateUpdate
        // of the last frame.
        size_t seenInLate = 0;
        void LateUpdate() override { seenInLate = log->calls.size(); }
    };
    for (bool byTween : {false, true}) {
        eng::GameObject* zone = Body("Zone", Vec3(0.f), Shape::Box, true);
        auto* probe = zone->AddComponent<LateProbe>();
        probe->log = &Log(zone);
        eng::GameObject* box = Body("Box", Vec3(5.f, 0.f, 0.f));
        Run();
        if (byTween) {
            // 0.1 s is six frames. After five the box is at 5 - 4.5 * 5/6 = 1.25 with its near
            // side at 0.75, still clear of the zone's side at 0.5; the sixth puts it at 0.5,
            // inside.
            eng::tween::Move(box->transform(), Vec3(0.5f, 0.f, 0.f), 0.1f).SetEase(eng::Ease::Linear);
            Run(5);  // 5/60 s: still short of the zone
            EXPECT_TRUE(Log(zone).calls.empty());
            Run();
        } else {
            box->transform().SetPosition(Vec3(0.5f, 0.f, 0.f));
            Run();
        }
        // The log was empty before the last frame, so a count of 1 means the enter came in that
        // frame and ahead of LateUpdate.
        EXPECT_EQ(probe->seenInLate, 1u) << byTween;
        EXPECT_EQ(Log(zone).calls, Calls{"enter Box"}) << byTween;
        // Staying inside, or moving inside, says nothing more.
        box->transform().SetPosition(Vec3(-0.3f, 0.f, 0.f));
        // Several frames, so that an enter repeated on each step of an overlap would show.
        Run(5);
        EXPECT_EQ(Log(zone).calls, Calls{"enter Box"}) << byTween;
        eng::Destroy(zone);
        eng::Destroy(box);
        Run();
    }
}

// The contact must be found from the position the body reaches in this step. Testing the position
// from before the move would report the enter one step late.
TEST_F(TriggerTest, ABodyFlyingIntoATriggerEntersInTheStepItArrives) {
    eng::GameObject* zone = Body("Zone", Vec3(0.f), Shape::Box, true);
    eng::GameObject* debris = Body("Debris", Vec3(-4.5f, 0.f, 0.f));
    auto* rb = debris->AddComponent<eng::Rigidbody>();
    rb->useGravity = false;
    rb->SetVelocity(Vec3(60.f, 0.f, 0.f));  // one unit a step: -3.5, -2.5, -1.5, then -0.5 inside
    Run(3);
    EXPECT_TRUE(Log(zone).calls.empty());
    Run();
    EXPECT_NEAR(debris->transform().position().x, -0.5f, 1e-3f);
    EXPECT_EQ(Log(zone).calls, Calls{"enter Debris"});
    EXPECT_EQ(Log(debris).calls, Calls{"enter Zone"});
}

TEST_F(TriggerTest, ManyContactsAtOnceAreDeliveredInCreationOrder) {
    // Every object's hooks write into one journal, so the order across objects shows.
    struct Journal : eng::Component {
        // Points at the journal of the current case. The objects holding it are destroyed, and a
        // frame run, before that journal goes out of scope.
        Calls* out = nullptr;
        void OnTriggerEnter(eng::Collider& other, eng::Collider&) override { Note("enter", other); }
        void OnTriggerExit(eng::Collider& other, eng::Collider&) override { Note("exit", other); }
        void Note(const char* what, eng::Collider& other) {
            out->push_back(gameObject()->name() + " " + what + " " + other.gameObject()->name());
        }
    };
    enum class End { MoveApart, DisableZone, DestroyZone };
    struct OrderCase {
        const char* name;
        End how;
        // A destroyed zone can no longer be called, but the boxes must still hear that it left.
        bool zoneHearsExits;
    };
    const OrderCase cases[] = {
        {"shapes part", End::MoveApart, true},
        {"zone collider disabled", End::DisableZone, true},
        {"zone destroyed", End::DestroyZone, false},
    };
    // Created in this order but lined up shuffled, and the zone moves onto them all at once: the
    // broadphase then meets them in the order they lie, and a hash in no order at all.
    constexpr int BOXES = 12;
    // Box i lies at x = 2 * slots[i] - 11, so Box0 is at 3 and Box3 at -11. The spacing of 2 keeps
    // unit boxes apart, and the order along x differs from the order of creation.
    const int slots[BOXES] = {7, 2, 11, 0, 5, 9, 3, 10, 1, 6, 8, 4};
    for (const OrderCase& c : cases) {
        Calls journal;
        auto watch = [&journal](eng::GameObject* go) { go->AddComponent<Journal>()->out = &journal; };
        std::vector<eng::GameObject*> boxes;
        eng::GameObject* zone = nullptr;
        for (int i = 0; i < BOXES; ++i) {
            if (i == BOXES / 2) {
                // Made among the boxes: pairs are keyed (box, zone) for some and (zone, box) for others.
                zone = Body("Zone", Vec3(0.f, 50.f, 0.f), Shape::Box, true);
                // 30 wide, it spans -15 to 15 and covers the whole row, which ends at 11.5 on
                // either side. One move therefore starts all twelve contacts in the same step.
                zone->GetComponent<eng::BoxCollider>()->size = Vec3(30.f, 1.f, 1.f);
                watch(zone);
            }
            const Vec3 at(2.f * static_cast<float>(slots[i]) - 11.f, 0.f, 0.f);
            boxes.push_back(Body(("Box" + std::to_string(i)).c_str(), at));
            watch(boxes.back());
        }
        Run();
        // The zone still hangs at y 50, so nothing may have been reported; the journal then holds
        // the calls of the one move below.
        ASSERT_TRUE(journal.empty()) << c.name;
        zone->transform().SetPosition(Vec3(0.f));
        Run();
        Calls enters;
        // Contacts come in the order the boxes were made, and within each one the zone is told
        // first, also for Box0 to Box5, which are older than the zone.
        for (int i = 0; i < BOXES; ++i) {
            const std::string box = "Box" + std::to_string(i);
            enters.push_back("Zone enter " + box);
            enters.push_back(box + " enter Zone");
        }
        EXPECT_EQ(journal, enters) << c.name;

        journal.clear();
        switch (c.how) {
            case End::MoveApart: zone->transform().SetPosition(Vec3(0.f, 50.f, 0.f)); break;
            case End::DisableZone: zone->GetComponent<eng::Collider>()->SetEnabled(false); break;
            case End::DestroyZone: eng::Destroy(zone); break;
        }
        Run();
        Calls exits;
        // Exits follow the same order as the enters, not the reverse, however the contacts ended.
        for (int i = 0; i < BOXES; ++i) {
            const std::string box = "Box" + std::to_string(i);
            if (c.zoneHearsExits) exits.push_back("Zone exit " + box);
            exits.push_back(box + " exit Zone");
        }
        EXPECT_EQ(journal, exits) << c.name;

        // In the destroy case the zone is already gone and its pointer must not be used again.
        if (c.how != End::DestroyZone) eng::Destroy(zone);
        for (eng::GameObject* b : boxes) eng::Destroy(b);
        Run();
    }
}

// Two overlapping groups, 10 units apart so they cannot meet: a trigger and a solid collider on
// one object, and a trigger on a child whose parent carries the rigid body and a solid collider.
TEST_F(TriggerTest, CollidersOfOneObjectOrOneBodyNeverPair) {
    eng::GameObject* crate = Body("Crate", Vec3(0.f), Shape::Box, true);
    AddCollider(crate, Shape::Sphere, false);  // its own solid part, inside its own trigger
    eng::GameObject* ragdoll = engine.scene().CreateGameObject("Ragdoll");
    ragdoll->transform().SetPosition(Vec3(10.f, 0.f, 0.f));
    ragdoll->AddComponent<eng::Rigidbody>()->isKinematic = true;
    // Added by hand because this object is not made through Body, and Log is read from it below.
    ragdoll->AddComponent<ContactLog>();
    eng::GameObject* limb = engine.scene().CreateGameObject("Limb", &ragdoll->transform());
    AddCollider(limb, Shape::Sphere, true);
    AddCollider(ragdoll, Shape::Box, false);
    Run(3);
    EXPECT_TRUE(Log(crate).calls.empty());
    EXPECT_TRUE(Log(ragdoll).calls.empty());
    // The limb has no log of its own, so the count also covers a pair that was formed but heard by
    // nobody.
    EXPECT_EQ(world.ContactCount(), 0);
}

TEST_F(TriggerTest, LeavingTheWorldEndsContactsWithOneExit) {
    enum class Leave { DeactivateObject, DeactivateParent, DisableCollider, DisableTheTrigger, DestroyObject };
    struct LeaveCase {
        const char* name;
        Leave how;
        Calls zoneHears;  // after the enter
        // Empty where the box itself goes inactive or is destroyed: it gets no exit call, while
        // the zone still does.
        Calls boxHears;   // after the enter
        bool comesBack;
    };
    const std::vector<LeaveCase> cases{
        {"object deactivated", Leave::DeactivateObject, {"exit Box"}, {}, true},
        {"parent deactivated", Leave::DeactivateParent, {"exit Box"}, {}, true},
        // The object stays active, so both sides are told.
        {"collider disabled", Leave::DisableCollider, {"exit Box"}, {"exit Zone"}, true},
        {"trigger disabled", Leave::DisableTheTrigger, {"exit Box"}, {"exit Zone"}, true},
        {"object destroyed", Leave::DestroyObject, {"exit Box"}, {}, false},
    };
    for (const LeaveCase& c : cases) {
        eng::GameObject* zone = Body("Zone", Vec3(0.f), Shape::Box, true);
        eng::GameObject* parent = engine.scene().CreateGameObject("Pile");
        // At y 0.6 the unit boxes still overlap by 0.4, so the first frame starts the contact.
        eng::GameObject* box = Body("Box", Vec3(0.f, 0.6f, 0.f));
        box->transform().SetParent(&parent->transform());
        Run();
        ASSERT_EQ(Log(zone).calls, Calls{"enter Box"}) << c.name;
        ASSERT_EQ(Log(box).calls, Calls{"enter Zone"}) << c.name;
        // Drops the enters, so that what follows holds only the calls caused by leaving.
        Log(zone).calls.clear();
        Log(box).calls.clear();

        switch (c.how) {
            case Leave::DeactivateObject: box->SetActive(false); break;
            case Leave::DeactivateParent: parent->SetActive(false); break;
            case Leave::DisableCollider: box->GetComponent<eng::Collider>()->SetEnabled(false); break;
            case Leave::DisableTheTrigger: zone->GetComponent<eng::Collider>()->SetEnabled(false); break;
            case Leave::DestroyObject: eng::Destroy(box); break;
        }
        // More frames than the exit needs, so a second exit would be caught.
        Run(5);
        EXPECT_EQ(Log(zone).calls, c.zoneHears) << c.name;
        // A destroyed box has no log left to read.
        if (c.how != Leave::DestroyObject) {
            EXPECT_EQ(Log(box).calls, c.boxHears) << c.name;
        }
        EXPECT_EQ(world.ContactCount(), 0) << c.name;

        if (c.comesBack) {
            // Undoes all the ways of leaving at once, whichever the case used. The log is cleared
            // before the frame runs, so the one enter expected below is a new one.
            box->SetActive(true);
            parent->SetActive(true);
            box->GetComponent<eng::Collider>()->SetEnabled(true);
            zone->GetComponent<eng::Collider>()->SetEnabled(true);
            Log(zone).calls.clear();
            Run();
            EXPECT_EQ(Log(zone).calls, Calls{"enter Box"}) << c.name << ": back in the world, it enters again";
        }
        eng::Destroy(zone);
        // The box is a child of the pile and goes with it, so it is not destroyed separately.
        eng::Destroy(parent);
        Run();
    }
}

// The box is moved to x 50 while its enter is being delivered. It still hears its own enter in
// that step; the exit follows in a later one, once on each side.
TEST_F(TriggerTest, HandlerThatMovesTheOtherAwayEndsTheContactNextStep) {
    // A handler may move or switch off objects; the world catches up at the next step without repeats.
    struct Pusher : eng::Component {
        void OnTriggerEnter(eng::Collider& other, eng::Collider&) override {
            other.transform().SetPosition(Vec3(50.f, 0.f, 0.f));
        }
    };
    eng::GameObject* zone = Body("Zone", Vec3(0.f), Shape::Sphere, true);
    zone->AddComponent<Pusher>();
    eng::GameObject* box = Body("Box", Vec3(0.2f, 0.f, 0.f));
    Run();
    EXPECT_EQ(Log(zone).calls, Calls{"enter Box"});
    Run(3);
    EXPECT_EQ(Log(zone).calls, (Calls{"enter Box", "exit Box"}));
    EXPECT_EQ(Log(box).calls, (Calls{"enter Zone", "exit Zone"}));
}

TEST_F(TriggerTest, AnExceptionInAHandlerIsLoggedAndTheOtherSideStillHears) {
    // The zone carries this next to its log. The throw must stop neither the zone's log nor the
    // box from being told.
    struct Thrower : eng::Component {
        void OnTriggerEnter(eng::Collider&, eng::Collider&) override { throw std::runtime_error("broken"); }
    };
    // Created before the frame that throws, so the error is logged while it is listening.
    eng::LogCapture capture;
    eng::GameObject* zone = Body("Zone", Vec3(0.f), Shape::Box, true);
    zone->AddComponent<Thrower>();
    eng::GameObject* box = Body("Box", Vec3(0.2f, 0.f, 0.f));
    Run();
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Error, "OnTriggerEnter"));
    EXPECT_EQ(Log(zone).calls, Calls{"enter Box"});
    EXPECT_EQ(Log(box).calls, Calls{"enter Zone"});
}

}  // namespace
}  // namespace physics_test
