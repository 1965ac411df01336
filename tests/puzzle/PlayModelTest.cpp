// Play model: archer slots, castle hit points and the messages that drive them.
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "puzzle/level/LevelMgr.h"

namespace {

TEST_F(PlayModelTest, FourOpenSlotsFillInOrder) {
    std::vector<int> got;
    for (int tap = 0; tap < 5; ++tap) {
        int slot = Slots().GetCanUseArea();
        got.push_back(slot);
        // The payload is slot, colour, arrows. Filling the slot is what moves the next query on;
        // without it GetCanUseArea would keep answering 0. The fifth tap gets -1, which must not
        // be sent as a slot index.
        if (slot >= 0) Send::SendMsg(SendType::SetArcheryColor, {MsgValue(slot), MsgValue(3), MsgValue(4)});
    }
    EXPECT_EQ(got, (std::vector<int>{0, 1, 2, 3, -1}));
    // Slot 1 empties while the others are busy: the next crate goes there.
    Slots().infoList[1].Clear();
    EXPECT_EQ(Slots().GetCanUseArea(), 1);
}

TEST_F(PlayModelTest, InitialSlotStatesAndTipIndex) {
    std::vector<UnlockState> states;
    for (auto& s : Slots().infoList) states.push_back(s.State);
    using U = UnlockState;
    EXPECT_EQ(states, (std::vector<U>{U::Unlock, U::Unlock, U::Unlock, U::Unlock, U::WaitUnlock, U::Lock, U::Lock}));
    // The tip index is that of the last open slot: 3 while four are open, 6 once all seven are.
    EXPECT_EQ(Slots().GetTipIndex(), 3);
}

TEST_F(PlayModelTest, ReviveOpensOnlyTheLowestWaitingSlot) {
    Slots().infoList[5].State = UnlockState::WaitUnlock;
    Send::SendMsg(SendType::Revive, {});
    EXPECT_EQ(Slots().infoList[4].State, UnlockState::Unlock);
    // Opening slot 4 makes slot 5 wait (it already did); slot 6 stays locked.
    EXPECT_EQ(Slots().infoList[5].State, UnlockState::WaitUnlock);
    EXPECT_EQ(Slots().infoList[6].State, UnlockState::Lock);
    EXPECT_EQ(Slots().GetCanUseArea(), 0);
}

TEST_F(PlayModelTest, UnlockingASlotMakesTheNextOneWait) {
    // Unlock also promotes the following slot from Lock to WaitUnlock, so opening 4, 5 and 6 in
    // turn walks the whole chain.
    Slots().infoList[4].Unlock();
    EXPECT_EQ(Slots().infoList[5].State, UnlockState::WaitUnlock);
    Slots().infoList[5].Unlock();
    EXPECT_EQ(Slots().infoList[6].State, UnlockState::WaitUnlock);
    Slots().infoList[6].Unlock();  // the last slot has no successor
    EXPECT_EQ(Slots().GetTipIndex(), 6);
}

TEST_F(PlayModelTest, ClearOncePicksTheFirstLandedSlotWithArrows) {
    Listen(SendType::SkillTakeColor);
    Slots().SetArcheryColor(0, 5, 4);  // still flying
    Slots().SetArcheryColor(2, 7, 3);
    Slots().StartTake(2);
    // Slot 0 comes first and holds arrows, but StartTake was not called for it, so the skill
    // passes over it and takes slot 2. The message it sends carries colour 7, 3 arrows, slot 2.
    Send::SendMsg(SendType::UseSkill, {MsgValue(static_cast<int>(SkillType::ClearOnce))});
    ASSERT_EQ(Listened().size(), 1u);
    EXPECT_EQ(Listened()[0], (std::vector<int>{7, 3, 2}));
    EXPECT_TRUE(Slots().infoList[2].IsEmpty());
    EXPECT_TRUE(Slots().infoList[0].inUse);
}

TEST_F(PlayModelTest, HitPointsByLevel) {
    struct Case {
        int level, hp;
    };
    // The cases fit 45 less one point for every two full levels past 5: level 20 gives 45 - 7 = 38
    // and level 59 gives 45 - 27 = 18. Level 100 shows that 18 is the floor.
    for (Case c : {Case{1, 45}, Case{3, 45}, Case{6, 45}, Case{7, 44}, Case{9, 43}, Case{20, 38}, Case{59, 18},
                   Case{100, 18}}) {
        EXPECT_EQ(HPInfo::MaxForLevel(c.level), c.hp) << "level " << c.level;
    }
}

TEST_F(PlayModelTest, OverkillLeavesZeroAndFallsOnce) {
    int fallen = 0;
    GameMgr::onCastleFallen.Add(this, 0, [&] { ++fallen; });
    Listen(SendType::StopAllEnemy);
    Game().hpInfo.SetCurHP(3);
    // 3 - 5 would be -2; the points stop at 0, and the fall is still announced just once.
    Send::SendMsg(SendType::MinusHP, {MsgValue(5)});
    EXPECT_EQ(Game().hpInfo.curHP(), 0);
    EXPECT_TRUE(GameMgr::Instance().CheckDead());
    EXPECT_EQ(fallen, 1);
    EXPECT_EQ(Listened(), (std::vector<std::vector<int>>{{1}})) << "StopAllEnemy [true] once";
    // onCastleFallen is static and its handler refers to the local counter, so it has to be
    // removed before this test returns.
    GameMgr::onCastleFallen.Remove(this, 0);
}

TEST_F(PlayModelTest, ReviveHalvesFullHitPointsAndOpensASlot) {
    // An odd maximum pins down the rounding: 37 / 2 gives 18, not 19.
    Game().hpInfo.curMax = 37;
    Game().hpInfo.SetCurHP(0);
    // The fallen state is set by hand instead of through MinusHP, so the test covers Revive alone.
    Game().hpInfo.isDead = true;
    int rebuilt = 0;
    Game().reviveReset.Add(this, 0, [&] { ++rebuilt; });
    Send::SendMsg(SendType::Revive, {});
    EXPECT_EQ(Game().hpInfo.curHP(), 18);
    EXPECT_FALSE(Game().hpInfo.isDead);
    EXPECT_EQ(rebuilt, 1);
    EXPECT_EQ(Slots().infoList[4].State, UnlockState::Unlock);
    EXPECT_EQ(Slots().infoList[5].State, UnlockState::WaitUnlock);
}

TEST_F(PlayModelTest, EveryPlayEndingMessageResetsTheModel) {
    for (SendType t : {SendType::SetNewLevel, SendType::RestartLevel, SendType::ExitBattle, SendType::BattleToCastle}) {
        // Each round first dirties three things, the slot states, a slot's content and the hit
        // points, so a message that resets only some of them fails here.
        Slots().infoList[4].Unlock();
        Slots().SetArcheryColor(0, 1, 3);
        Game().hpInfo.SetCurHP(2);
        Send::SendMsg(t, {});
        EXPECT_EQ(Slots().infoList[4].State, UnlockState::WaitUnlock) << static_cast<int>(t);
        EXPECT_TRUE(Slots().infoList[0].IsEmpty());
        EXPECT_EQ(Game().hpInfo.curHP(), Game().hpInfo.curMax);
    }
}

TEST_F(PlayModelTest, CurrentProductsOfOpenSlots) {
    Slots().SetArcheryColor(0, 4, 3);
    Slots().SetArcheryColor(1, 6, 5);
    auto list = Slots().GetCurProductTypeList();
    ASSERT_EQ(list.size(), 2u);
    // Each pair holds the arrow count first and then the colour, with colour number 4 read as
    // Soldier_4.
    EXPECT_EQ(list[0], std::make_pair(3, ProductType::Soldier_4));
    EXPECT_EQ(list[1], std::make_pair(5, ProductType::Soldier_6));
}

}  // namespace
