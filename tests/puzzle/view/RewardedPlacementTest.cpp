// The slot unlock and the skill refill through the rewarded advertisement: paid only when watched to
// its end, nothing when closed early, and the tip with nothing changed when none is ready.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/windows/ScreenHooks.h"
#include "TempDir.h"
#include "ViewFixture.h"
#include "city/ads/ADHelper.h"
#include "data/save/LocalSave.h"
#include "puzzle/level/LevelMgr.h"
#include "puzzle/play/GameMgr.h"
#include "puzzle/skills/SkillMgr.h"
#include "puzzle/view/GameView.h"
#include "puzzle/view/GameViewMgr.h"
#include "publisher_kit/AdManager.h"
#include "publisher_kit/KitInstall.h"
#include "publisher_kit/services/AdScreen.h"
#include "publisher_kit/services/KitServices.h"
#include "puzzle/PuzzleHooks.h"

namespace {

namespace kit = Quorrel::Bundles::Internal;
namespace svc = Quorrel::Bundles::Internal::kitsvc;

// Runs two placements against three outcomes, with the publisher kit on its local services and the
// game's ad hooks wired to ADHelper. SetUp turns the case's outcome into ad settings, so the fill
// rate decides whether an advertisement ever loads. The test body then boots a level, starts the
// ads, triggers the placement, lets Watch play the outcome, and compares stored state, tips and
// the kit's reward count with what Paid and ExpectedTips derive from the same case.
enum class Outcome { Watched, ClosedEarly, NoAdReady };
enum class Placement { SlotUnlock, SkillRefill };

struct Case {
    const char* name;
    Placement placement;
    Outcome outcome;
};

// Shared by the ad settings and the step counts in Watch, so the two stay in line: 2 s at 60 steps
// a second is 120 steps.
constexpr float REWARDED_SECONDS = 2.f;

class RewardedPlacementTest : public ViewFixture, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        ViewFixture::SetUp();
        kit::ResetPublisherKit();
        svc::KitServices::SetDataDir(scratch.Path());
        svc::LocalServicesSettings s;
        s.ads.initSeconds = 0.1f;
        s.ads.rewarded.loadSeconds = 0.2f;
        // Fill rate 0 or 1 and failure rate 0 leave nothing to chance: the advertisement either
        // loads or never does.
        s.ads.rewarded.fillRate = GetParam().outcome == Outcome::NoAdReady ? 0.f : 1.f;
        s.ads.rewarded.failureRate = 0.f;
        s.ads.rewardedSeconds = REWARDED_SECONDS;
        s.ads.closeAfterSeconds = 0.f;  // the player closes it the moment it may be closed
        svc::KitServices::UseLocal(s);
        ScreenHooks::Get().showTip.Swap([this](std::string_view text) { tips.emplace_back(text); });
        PuzzleHooks::Get().unlockAd.Swap(ADHelper::PlacementFor(AdType::UnlockArea));
        PuzzleHooks::Get().freeSkillAd.Swap(ADHelper::PlacementFor(AdType::FreeSkill));
    }
    void TearDown() override {
        // The tip lambda captures this fixture, which is destroyed after TearDown, so the hook
        // must be emptied here.
        ScreenHooks::Get().showTip.Swap(nullptr);
        PuzzleHooks::Get().unlockAd.Swap(nullptr);
        PuzzleHooks::Get().freeSkillAd.Swap(nullptr);
        SkillMgr::Instance().Clear();
        ViewFixture::TearDown();
        kit::ResetPublisherKit();
    }

    // The kit's ad facade started, and a rewarded advertisement loaded unless none ever fills.
    void StartAds() {
        Quorrel::AdManager::Instance().Init();
        const bool fills = GetParam().outcome != Outcome::NoAdReady;
        // The result is dropped on purpose. Loading needs about 0.1 + 0.2 s, or 18 steps, while
        // the no-ad case runs through all 120; the assertion below judges both.
        StepUntil([] { return Quorrel::AdManager::Instance().IsRewardADReady(); }, 120);
        ASSERT_EQ(Quorrel::AdManager::Instance().IsRewardADReady(), fills);
    }

    // Plays the advertisement out as the case says.
    void Watch() {
        if (GetParam().outcome == Outcome::NoAdReady) {
            Step(30);
            return;
        }
        ASSERT_TRUE(StepUntil([] { return svc::AdScreen::Current() != nullptr; }, 60));
        if (GetParam().outcome == Outcome::ClosedEarly) {
            // Half the running time, 60 of 120 steps, so the close falls clearly before the end.
            Step(static_cast<int>(REWARDED_SECONDS * 60 / 2));
            svc::AdScreen::Current()->Close();
        }
        // 150 steps outlast the whole advertisement. In the early-closed case they also give a
        // late, wrong payment time to show.
        Step(static_cast<int>(REWARDED_SECONDS * 60) + 30);
        EXPECT_EQ(svc::AdScreen::Current(), nullptr);
    }

    std::vector<std::string> ExpectedTips() const {
        return GetParam().outcome == Outcome::NoAdReady ? std::vector<std::string>{"No Ad Ready!"}
                                                        : std::vector<std::string>{};
    }
    bool Paid() const { return GetParam().outcome == Outcome::Watched; }

    TempDir scratch{"ads"};
    std::vector<std::string> tips;
};

TEST_P(RewardedPlacementTest, PaysOnlyForAnAdvertisementWatchedToItsEnd) {
    const Case& c = GetParam();
    StoreLayout(Layout(2, {{Crate(BoxType::Small, 0.f, 0.f, ProductType::Soldier_1)}}));
    Boot();
    StartAds();
    if (c.placement == Placement::SlotUnlock) {
        StartAndWaitReady(2);
        VacanciesInfo& slots = GameMgr::Instance().info->vacanciesInfo;
        View().vacanciesView.Get(4)->TryUnlock();
        Watch();
        // A paid unlock moves the offer along by one: slot 4 opens and slot 5 starts waiting.
        // Unpaid, both keep their states.
        EXPECT_EQ(slots.infoList[4].State, Paid() ? UnlockState::Unlock : UnlockState::WaitUnlock);
        EXPECT_EQ(slots.infoList[5].State, Paid() ? UnlockState::WaitUnlock : UnlockState::Lock);
        EXPECT_EQ(View().vacanciesView.Get(4)->lockGO->activeSelf(), !Paid());
    } else {
        SkillMgr::Instance().Init();
        SkillInfo& skill = *SkillMgr::Instance().GetInfo(SkillType::Refresh);
        skill.SetLeftCount(0);
        // False in all three outcomes, because the check itself only asks for the advertisement;
        // the reward arrives later, during Watch.
        EXPECT_FALSE(skill.CheckUse());
        Watch();
        EXPECT_EQ(skill.LeftCount(), Paid() ? 3 : 0);
        // The default of -1 tells a key that was never written from a stored 0.
        EXPECT_EQ(LocalSave::GetInt(skill.GetKey(SkillInfo::LEFT_COUNT), -1), Paid() ? 3 : 0);
    }
    EXPECT_EQ(tips, ExpectedTips());
    EXPECT_EQ(Quorrel::AdManager::Instance().RewardAdCount(), Paid() ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Placements, RewardedPlacementTest,
    ::testing::Values(Case{"SlotWatched", Placement::SlotUnlock, Outcome::Watched},
                      Case{"SlotClosedEarly", Placement::SlotUnlock, Outcome::ClosedEarly},
                      Case{"SlotNoAd", Placement::SlotUnlock, Outcome::NoAdReady},
                      Case{"SkillWatched", Placement::SkillRefill, Outcome::Watched},
                      Case{"SkillClosedEarly", Placement::SkillRefill, Outcome::ClosedEarly},
                      Case{"SkillNoAd", Placement::SkillRefill, Outcome::NoAdReady}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
