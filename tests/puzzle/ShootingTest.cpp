// A slot aiming at real targets: reservations, releases, lost targets, the fall and the ClearOnce skill.
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "battle/units/EnemyProxy.h"
#include "engine/core/Engine.h"
#include "puzzle/view/GameViewMgr.h"

namespace {

// An enemy that counts its reservations; the field offers it for one colour.
class FakeEnemy : public EnemyProxy {
public:
    std::string_view TypeName() const override { return "FakeEnemy"; }
    void SetLock() override { ++locks; }
    void SkillUnlocked() override { ++unlocks; }
    int locks = 0, unlocks = 0;
};

class ShootingTest : public PlayModelTest {
protected:
    static constexpr int COLOUR = 3;
    void SetUp() override {
        PlayModelTest::SetUp();
        enemy = engine.scene().CreateGameObject("Enemy")->AddComponent<FakeEnemy>();
        // The finder reads offer on every call, so a test can make the target appear or vanish at
        // any time after set-up.
        GameViewMgr::Instance().SetTargetFinder([this](int c) -> EnemyProxy* { return c == COLOUR && offer ? enemy : nullptr; });
    }
    void TearDown() override {
        // The finder captures this fixture while the view manager is a shared instance, so it is
        // taken out before the fixture goes.
        GameViewMgr::Instance().SetTargetFinder(nullptr);
        PlayModelTest::TearDown();
    }
    // A crate of `arrows` lands in slot 0.
    VacanciesItemInfo& Land(int arrows) {
        // Two steps, as in play: the first message fills the slot, the second says the crate has
        // landed and starts the first aim.
        Send::SendMsg(SendType::SetArcheryColor, {MsgValue(0), MsgValue(COLOUR), MsgValue(arrows)});
        Send::SendMsg(SendType::StartShoot, {MsgValue(0)});
        return Slots().infoList[0];
    }
    eng::Engine engine;
    FakeEnemy* enemy = nullptr;
    bool offer = true;
};

TEST_F(ShootingTest, FiveArrowCrateEmptiesRightAfterTheFifthRelease) {
    VacanciesItemInfo& s = Slots().infoList[0];
    std::vector<EnemyProxy*> aimedAt;
    int recycled = 0, refreshed = 0;
    // The handlers are attached before Land, because the first aim happens while StartShoot is
    // being dispatched and would otherwise be missed.
    s.shootOnce.Add(this, 0, [&](EnemyProxy* e) { aimedAt.push_back(e); });
    s.showRecycleBox.Add(this, 0, [&] { ++recycled; });
    s.refreshBoxAmmo.Add(this, 0, [&] { ++refreshed; });
    Land(5);
    // Each NextShoot spends one arrow and aims the next, so offsetCount stays at 1 instead of
    // adding up. After the fifth release there is nothing left to aim: the crate is recycled and
    // the slot is free again, with five locks for five arrows.
    for (int release = 1; release <= 5; ++release) {
        ASSERT_TRUE(s.isShooting) << "aiming before release " << release;
        EXPECT_EQ(s.offsetCount, 1);
        EXPECT_EQ(s.targetEnemy.Get(), enemy);
        EXPECT_EQ(recycled, 0);
        s.NextShoot();  // the arrow leaves the bow
    }
    EXPECT_EQ(recycled, 1);
    EXPECT_EQ(refreshed, 5);
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_FALSE(s.isShooting);
    EXPECT_EQ(aimedAt, std::vector<EnemyProxy*>(5, enemy));
    EXPECT_EQ(enemy->locks, 5);
    EXPECT_EQ(Slots().GetCanUseArea(), 0);
}

TEST_F(ShootingTest, NoTargetKeepsTheCrateUntilACheckFindsOne) {
    offer = false;
    VacanciesItemInfo& s = Land(4);
    EXPECT_FALSE(s.isShooting);
    EXPECT_EQ(s.ammoCount, 4);
    EXPECT_EQ(Slots().GetHasBoxArea(), 0);
    offer = true;
    Send::SendMsg(SendType::CheckShoot, {});
    EXPECT_TRUE(s.isShooting);
    EXPECT_EQ(enemy->locks, 1);
    // A second check while the shot is in progress does not aim twice.
    Send::SendMsg(SendType::CheckShoot, {});
    // A second aim would have raised the count to 2.
    EXPECT_EQ(s.offsetCount, 1);
}

TEST_F(ShootingTest, LostTargetBeforeReleaseDoesNotSpendTheArrow) {
    VacanciesItemInfo& s = Land(3);
    // The finder still offers the enemy, so a new aim follows at once. The count of 1 shows that
    // the lost reservation was dropped before the new one was made.
    s.RefindEnemy();  // the reserved enemy went away
    EXPECT_EQ(s.ammoCount, 3);
    EXPECT_TRUE(s.inUse);
    EXPECT_TRUE(s.isShooting) << "aims again at once";
    EXPECT_EQ(s.offsetCount, 1);
}

TEST_F(ShootingTest, FallenCastleStartsNoNewShot) {
    VacanciesItemInfo& s = Land(3);
    // Of 3 arrows the first release leaves 2 and aims again. The castle then falls, and the arrow
    // already aimed may still go, which leaves 1. No further aim follows, not even when CheckShoot
    // asks for one.
    s.NextShoot();
    Game().hpInfo.SetCurHP(1);
    Send::SendMsg(SendType::MinusHP, {MsgValue(1)});
    ASSERT_TRUE(GameMgr::Instance().CheckDead());
    s.NextShoot();
    EXPECT_FALSE(s.isShooting);
    EXPECT_EQ(s.ammoCount, 1);
    Send::SendMsg(SendType::CheckShoot, {});
    EXPECT_FALSE(s.isShooting);
}

TEST_F(ShootingTest, ClearOnceGivesBackTheReservationAndHandsOverEveryArrow) {
    Listen(SendType::SkillTakeColor);
    VacanciesItemInfo& s = Land(4);
    s.NextShoot();  // one released, the next one aimed
    int reset = 0;
    s.resetAnim.Add(this, 0, [&] { ++reset; });
    Send::SendMsg(SendType::UseSkill, {MsgValue(SkillType::ClearOnce)});
    // Only the shot that is aimed but not released gives its reservation back; the arrow already
    // gone keeps its own. The skill receives the 3 unreleased arrows, the aimed one included.
    EXPECT_EQ(enemy->unlocks, 1);
    EXPECT_EQ(Listened(), (std::vector<std::vector<int>>{{COLOUR, 3, 0}}));
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(s.offsetCount, 0);
    EXPECT_EQ(reset, 1);
    // The slot must let go of the enemy, or a later aim would start with a stale target.
    EXPECT_FALSE(s.targetEnemy);
}

}  // namespace
