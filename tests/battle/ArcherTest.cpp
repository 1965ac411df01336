// The archer's shot cycle and the all-at-once volley.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "battle/archers/ArcherSlot.h"
#include "battle/archers/ArcheryProxy.h"
#include "battle/archers/ArrowProxy.h"
#include "battle/units/BossProxy.h"
#include "battle/units/SoldierProxy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "frame/pool/ObjectPool.h"
#include "frame/bus/Send.h"

namespace {

using P = ProductType;

// Stands in for a real slot: it is unlocked, has the colour of the test soldiers, and only counts
// the calls the archer makes to it.
struct FakeSlot : ArcherSlot {
    int color = static_cast<int>(P::Soldier_5);
    int shots = 0, refinds = 0;
    bool IsUnlocked() const override { return true; }
    int SlotColor() const override { return color; }
    void NextShoot() override { ++shots; }
    void RefindEnemy() override { ++refinds; }
};

// Listens for the two colour messages while it lives. The callbacks point at this object, so it
// unregisters them when it goes out of scope, and a test must create it before the action that
// sends.
struct Inbox {
    // Colour, then count, from the latest message; it stays empty when none was sent.
    std::vector<int> removeColor;
    std::vector<P> backColor;
    void OnRemove(const Payload& p) { removeColor = {p.GetInt(0), p.GetInt(1)}; }
    void OnBack(const Payload& p) {
        if (auto* list = p.GetList<P>(0)) backColor = *list;
    }
    Inbox() {
        Send::RegisterMsg(SendType::RemoveColor, MakeCallback(this, &Inbox::OnRemove));
        Send::RegisterMsg(SendType::BackColor, MakeCallback(this, &Inbox::OnBack));
    }
    ~Inbox() {
        Send::UnregisterMsg(SendType::RemoveColor, MakeCallback(this, &Inbox::OnRemove));
        Send::UnregisterMsg(SendType::BackColor, MakeCallback(this, &Inbox::OnBack));
    }
};

class ArcherTest : public BattleFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, and the prefabs are written before anything is spawned or
        // shot from them.
        BattleFixture::SetUp();
        WritePrefab("Item/Arrow", R"({"name":"Arrow","components":[{"type":"ArrowProxy"}]})");
        WritePrefab("Enemy/Unit/Soldier", R"({"name":"Soldier","components":[{"type":"SoldierProxy"}]})");
        WritePrefab("Enemy/Unit/M1", R"({"name":"M1","components":[{"type":"BossProxy"}]})");
        archer = eng::CreateGameObject("Crossbow")->AddComponent<ArcheryProxy>();
        // The child is in place before Awake is called by hand, so the archer wakes as a complete
        // object.
        eng::CreateGameObject("ArrowPoint", &archer->transform());
        archer->Awake();
        archer->SetData(&slot);
    }
    static int CountArrows() { return static_cast<int>(eng::Scene::Current()->FindObjectsOfType<ArrowProxy>().size()); }
    template <class T>
    T* Spawn(const char* name, float z) {
        // The name has to be one of the unit prefabs written in SetUp, and T the component listed
        // in it.
        eng::GameObject* go = ObjectPool::Instance().Get("Enemy/Unit", name, false);
        go->transform().SetPosition(eng::Vec3(0.f, 0.f, z));
        return go->GetComponent<T>();
    }
    FakeSlot slot;
    ArcheryProxy* archer = nullptr;
};

TEST_F(ArcherTest, ShotTurnsThenLoosesAndTellsTheSlot) {
    auto* soldier = Spawn<SoldierProxy>("Soldier", 8.f);
    soldier->SetData(P::Soldier_5, nullptr, nullptr, -1);
    // Claims the soldier for this shot, as the slot would have done; the next test leaves this
    // out.
    soldier->SetLock();
    archer->ShootOnce(soldier);
    // After 3 frames the archer is still turning, and by 8 in all exactly one arrow has left.
    Step(3);
    EXPECT_EQ(slot.shots, 0) << "still turning";
    Step(5);
    EXPECT_EQ(slot.shots, 1);
    EXPECT_EQ(CountArrows(), 1);
}

TEST_F(ArcherTest, AbandonedShotGivesTheColourBack) {
    Inbox inbox;
    auto* soldier = Spawn<SoldierProxy>("Soldier", 8.f);
    soldier->SetData(P::Soldier_5, nullptr, nullptr, -1);
    archer->ShootOnce(soldier);
    // Called before any frame runs, so the shot is dropped while pending. The colour goes back by
    // message and the slot is asked once for another enemy.
    archer->CheckEnemyTarget(soldier);
    Step(10);
    EXPECT_EQ(inbox.backColor, (std::vector<P>{P::Soldier_5}));
    EXPECT_EQ(slot.refinds, 1);
    EXPECT_EQ(slot.shots, 0) << "nothing is loosed at an abandoned target";
}

struct VolleyCase {
    const char* name;
    int bossEntries;   // the boss (4 free hit points) listed this many times
    bool lockedSoldier;  // plus a soldier a running single shot already owns
    // Arrows counts the entries that are shot at, removed those that are skipped: six entries on
    // four hit points give 4 and 2, and a locked soldier makes it 3 skipped.
    int arrows;
    int removed;
};

class VolleyTest : public ArcherTest, public ::testing::WithParamInterface<VolleyCase> {};

TEST_P(VolleyTest, SkipsSpentEntriesAndReturnsThemToTheQueue) {
    const VolleyCase& c = GetParam();
    Inbox inbox;
    auto* boss = Spawn<BossProxy>("M1", 9.f);
    boss->SetData(static_cast<int>(P::Soldier_5), 4, nullptr);
    // The same boss pointer repeated, so each entry uses up one of its hit points.
    std::vector<EnemyProxy*> list(static_cast<std::size_t>(c.bossEntries), boss);
    if (c.lockedSoldier) {
        auto* locked = Spawn<SoldierProxy>("Soldier", 8.f);
        locked->SetData(P::Soldier_5, nullptr, nullptr, -1);
        locked->SetLock();
        list.push_back(locked);
    }
    archer->ShootToList(list, static_cast<int>(P::Soldier_5));
    EXPECT_EQ(CountArrows(), c.arrows);
    // Read with no frame run since the volley, so the hit points are taken when the arrow is
    // loosed, not when it lands. Three entries leave 1, six leave 0.
    EXPECT_EQ(boss->GetLeftHP(), 4 - std::min(4, c.bossEntries));
    // With nothing skipped no message may be sent at all, not even one with a count of zero.
    if (c.removed > 0) EXPECT_EQ(inbox.removeColor, (std::vector<int>{static_cast<int>(P::Soldier_5), c.removed}));
    else EXPECT_TRUE(inbox.removeColor.empty());
    EXPECT_EQ(slot.shots, 0) << "a volley does not touch the slot";
}

// The last argument turns the case name into the test name, so names must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(Cases, VolleyTest,
                         ::testing::Values(VolleyCase{"SixOnABossWithFour", 6, false, 4, 2},
                                           VolleyCase{"LockedSoldierIsSkippedToo", 6, true, 4, 3},
                                           VolleyCase{"NothingSpent", 3, false, 3, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
