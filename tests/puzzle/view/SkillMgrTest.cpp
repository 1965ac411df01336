// The skills' stored state, their unlock by won levels, the tap rules and the messages they send.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/windows/ScreenHooks.h"
#include "BusRecorder.h"
#include "ViewFixture.h"
#include "data/save/LocalSave.h"
#include "engine/core/PrefStore.h"
#include "frame/bus/Send.h"
#include "puzzle/level/LevelInfo.h"
#include "puzzle/level/LevelMgr.h"
#include "puzzle/play/GameMgr.h"
#include "puzzle/skills/SkillMgr.h"
#include "puzzle/PuzzleHooks.h"

namespace {

// Checks how skill uses are stored, unlocked, spent and refilled by calling the skill, level and
// play managers directly, without booting a level view. BootSkills brings the managers up in order
// and swaps the ad and tip hooks for lambdas that record into the fixture, while the bus recorder
// keeps the message kinds listed here in the order they are heard. Tests that boot once per case
// clear the managers at the end of each pass and reset managersUp, so TearDown does not clear the
// level and play managers again.
constexpr SendType HEARD_KINDS[] = {SendType::RefreshSkillUI, SendType::UseSkill, SendType::SkillTakeColor};
constexpr int CLEAR_ONCE = static_cast<int>(SkillType::ClearOnce);
constexpr int REFRESH = static_cast<int>(SkillType::Refresh);

// The level, play and skill managers over the shipped tables, with the skills' hooks recorded.
class SkillMgrTest : public ViewFixture {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        bus.Listen(HEARD_KINDS);
    }
    // Both hooks may hold lambdas that capture this fixture, so they are emptied before it goes
    // away. The managers are cleared ahead of the base class's own teardown.
    void TearDown() override {
        SkillMgr::Instance().Clear();
        PuzzleHooks::Get().freeSkillAd.Swap(nullptr);
        ScreenHooks::Get().showTip.Swap(nullptr);
        if (managersUp) {
            GameMgr::Instance().Clear();
            LevelMgr::Instance().Clear();
        }
        ViewFixture::TearDown();
    }

    // Boots as the game does: skills before the level and play managers.
    void BootSkills(int curLevel = 1) {
        // Stored before the managers start, because the level manager takes its current level from
        // here.
        LocalSave::SetInt(LevelInfo::CUR_LEVEL_KEY, curLevel);
        SkillMgr::Instance().Init();
        LevelMgr::Instance().Init();
        GameMgr::Instance().Init();
        managersUp = true;
        // Keeps the callback instead of calling it, so a test decides how the advertisement ends:
        // calling pendingAd means watched, dropping it means closed.
        PuzzleHooks::Get().freeSkillAd.Swap([this](std::function<void()> ok) {
            ++adAsks;
            pendingAd = std::move(ok);
        });
        ScreenHooks::Get().showTip.Swap([this](std::string_view text) { tips.emplace_back(text); });
    }

    // Looks the skill up on each call, so tests that clear and re-initialise the manager do not
    // hold on to an old reference.
    SkillInfo& Skill(SkillType type) {
        SkillInfo* s = SkillMgr::Instance().GetInfo(type);
        EXPECT_NE(s, nullptr);
        return *s;
    }
    VacanciesInfo& Slots() { return GameMgr::Instance().info->vacanciesInfo; }

    // A tap on the use button, without the press animation.
    bool Tap(SkillType type) {
        SkillInfo& s = Skill(type);
        // The check is more than a query: with no uses left it asks for the advertisement, and for
        // ClearOnce without a settled crate it shows a tip. It is therefore made exactly once per
        // tap.
        if (!s.CheckUse()) return false;
        s.UseSkill();
        return true;
    }

    bool managersUp = false;
    int adAsks = 0;
    std::function<void()> pendingAd;
    std::vector<std::string> tips;
    BusRecorder bus;
    // An alias into the recorder, declared after it so that the recorder exists when the reference
    // is bound.
    std::vector<Heard>& heard = bus.heard;
};

TEST_F(SkillMgrTest, AFreshInstallHasBothSkillsLockedWithTwoUsesInTableOrder) {
    BootSkills(5);  // a high level alone unlocks nothing: only a won level does
    const auto& list = SkillMgr::Instance().infoList;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Type(), SkillType::ClearOnce);
    EXPECT_EQ(list[1].Type(), SkillType::Refresh);
    for (const SkillInfo& s : list) {
        EXPECT_FALSE(s.IsUnlock());
        EXPECT_EQ(s.LeftCount(), 2);
    }
}

TEST_F(SkillMgrTest, StoredStateSurvivesAReInitUnderItsOwnKeys) {
    struct Case {
        SkillType type;
        bool unlock;
        int left;
        const char* unlockKey;
        const char* countKey;
    };
    // Counts 0 and 7 both differ from the fresh count of 2, so a re-init that fell back to the
    // defaults would be noticed. The 0 also shows that an empty count is kept and not taken for a
    // missing one.
    const Case cases[] = {{SkillType::ClearOnce, true, 0, "Skill_1_IS_UNLOCK", "Skill_1_LEFT_COUNT"},
                          {SkillType::Refresh, false, 7, "Skill_2_IS_UNLOCK", "Skill_2_LEFT_COUNT"}};
    BootSkills();
    for (const Case& c : cases) {
        Skill(c.type).SetIsUnlock(c.unlock);
        Skill(c.type).SetLeftCount(c.left);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.countKey);
        // The default passed in is the opposite of the expected value, so a missing key fails the
        // check instead of passing by luck.
        EXPECT_EQ(LocalSave::GetBool(c.unlockKey, !c.unlock), c.unlock) << "written at once";
        EXPECT_EQ(LocalSave::GetInt(c.countKey, -1), c.left);
    }
    // Drops the state in memory, so what is read next has to come from the store.
    SkillMgr::Instance().Clear();
    SkillMgr::Instance().Init();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.countKey);
        EXPECT_EQ(Skill(c.type).IsUnlock(), c.unlock);
        EXPECT_EQ(Skill(c.type).LeftCount(), c.left);
    }
}

TEST_F(SkillMgrTest, AWonLevelUnlocksTheSkillsWhoseLevelHasBeenReached) {
    struct Case {
        int wonLevel;
        bool clearOnce;
        bool refresh;
    };
    // Shipped rows: ClearOnce from level 2, Refresh from level 4.
    const Case cases[] = {{1, true, false}, {2, true, false}, {3, true, true}, {9, true, true}};
    // The level reached counts, not the level won. Winning 1 reaches 2 and unlocks ClearOnce;
    // winning 2 reaches 3, which is short of the 4 Refresh needs; winning 3 reaches 4 and unlocks
    // both.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wonLevel);
        // Unlocks are stored for good, so without a fresh store one case would hand its unlocks to
        // the next.
        eng::PrefStore::SetCurrent(std::make_unique<eng::MemoryPrefStore>());
        BootSkills(c.wonLevel);
        EXPECT_FALSE(Skill(SkillType::ClearOnce).IsUnlock());
        Send::SendMsg(SendType::NextLevel, {});
        ASSERT_EQ(LevelMgr::Instance().GetLevel(), c.wonLevel + 1);
        EXPECT_EQ(Skill(SkillType::ClearOnce).IsUnlock(), c.clearOnce);
        EXPECT_EQ(Skill(SkillType::Refresh).IsUnlock(), c.refresh);
        SkillMgr::Instance().Clear();
        SkillMgr::Instance().Init();
        EXPECT_EQ(Skill(SkillType::Refresh).IsUnlock(), c.refresh) << "the unlock is stored";
        SkillMgr::Instance().Clear();
        GameMgr::Instance().Clear();
        LevelMgr::Instance().Clear();
    }
    managersUp = false;
}

TEST_F(SkillMgrTest, AnUnlockIsForGoodAndAClearedManagerHearsNoMoreWins) {
    BootSkills(1);
    Send::SendMsg(SendType::NextLevel, {});
    ASSERT_TRUE(Skill(SkillType::ClearOnce).IsUnlock());
    // Back below ClearOnce's level of 2 and checked again: the check may only add unlocks, never
    // take one away.
    LevelMgr::Instance().levelInfo->SetCurLevel(1);
    Send::SendMsg(SendType::CheckSkillUnlock, {});
    EXPECT_TRUE(Skill(SkillType::ClearOnce).IsUnlock());

    SkillMgr::Instance().Clear();
    // Level 10 is well past the 4 that Refresh needs, so only the cleared manager's silence can
    // keep it locked. The skill infos can still be read after Clear.
    LevelMgr::Instance().levelInfo->SetCurLevel(10);
    Send::SendMsg(SendType::CheckSkillUnlock, {});
    EXPECT_FALSE(Skill(SkillType::Refresh).IsUnlock());
}

TEST_F(SkillMgrTest, AtZeroUsesATapOnlyAsksForTheAdvertisementWhoseRewardAddsThree) {
    for (SkillType type : {SkillType::ClearOnce, SkillType::Refresh}) {
        SCOPED_TRACE(static_cast<int>(type));
        eng::PrefStore::SetCurrent(std::make_unique<eng::MemoryPrefStore>());
        BootSkills();
        // The arguments are slot, colour and arrows: slot 0 gets colour 3 with 4 arrows. With a
        // crate settled there, having no uses left is the only thing that can stop ClearOnce.
        Send::SendMsg(SendType::SetArcheryColor, {MsgValue(0), MsgValue(3), MsgValue(4)});
        Send::SendMsg(SendType::StartShoot, {MsgValue(0)});  // ClearOnce would be allowed with uses
        Skill(type).SetLeftCount(0);
        adAsks = 0;
        // Emptied after the setup, so that only messages caused by the tap are compared.
        heard.clear();
        tips.clear();

        EXPECT_FALSE(Tap(type));
        EXPECT_EQ(adAsks, 1);
        EXPECT_TRUE(heard.empty()) << heard.front();
        EXPECT_TRUE(tips.empty());
        EXPECT_EQ(Skill(type).LeftCount(), 0);
        Skill(type).UseSkill();  // a caller that skipped the check spends nothing
        EXPECT_EQ(Skill(type).LeftCount(), 0);
        EXPECT_TRUE(heard.empty());

        ASSERT_TRUE(pendingAd);
        pendingAd();  // watched to the end
        EXPECT_EQ(Skill(type).LeftCount(), 3);
        EXPECT_EQ(LocalSave::GetInt(Skill(type).GetKey(SkillInfo::LEFT_COUNT), -1), 3);
        // A single refresh message and no UseSkill: the reward adds uses, and the player has to
        // tap again to spend one.
        EXPECT_EQ(heard, (std::vector<Heard>{{SendType::RefreshSkillUI, {static_cast<int>(type)}}}))
            << "the reward refreshes the button and uses nothing";
        // The crate is still in its slot, so the reward did not fire ClearOnce on the field
        // either.
        EXPECT_TRUE(Slots().infoList[0].inUse);
        SkillMgr::Instance().Clear();
        GameMgr::Instance().Clear();
        LevelMgr::Instance().Clear();
    }
    managersUp = false;
}

TEST_F(SkillMgrTest, AnAdvertisementLeftUnwatchedChangesNothingAndNoAdvertisingGrantsNothing) {
    BootSkills();
    Skill(SkillType::Refresh).SetLeftCount(0);
    EXPECT_FALSE(Tap(SkillType::Refresh));
    // Dropping the callback unused plays the part of an advertisement closed early.
    pendingAd = nullptr;
    EXPECT_EQ(Skill(SkillType::Refresh).LeftCount(), 0);
    EXPECT_TRUE(heard.empty());

    // A build without advertisements never refills: a reward needs a watched advertisement.
    PuzzleHooks::Get().freeSkillAd.Swap(nullptr);
    // With no hook set the tap is still refused and the count stays at 0.
    EXPECT_FALSE(Tap(SkillType::Refresh));
    EXPECT_EQ(Skill(SkillType::Refresh).LeftCount(), 0);
    EXPECT_TRUE(heard.empty());
}

TEST_F(SkillMgrTest, ClearOnceNeedsASlotHoldingASettledCrate) {
    struct Case {
        const char* what;
        bool placeCrate;
        bool arrived;
        bool allowed;
    };
    const Case cases[] = {{"no slot in use", false, false, false},
                          {"the crate is still flying", true, false, false},
                          {"a crate sits in slot 0", true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::PrefStore::SetCurrent(std::make_unique<eng::MemoryPrefStore>());
        BootSkills();
        if (c.placeCrate) Send::SendMsg(SendType::SetArcheryColor, {MsgValue(0), MsgValue(3), MsgValue(4)});
        // Marks the crate as arrived. Until then the slot is in use but its crate counts as
        // flying, which is the second case.
        if (c.arrived) Send::SendMsg(SendType::StartShoot, {MsgValue(0)});
        heard.clear();
        tips.clear();
        adAsks = 0;

        EXPECT_EQ(Skill(SkillType::ClearOnce).CheckUse(), c.allowed);
        // Two uses are left, so a refusal here must come with the tip and never with an
        // advertisement.
        EXPECT_EQ(adAsks, 0);
        EXPECT_EQ(tips, c.allowed ? std::vector<std::string>{} : std::vector<std::string>{"There are currently no box in use"});
        EXPECT_EQ(Skill(SkillType::ClearOnce).LeftCount(), 2) << "checking spends nothing";
        EXPECT_TRUE(heard.empty());
        EXPECT_TRUE(Skill(SkillType::Refresh).CheckUse()) << "Refresh needs no slot";
        SkillMgr::Instance().Clear();
        GameMgr::Instance().Clear();
        LevelMgr::Instance().Clear();
    }
    managersUp = false;
}

TEST_F(SkillMgrTest, AUseSpendsOneRefreshesTheButtonThenFiresTheSkillOnTheField) {
    BootSkills();
    Send::SendMsg(SendType::SetArcheryColor, {MsgValue(1), MsgValue(6), MsgValue(4)});  // slot 1: colour 6, 4 arrows
    Send::SendMsg(SendType::StartShoot, {MsgValue(1)});
    int shuffles = 0;
    // The lambda holds a reference to a local, so it has to be removed again, with the same owner
    // and number, before the test returns.
    GameMgr::Instance().info->refreshBox.Add(this, 1, [&shuffles] { ++shuffles; });

    ASSERT_TRUE(Tap(SkillType::ClearOnce));
    // The order matters: the use is spent and the button refreshed before the skill fires. The
    // last message gives colour, arrows and slot, so slot 1 with colour 6 and 4 arrows reads 6, 4,
    // 1 here, although it was set as 1, 6, 4.
    EXPECT_EQ(heard, (std::vector<Heard>{{SendType::RefreshSkillUI, {CLEAR_ONCE}},
                                         {SendType::UseSkill, {CLEAR_ONCE}},
                                         {SendType::SkillTakeColor, {6, 4, 1}}}));
    EXPECT_FALSE(Slots().infoList[1].inUse) << "the slot was emptied in one volley";
    EXPECT_EQ(Skill(SkillType::ClearOnce).LeftCount(), 1);
    EXPECT_EQ(LocalSave::GetInt("Skill_1_LEFT_COUNT", -1), 1);
    EXPECT_EQ(shuffles, 0);

    heard.clear();
    ASSERT_TRUE(Tap(SkillType::Refresh));
    EXPECT_EQ(heard, (std::vector<Heard>{{SendType::RefreshSkillUI, {REFRESH}}, {SendType::UseSkill, {REFRESH}}}));
    // Still one after both skills were used, so the shuffle belongs to Refresh alone.
    EXPECT_EQ(shuffles, 1);
    EXPECT_EQ(LocalSave::GetInt("Skill_2_LEFT_COUNT", -1), 1);
    GameMgr::Instance().info->refreshBox.Remove(this, 1);

    heard.clear();
    // One use is still left, so it is the emptied slot that refuses the tap and not the count.
    EXPECT_FALSE(Tap(SkillType::ClearOnce)) << "the slot is empty now";
    EXPECT_TRUE(heard.empty());
}

}  // namespace
