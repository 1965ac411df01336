// The object pool: clone names, oldest-first reuse, placement on the way out, missing templates,
// effects that park themselves and warming up ahead of need.
#include <gtest/gtest.h>

#include "FrameFixture.h"
#include "TempResources.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Resources.h"
#include "frame/pool/AutoRecycleFX.h"
#include "frame/pool/ObjectPool.h"

namespace {

// Counts its wake-ups, so a test can tell an object that slept from one that ran.
class WakeCounter : public eng::Component {
public:
    std::string_view TypeName() const override { return "WakeCounter"; }
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
    // Static, so a test can read them without holding the component. They outlive a single test,
    // which is why the fixture zeroes them before each one.
    static inline int awakes = 0;
    static inline int enables = 0;
};

// Gives each test a temporary resource root holding three templates, and access to the one shared
// pool. Arrow and Soldier carry a local placement, so tests can tell a template's position from a
// reset or kept one.
class ObjectPoolTest : public frametest::FrameTest {
protected:
    // The members declared below are initialised before this body runs, so the temporary root
    // exists when the templates are written into it.
    ObjectPoolTest() {
        root.Write("Prefab/Item/Arrow.prefab.json",
                   R"({"name": "Arrow", "transform": {"position": [0, 2, 0], "euler": [0, 30, 0]}})");
        root.Write("Prefab/Particle/Explosion.prefab.json",
                   R"({"name": "Explosion", "components": [{"type": "AutoRecycleFX", "fixedAngle": true}]})");
        root.Write("Prefab/Enemy/Unit/Soldier.prefab.json",
                   R"({"name": "Soldier", "transform": {"position": [0, 1, 0]}, "components": [{"type": "WakeCounter"}]})");
        // The templates name their components by string, so both types are registered before any
        // object is built from a template.
        eng::ComponentRegistry::Register<AutoRecycleFX>("AutoRecycleFX");
        eng::ComponentRegistry::Register<WakeCounter>("WakeCounter");
        WakeCounter::awakes = WakeCounter::enables = 0;
        ObjectPool::Instance().Init();
    }
    // The pool is shared by the whole process, so it is emptied after each test. A destructor body
    // runs before members and base classes go, so the temporary root and the base fixture are
    // still there at this point.
    ~ObjectPoolTest() override { ObjectPool::Instance().Clear(); }
    TempResources root{"pool"};
    ObjectPool& pool = ObjectPool::Instance();
};

TEST_F(ObjectPoolTest, EmptyPoolInstantiatesClonesAndReusesTheOldestFirst) {
    eng::GameObject* a = pool.Get("Item", "Arrow", false);
    eng::GameObject* b = pool.Get("Item", "Arrow", false);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->name(), "Arrow(Clone)");
    EXPECT_EQ(b->name(), "Arrow(Clone)");
    // With no parent given, the object is placed under the pool's own transform.
    EXPECT_EQ(a->transform().parent(), pool.PoolTrans());

    // Parked in the opposite order to their creation, so the queue is b, then a. Reuse by creation
    // order or last-in-first-out would both hand out a first and fail below.
    pool.Recycle(b, true);
    pool.Recycle(a, true);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(pool.ParkedCount("Arrow(Clone)"), 2);
    EXPECT_EQ(pool.Get("Item", "Arrow", false), b);  // first recycled, first out
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(pool.Get("Item", "Arrow", false), a);
    EXPECT_EQ(engine.scene().ObjectCount(), 3);  // the pool root and the two arrows
}

TEST_F(ObjectPoolTest, TemplatesAreCachedByBareNameAcrossFolders) {
    eng::GameObject* first = pool.Get("Item", "Arrow", false);
    // No template was written under Elsewhere, so this can only succeed through the copy cached
    // under the name Arrow by the call above. The empty error log confirms that no load failed on
    // the way.
    eng::GameObject* second = pool.Get("Elsewhere", "Arrow", false);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
}

TEST_F(ObjectPoolTest, ReusedObjectKeepsItsWorldPlaceUnlessReset) {
    eng::GameObject* parent = engine.scene().CreateGameObject("Parent");
    parent->transform().SetPosition(eng::Vec3(10.f, 0.f, 0.f));

    // The last argument asks for a reset of the local placement. With false, a new object gets the
    // parent's (10, 0, 0) plus the template's local (0, 2, 0), which is (10, 2, 0).
    eng::GameObject* fresh = pool.Get("Item", "Arrow", &parent->transform(), false);
    // A new one takes the template's local placement under its parent.
    EXPECT_FLOAT_EQ(fresh->transform().position().x, 10.f);
    EXPECT_FLOAT_EQ(fresh->transform().position().y, 2.f);

    fresh->transform().SetPosition(eng::Vec3(5.f, 5.f, 5.f));
    pool.Recycle(fresh, true);
    // The reused object stays at world x 5 although it is placed under a parent at x 10, so its
    // local x becomes 5 - 10 = -5.
    eng::GameObject* kept = pool.Get("Item", "Arrow", &parent->transform(), false);
    EXPECT_FLOAT_EQ(kept->transform().position().x, 5.f);
    EXPECT_FLOAT_EQ(kept->transform().localPosition().x, -5.f);

    pool.Recycle(kept, true);
    // A reset means zero, not the template's values: the template's height of 2 and its turn of 30
    // degrees are both gone.
    eng::GameObject* reset = pool.Get("Item", "Arrow", &parent->transform(), true);
    EXPECT_FLOAT_EQ(reset->transform().localPosition().x, 0.f);
    EXPECT_FLOAT_EQ(reset->transform().localPosition().y, 0.f);
    EXPECT_FLOAT_EQ(reset->transform().localEulerAngles().y, 0.f);
}

TEST_F(ObjectPoolTest, RecycleWithoutResetLeavesTheObjectUnderItsParent) {
    eng::GameObject* parent = engine.scene().CreateGameObject("Panel");
    eng::GameObject* icon = pool.Get("Item", "Arrow", &parent->transform(), true);
    // With false the object is switched off where it stands and not moved under the pool root.
    pool.Recycle(icon, false);
    EXPECT_EQ(icon->transform().parent(), &parent->transform());
    EXPECT_FALSE(icon->activeSelf());
}

TEST_F(ObjectPoolTest, MissingTemplateLogsTheFullPathAndGivesNone) {
    // The logged path is built from folder and name, without the file extension. The overload
    // without a folder, used further down, looks directly under Prefab.
    EXPECT_EQ(pool.Get("Enemy/Unit", "Dragon", false), nullptr);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Failed Load_UIPrefab from Prefab/Enemy/Unit/Dragon"));
    EXPECT_EQ(pool.Get("Dragon", false), nullptr);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Failed Load_UIPrefab from Prefab/Dragon"));
}

TEST_F(ObjectPoolTest, RecyclingTwiceParksTheObjectOnce) {
    eng::GameObject* a = pool.Get("Item", "Arrow", false);
    pool.Recycle(a, true);
    pool.Recycle(a, true);
    EXPECT_EQ(pool.ParkedCount("Arrow(Clone)"), 1);
    EXPECT_EQ(pool.Get("Item", "Arrow", false), a);
    // Had the second Recycle parked the object again, this call would return a once more and two
    // users would share one object.
    EXPECT_NE(pool.Get("Item", "Arrow", false), a);
}

TEST_F(ObjectPoolTest, ForgottenTemplateLeavesParkedObjectsAndIsReadAgainWhenNoneIsParked) {
    eng::GameObject* a = pool.Get("Item", "Arrow", false);
    pool.ForgetTemplate("Item", "Arrow");
    pool.Recycle(a, true);
    // Forgetting the template does not touch objects made from it: a is still parked and served
    // without a template.
    EXPECT_EQ(pool.Get("Item", "Arrow", false), a);

    // Neither the pool nor the resource cache may keep the old tree: the new file is what comes out.
    root.Write("Prefab/Item/Arrow.prefab.json", R"({"name": "Arrow", "transform": {"position": [0, 7, 0]}})");
    // The object a is now in use and none is parked, so the pool has to build one and needs the
    // template again. A height of 7 comes from the new file, while 2 would mean that an old tree
    // was still cached.
    eng::GameObject* b = pool.Get("Item", "Arrow", false);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b, a);
    EXPECT_FLOAT_EQ(b->transform().localPosition().y, 7.f);
}

TEST_F(ObjectPoolTest, FixedAngleEffectStaysUprightAndParksWhenItStops) {
    eng::GameObject* holder = engine.scene().CreateGameObject("Holder");
    eng::GameObject* fx = pool.Get("Particle", "Explosion", &holder->transform(), true);
    ASSERT_NE(fx, nullptr);
    auto* recycle = fx->GetComponent<AutoRecycleFX>();
    ASSERT_NE(recycle, nullptr);
    ASSERT_TRUE(recycle->fixedAngle);
    // A child turns with its parent, so the effect would stand at 90 degrees. The frame run by
    // Step is what turns it back to a world angle of 0.
    holder->transform().SetEulerAngles(eng::Vec3(0.f, 90.f, 0.f));
    Step();
    EXPECT_NEAR(fx->transform().eulerAngles().y, 0.f, 1e-3f);

    // The template lists no particle component, so the stop notice is given by hand. The effect
    // then parks itself under the pool root without any call to Recycle from the test.
    recycle->OnParticleSystemStopped();
    EXPECT_EQ(fx->transform().parent(), pool.PoolTrans());
    EXPECT_FALSE(fx->activeSelf());
    EXPECT_EQ(pool.ParkedCount("Explosion(Clone)"), 1);
}

TEST_F(ObjectPoolTest, WarmedUpObjectsSleepUntilHandedOutAndArriveAsFreshOnesWould) {
    // The count is the number that should be parked, not the number to add. A second request for 2
    // finds 2 and creates nothing. The copies are made asleep, so neither wake-up counter moves.
    pool.WarmUp("Enemy/Unit", "Soldier", 2);
    pool.WarmUp("Enemy/Unit", "Soldier", 2);  // already there: makes none
    EXPECT_EQ(pool.ParkedCount("Soldier(Clone)"), 2);
    EXPECT_EQ(WakeCounter::awakes, 0);
    EXPECT_EQ(WakeCounter::enables, 0);
    // Taken after warming up and before the parent is created, so the final comparison shows that
    // the later Get calls made no object.
    const int objects = engine.scene().ObjectCount();

    eng::GameObject* parent = engine.scene().CreateGameObject("Parent");
    parent->transform().SetPosition(eng::Vec3(10.f, 0.f, 0.f));
    // Handing out wakes only the object concerned, so both counters go to 1 although two were
    // warmed up.
    eng::GameObject* a = pool.Get("Enemy/Unit", "Soldier", &parent->transform(), false);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name(), "Soldier(Clone)");
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_EQ(WakeCounter::awakes, 1);
    EXPECT_EQ(WakeCounter::enables, 1);
    // The template's local placement under the new parent, not the place it was parked at.
    EXPECT_FLOAT_EQ(a->transform().position().x, 10.f);
    // A warmed object that was never used is placed like a new one: (10, 0, 0) plus the template's
    // (0, 1, 0).
    EXPECT_FLOAT_EQ(a->transform().position().y, 1.f);

    // Once used, it comes back like any recycled object: where it was left.
    a->transform().SetPosition(eng::Vec3(5.f, 5.f, 5.f));
    pool.Recycle(a, true);
    // The queue is now the untouched soldier, then a. This call takes the first, so that the next
    // one must return a.
    pool.Get("Enemy/Unit", "Soldier", &parent->transform(), false);  // the other warmed one, oldest first
    EXPECT_EQ(pool.Get("Enemy/Unit", "Soldier", &parent->transform(), false), a);
    EXPECT_FLOAT_EQ(a->transform().localPosition().x, -5.f);
    EXPECT_EQ(engine.scene().ObjectCount(), objects + 1);  // only the parent is new
}

TEST_F(ObjectPoolTest, WarmingUpAMissingTemplateParksNothing) {
    // A failed load leaves no empty place in the queue, so a later Get cannot receive a null
    // object from it.
    pool.WarmUp("Enemy/Unit", "Dragon", 3);
    EXPECT_EQ(pool.ParkedCount("Dragon(Clone)"), 0);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Failed Load_UIPrefab from Prefab/Enemy/Unit/Dragon"));
}

}  // namespace
