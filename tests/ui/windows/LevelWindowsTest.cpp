// The windows around a level over the booted level managers: the battle window's counter, flash and win
// effect, the skill buttons, the continue window's buttons, the win window and the main window.
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "battle/feel/Streak.h"
#include "data/save/LocalSave.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Vibration.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "frame/Effects.h"
#include "frame/FrameHooks.h"
#include "frame/boot/BattleMgr.h"
#include "frame/bus/Send.h"
#include "puzzle/level/LevelMgr.h"
#include "puzzle/play/GameMgr.h"
#include "puzzle/skills/SkillMgr.h"
#include "puzzle/windows/BattleWindow.h"
#include "puzzle/windows/ContinueWindow.h"
#include "puzzle/windows/WinWindow.h"
#include "ui/windows/MainWindow.h"
#include "ui/windows/QuitWindow.h"
#include "ui/windows/QvMsgTipWindow.h"
#include "ui/windows/ScreenHooks.h"
#include "ui/windows/SettingWindow.h"

namespace {

using Names = std::vector<std::string>;

// Boots the level managers once per test, then works the screens from outside: a test opens a
// window, fires a button's onClick or a message by hand, and reads back the controls, the recorded
// messages and the hooks it swapped in.
class LevelWindowsTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        BootLevel();
        // Reading the record also empties it, so the boot's own messages are dropped here and
        // later comparisons with an exact list see only what the test caused.
        Sent();
    }
    // The number is set before InitAll so that the level data is built for it. Tests call this
    // before opening a window, whose level text is checked right after it opens.
    void SetLevel(int level) {
        LevelInfo& info = *LevelMgr::Instance().levelInfo;
        info.SetCurLevel(level);
        info.InitAll();
    }
    // The instance outlives closing: several tests keep this reference, close the window, open it
    // again and go on reading through it.
    template <class W>
    W& OpenWin() {
        WindowMgr::Instance().OpenWindow<W>();
        return *W::Instance();
    }
    // The ads the screens asked for; each is paid (or not) by the test.
    void RecordAds(bool pay) {
        // A paid ad calls onSuccess inside the request, so the reward is there when the button's
        // Invoke returns. Calling RecordAds again replaces the hook and its pay flag but keeps the
        // placements already listed.
        ScreenHooks::Get().rewardedAd.Swap([this, pay](std::string_view placement, std::function<void()> onSuccess) {
            ads.emplace_back(placement);
            if (pay) onSuccess();
        });
    }
    // A missing text yields a value no test expects, so the comparison fails with a readable
    // message instead of a crash.
    static std::string TextOf(const eng::Text* t) { return t ? t->text() : "<none>"; }
    // Looks at the object's own flag, not its parents', and counts a null object as not shown.
    static bool Shown(const eng::GameObject* go) { return go && go->activeSelf(); }
    // Placement names in the order asked. Nothing clears the list within a test; each test starts
    // with a new fixture and so an empty one.
    std::vector<std::string> ads;
};

TEST_F(LevelWindowsTest, BattleWindowShowsLevelAndCounterAndHidesHomeOnTheFirstLevel) {
    for (const int level : {1, 2}) {
        SetLevel(level);
        // The window must be closed first, so that the second pass really opens it again for level
        // 2 instead of keeping what it showed for level 1.
        WindowMgr::Instance().CloseWindow<BattleWindow>();
        BattleWindow& w = OpenWin<BattleWindow>();
        EXPECT_EQ(TextOf(w.txtLevel), "Level " + std::to_string(level));
        EXPECT_EQ(TextOf(w.txtCount), std::to_string(LevelMgr::Instance().levelInfo->TotalLockCount));
        EXPECT_EQ(Shown(w.btnClose->gameObject()), level != 1);
        EXPECT_FALSE(Shown(w.winFX));
        EXPECT_FALSE(Shown(w.maskGO));
    }
    LevelMgr::Instance().MinusProduct(5);
    // No frame is stepped after MinusProduct, so the counter has to follow the level data within
    // that call.
    EXPECT_EQ(TextOf(BattleWindow::Instance()->txtCount), std::to_string(LevelMgr::Instance().levelInfo->TotalLockCount));
    BattleWindow::Instance()->btnClose->onClick.Invoke();
    EXPECT_TRUE(IsOpen("QuitWindow"));
}

TEST_F(LevelWindowsTest, TheDamageFlashRunsAtMostOncePerFifthOfASecond) {
    BattleWindow& w = OpenWin<BattleWindow>();
    float peak = 0.f;
    auto watch = [&](float seconds) {
        // Goes frame by frame because one long step would miss the peak between its ends. The
        // small margin absorbs rounding: 0.05 s gives 3 frames and 0.2 s gives 12, never one more.
        for (float t = 0.f; t < seconds - 1e-4f; t += 1.f / 60.f) {
            Step(1.f / 60.f);
            peak = std::max(peak, w.hitUI->color.a);
        }
    };
    Send::SendMsg(SendType::ShowDamage, {});
    watch(0.05f);
    // Keeps a handle to the running tween. A restarted flash would have another core, so equal
    // cores after the second hit prove that the first one simply ran on.
    const eng::Tween first = w.hitTweener;
    Send::SendMsg(SendType::ShowDamage, {});
    EXPECT_EQ(w.hitTweener.Core(), first.Core()) << "a hit during the flash is ignored";
    // With the 0.05 s before it this makes 0.25 s, past the fifth of a second, so the flash must
    // have faded fully and released its tween.
    watch(0.2f);
    // The tolerance allows for the highest point falling between two sampled frames.
    EXPECT_NEAR(peak, BattleWindow::HIT_ALPHA, 0.05f);
    EXPECT_FLOAT_EQ(w.hitUI->color.a, 0.f);
    EXPECT_FALSE(w.hitTweener.IsActive());
    Send::SendMsg(SendType::ShowDamage, {});
    EXPECT_TRUE(w.hitTweener.IsActive()) << "the next hit flashes again";
}

TEST_F(LevelWindowsTest, ACastleHitFlashesAndBuzzesOnlyAsThePlayersSwitchesAllow) {
    struct Case {
        const char* what;
        bool reduced;    // "Shake & flash" off
        bool vibration;  // the vibration switch
        bool flashes;
        int buzzes;      // two hits at once, a third a moment later
    };
    // The first two hits come without a frame between them and buzz once; the third, 0.3 s later,
    // buzzes again, hence 2. The two switches are independent: with only the flash off there are
    // still 2 buzzes, with only vibration off the flash remains.
    const Case cases[] = {
        {"both on", false, true, true, 2},
        {"shake and flash off", true, true, false, 2},
        {"vibration off", false, false, true, 0},
        {"both off", true, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a newly opened window and half a second for the old one to go, so no
        // flash carries over into the next peak.
        WindowMgr::Instance().CloseWindow<BattleWindow>();
        Step(0.5f);
        BattleWindow& w = OpenWin<BattleWindow>();
        Effects::Choose(c.reduced);
        ScreenHooks::Get().SetSwitch(PlayerSwitch::Vibration, c.vibration);
        int buzzes = 0;
        // The driver counts into a local of this loop pass, so it has to be removed before the
        // pass ends.
        eng::Vibration::SetDriver([&buzzes](float strength, int ms) {
            EXPECT_GT(strength, 0.f);
            EXPECT_GT(ms, 0);
            ++buzzes;
        });
        float peak = 0.f;
        auto hit = [&] { Send::SendMsg(SendType::ShowDamage, {}); };
        auto watch = [&](float seconds) {
            for (float t = 0.f; t < seconds - 1e-4f; t += 1.f / 60.f) {
                Step(1.f / 60.f);
                peak = std::max(peak, w.hitUI->color.a);
            }
        };
        hit();
        hit();
        watch(0.3f);
        hit();
        watch(0.3f);
        EXPECT_EQ(peak > 0.5f, c.flashes) << peak;
        EXPECT_EQ(buzzes, c.buzzes);
        eng::Vibration::SetDriver(nullptr);
    }
    // The effects choice is global and the last case leaves it reduced; later tests expect full
    // effects.
    Effects::Choose(false);
}

TEST_F(LevelWindowsTest, TheLastArrowBringsConfettiAndTheInputMask) {
    BattleWindow& w = OpenWin<BattleWindow>();
    // Opened by the home button just before: leaving a won level is no longer offered.
    OpenWin<QuitWindow>();
    // Raised by hand in place of playing the level out. The effect and the mask must appear in the
    // same call, while the quit window gets 0.3 s to close.
    LevelInfo::onLastArrow.Invoke();
    EXPECT_TRUE(Shown(w.winFX));
    EXPECT_TRUE(Shown(w.maskGO));
    Step(0.3f);
    EXPECT_EQ(Open(), (Names{"BattleWindow"}));
    WindowMgr::Instance().CloseWindow<BattleWindow>();
    Step(0.3f);
    OpenWin<BattleWindow>();
    EXPECT_FALSE(Shown(w.winFX)) << "a new play starts without them";
}

TEST_F(LevelWindowsTest, SkillButtonsShowUsesLocksAndTheAdvertisementForAnEmptySkill) {
    BattleWindow& w = OpenWin<BattleWindow>();
    ASSERT_EQ(w.skillPanel->viewList.size(), SkillMgr::Instance().infoList.size());
    // The first view belongs to ClearOnce, the skill named in the refresh messages below.
    SkillView& clear = *w.skillPanel->viewList[0];
    EXPECT_EQ(TextOf(clear.txtCount), "2");
    EXPECT_TRUE(Shown(clear.lockGO)) << "locked on a fresh install";
    EXPECT_EQ(TextOf(clear.txtLockLevel), "Level " + std::to_string(clear.Info()->refSkill.UnlockLevel));
    clear.btnLock->onClick.Invoke();
    EXPECT_EQ(TextOf(QvMsgTipWindow::Instance()->txtTitle), SkillMgr::TIP_NOT_UNLOCKED);

    clear.Info()->SetIsUnlock(true);
    // Changing the skill's info is followed by this message, which is what the view redraws on;
    // the same pair is used for the count below.
    Send::SendMsg(SendType::RefreshSkillUI, {MsgValue(SkillType::ClearOnce)});
    EXPECT_FALSE(Shown(clear.lockGO));
    EXPECT_TRUE(Shown(clear.tipGO));
    clear.btnUse->onClick.Invoke();
    EXPECT_EQ(TextOf(QvMsgTipWindow::Instance()->txtTitle), SkillMgr::TIP_NO_BOX_IN_USE);
    EXPECT_EQ(clear.Info()->LeftCount(), 2) << "nothing spent without a box in a slot";

    clear.Info()->SetLeftCount(0);
    Send::SendMsg(SendType::RefreshSkillUI, {MsgValue(SkillType::ClearOnce)});
    EXPECT_TRUE(Shown(clear.adGO));
    EXPECT_FALSE(Shown(clear.txtCount->gameObject()));
    RecordAds(true);
    // With no uses left the same button asks for an ad instead of using the skill. The hook pays
    // at once, so the count goes from 0 to 3 within this call.
    clear.btnUse->onClick.Invoke();
    EXPECT_EQ(ads, (Names{"FreeSkill"}));
    EXPECT_EQ(TextOf(clear.txtCount), "3");
    EXPECT_FALSE(Shown(clear.adGO));
    EXPECT_EQ(SentCount(SendType::UseSkill), 0) << "the reward does not use the skill";
}

TEST_F(LevelWindowsTest, ContinueWindowRevivesOnlyAfterAWatchedAdvertisementAndReplaysBehindTheTransition) {
    GameMgr::onCastleFallen.Invoke();
    ASSERT_TRUE(IsOpen("ContinueWindow"));
    ContinueWindow& w = *ContinueWindow::Instance();
    // The ad is asked for but its success callback never runs, so no message goes out and the
    // window has to stay for another try.
    RecordAds(false);
    w.btnRevive->onClick.Invoke();
    EXPECT_EQ(ads, (Names{"Revive"}));
    EXPECT_EQ(Sent(), Names{});
    EXPECT_TRUE(IsOpen("ContinueWindow"));

    RecordAds(true);
    w.btnRevive->onClick.Invoke();
    EXPECT_EQ(Sent(), (Names{"Revive"}));
    EXPECT_FALSE(IsOpen("ContinueWindow"));

    // The revival closed the window; a second fall opens it again, and w still refers to it.
    GameMgr::onCastleFallen.Invoke();
    Step(0.3f);
    w.btnReplay->onClick.Invoke();
    EXPECT_TRUE(IsOpen("WorldMaskWindow"));
    // The restart is not sent by the press itself but while the transition runs, so frames are
    // stepped until it appears, for at most a second.
    EXPECT_TRUE(StepUntil([this] { return SentCount(SendType::RestartLevel) > 0; }, 1.f));
    EXPECT_FALSE(IsOpen("ContinueWindow"));
}

TEST_F(LevelWindowsTest, WinWindowAdvancesTheLevelOnOpeningAndPaysTheRewardOnceOrTwice) {
    struct Case {
        const char* button;
        bool paid;
        double diamonds;
    };
    // With a reward of 40, next pays 40 and a watched ad pays double, 80. An ad that was not
    // watched pays 0 and leaves the 40 held and the window open.
    const Case cases[] = {{"next", true, 40}, {"ad", true, 80}, {"ad", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        SetLevel(10);
        // Clears what the previous case left open; the transition is closed by its own name as
        // well.
        WindowMgr::Instance().CloseGroupWindow(1);
        WindowMgr::Instance().CloseWindow("WorldMaskWindow");
        Step(0.5f);
        double paid = 0;
        ScreenHooks::Get().successReward.Swap([] { return 40.0; });
        ScreenHooks::Get().addDiamonds.Swap([&paid](double d) { paid += d; });
        RecordAds(c.paid);
        // Drops whatever the preparation sent, so the list checked after the win holds NextLevel
        // alone.
        Sent();

        LevelInfo::onWinCountdownEnd.Invoke();
        ASSERT_TRUE(IsOpen("WinWindow"));
        WinWindow& w = *WinWindow::Instance();
        EXPECT_EQ(Sent(), (Names{"NextLevel"}));
        EXPECT_EQ(LevelMgr::Instance().GetLevel(), 11) << "stored before any button";
        EXPECT_EQ(TextOf(w.txtReward), "40");
        // Read before any frame has run, so these are the starting values of the opening
        // animation; 0.3 s later both must have reached their ends.
        EXPECT_FLOAT_EQ(w.bg->localScale().x, 0.f);
        EXPECT_FLOAT_EQ(w.backRect->rect()->anchoredPosition.x, WinWindow::CITY_FROM_X);
        Step(0.3f);
        EXPECT_FLOAT_EQ(w.bg->localScale().x, 1.f);
        EXPECT_NEAR(w.backRect->rect()->anchoredPosition.x, WinWindow::CITY_TO_X, 1e-3);

        EXPECT_DOUBLE_EQ(LocalSave::GetDouble(WinWindow::UNPAID_KEY), 40) << "held until a button pays it";
        (std::string(c.button) == "next" ? w.btnNext : w.btnAD)->onClick.Invoke();
        EXPECT_DOUBLE_EQ(paid, c.diamonds);
        EXPECT_DOUBLE_EQ(LocalSave::GetDouble(WinWindow::UNPAID_KEY), c.paid ? 0 : 40);
        EXPECT_EQ(IsOpen("WorldMaskWindow"), c.paid);
        if (c.paid) {
            EXPECT_TRUE(StepUntil([this] { return SentCount(SendType::SetNewLevel) > 0; }, 1.f));
            EXPECT_FALSE(IsOpen("WinWindow"));
        }
    }
}

TEST_F(LevelWindowsTest, AWinRewardLeftOnItsWindowIsPaidOnceAtTheNextStart) {
    struct Case {
        const char* stored;  // what the last run left held; null: nothing
        double paid;
    };
    // Values are stored as text so that damaged ones can be tried too: only a positive, finite
    // number is paid, and the rest count as nothing owed.
    const Case cases[] = {{nullptr, 0}, {"40", 40}, {"0", 0}, {"-5", 0}, {"nan", 0}, {"inf", 0}, {"twenty", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "none");
        // A new empty store for each case, so the null row really finds no key.
        eng::PrefStore::SetCurrent(std::make_unique<eng::MemoryPrefStore>());
        if (c.stored) LocalSave::SetString(WinWindow::UNPAID_KEY, c.stored);
        double paid = 0;
        ScreenHooks::Get().addDiamonds.Swap([&paid](double d) { paid += d; });
        WinWindow::PayUnpaidReward();
        // The second call stands for another start: the first has cleared the key, so "40" pays 40
        // in total and not 80.
        WinWindow::PayUnpaidReward();
        EXPECT_DOUBLE_EQ(paid, c.paid);
        EXPECT_EQ(LocalSave::GetDouble(WinWindow::UNPAID_KEY, 0), 0);
    }
}

TEST_F(LevelWindowsTest, TheFirstTutorialsWinShowsAHintWhereTheNextButtonsStand) {
    for (const bool firstTutorial : {true, false}) {
        SCOPED_TRACE(firstTutorial ? "first tutorial" : "later win");
        // The hook answers with a step for the tutorial that is running and nullopt for the
        // others; the window picks hint or buttons from it on opening.
        DataHooks::Get().guideStep.Swap([firstTutorial](GuideType type) -> std::optional<GuideState> {
            if (firstTutorial && type == GuideType::NormalGuide) return GuideState::Normal_WaitFinish;
            return std::nullopt;
        });
        WinWindow& w = OpenWin<WinWindow>();
        EXPECT_EQ(Shown(w.hintGO), firstTutorial);
        EXPECT_EQ(Shown(w.btnNext->gameObject()), !firstTutorial);
        EXPECT_EQ(Shown(w.btnAD->gameObject()), !firstTutorial);
        WindowMgr::Instance().CloseWindow<WinWindow>();
        Step(0.5f);
    }
    DataHooks::Get().guideStep.Swap(nullptr);
}

TEST_F(LevelWindowsTest, WhileTheBuildTutorialWaitsForTheCityOnlyTheCityButtonWorks) {
    ScreenHooks& hooks = ScreenHooks::Get();
    DataHooks::Get().guideStep.Swap([](GuideType type) -> std::optional<GuideState> {
        if (type == GuideType::BuildGuide) return GuideState::Build_ClickToBuild;
        return std::nullopt;
    });
    double paid = 0;
    hooks.successReward.Swap([] { return 25.0; });
    hooks.addDiamonds.Swap([&paid](double d) { paid += d; });
    RecordAds(true);

    WinWindow& w = OpenWin<WinWindow>();
    Send::SendMsg(SendType::SetGuide, {MsgValue(GuideType::BuildGuide), MsgValue(GuideState::Build_ClickToBuild)});
    EXPECT_TRUE(Shown(w.tipGO));
    // Discards the SetGuide message sent above, so that only the city button's own message is
    // compared later.
    Sent();
    w.btnNext->onClick.Invoke();
    w.btnAD->onClick.Invoke();
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(ads.empty());
    EXPECT_FALSE(IsOpen("WorldMaskWindow"));

    // The city button pays the plain reward, 25, without an ad, and moves the tutorial on, which
    // also takes the tip away.
    w.btnBack->onClick.Invoke();
    EXPECT_EQ(paid, 25);
    EXPECT_EQ(Sent(), (Names{"NextGuide 1"}));
    EXPECT_FALSE(Shown(w.tipGO));
    // The later request wins: the city, with the next level prepared.
    EXPECT_TRUE(StepUntil([this] { return SentCount(SendType::BattleToCastle) > 0; }, 1.f));
    // SetNewLevel is what the next button's transition ends with; its absence shows that the
    // player went to the city and not into the level.
    EXPECT_EQ(SentCount(SendType::SetNewLevel), 0);
    EXPECT_EQ(BattleMgr::Instance().state, BattleState::Build);
}

TEST_F(LevelWindowsTest, MainWindowStartsTheLevelOrGoesToTheCityAndShowsTheCurrentLevel) {
    SetLevel(4);
    MainWindow& w = OpenWin<MainWindow>();
    EXPECT_EQ(TextOf(w.txtLevel), "LEVEL 4");
    EXPECT_FALSE(Shown(w.castleTip));
    EXPECT_FALSE(Shown(w.tipGO));

    DataHooks::Get().guideStep.Swap([](GuideType type) -> std::optional<GuideState> {
        if (type == GuideType::BuildGuide) return GuideState::Build_ClickToBuild;
        return std::nullopt;
    });
    ScreenHooks::Get().cityCanTip.Swap([] { return true; });
    // The level text and both tips are checked on a fresh opening, so the window is closed before
    // the level changes.
    WindowMgr::Instance().CloseWindow<MainWindow>();
    Step(0.5f);
    SetLevel(5);
    OpenWin<MainWindow>();
    EXPECT_EQ(TextOf(w.txtLevel), "LEVEL 5");
    EXPECT_TRUE(Shown(w.castleTip));
    EXPECT_TRUE(Shown(w.tipGO));
    w.btnStart->onClick.Invoke();
    EXPECT_FALSE(IsOpen("WorldMaskWindow")) << "the tutorial wants the city button";

    w.btnCastle->onClick.Invoke();
    // The record was last emptied in SetUp, so this exact list also shows that the refused start
    // button sent nothing. The order of the three messages counts.
    EXPECT_EQ(Sent(), (Names{"NextGuide 1", "EnterCastle", "CameraToIdle"}));
    EXPECT_EQ(BattleMgr::Instance().state, BattleState::Build);
    EXPECT_FALSE(IsOpen("MainWindow"));

    DataHooks::Get().guideStep.Swap(nullptr);
    OpenWin<MainWindow>().btnStart->onClick.Invoke();
    EXPECT_TRUE(IsOpen("WorldMaskWindow"));
}

}  // namespace

namespace {

TEST_F(LevelWindowsTest, TheBattleWindowAnnouncesAStreakBrieflyAndTheWinWindowThrowsConfetti) {
    BattleWindow& w = OpenWin<BattleWindow>();
    ASSERT_NE(w.txtStreak, nullptr);
    EXPECT_FALSE(Shown(w.txtStreak->gameObject()));
    // The streak event is raised directly with a count of 4, so no fight is needed to reach it.
    Streak::Instance().onStreak.Invoke(4);
    EXPECT_TRUE(Shown(w.txtStreak->gameObject()));
    EXPECT_EQ(TextOf(w.txtStreak), "x4");
    Step(0.5f);
    EXPECT_TRUE(Shown(w.txtStreak->gameObject()));
    Step(1.f);  // past the pop and the second it stays
    EXPECT_FALSE(Shown(w.txtStreak->gameObject()));

    WinWindow& win = OpenWin<WinWindow>();
    EXPECT_TRUE(Shown(win.winFX));
}

TEST_F(LevelWindowsTest, TheSettingsOpenFromTheMainScreenAndEachSwitchTurnsItsOwnThingOffAndOn) {
    // The effects switch goes to the settings' store and is read back from there.
    FrameHooks& frame = FrameHooks::Get();
    // Both hooks are shared beyond this test, so the old ones are kept and put back below. The
    // replacements refer to the local vector and must not outlive it.
    const auto readBefore = frame.effectsReduced.Get();
    const auto storeBefore = frame.storeEffectsReduced.Get();
    std::vector<bool> stored;
    frame.storeEffectsReduced.Swap([&stored](bool reduced) { stored.push_back(reduced); });
    // The last stored value is the current one and an empty list means full effects: one press
    // gives {true} and reads reduced, a second gives {true, false} and reads full.
    frame.effectsReduced.Swap([&stored] { return !stored.empty() && stored.back(); });
    MainWindow& main = OpenWin<MainWindow>();
    ASSERT_NE(main.btnSetting, nullptr);
    main.btnSetting->onClick.Invoke();
    ASSERT_TRUE(IsOpen("SettingWindow"));
    SettingWindow& w = *SettingWindow::Instance();
    ASSERT_NE(w.btnEffects, nullptr);
    // The label is the reverse of the stored flag: ON means that effects are not reduced.
    EXPECT_EQ(TextOf(w.txtEffects), "ON");
    w.btnEffects->onClick.Invoke();
    EXPECT_TRUE(Effects::Reduced());
    EXPECT_EQ(TextOf(w.txtEffects), "OFF");
    w.btnEffects->onClick.Invoke();
    EXPECT_EQ(stored, (std::vector<bool>{true, false}));
    EXPECT_EQ(TextOf(w.txtEffects), "ON");
    frame.effectsReduced.Swap(readBefore);
    frame.storeEffectsReduced.Swap(storeBefore);

    // The other three flip their own switch only, and show it in word and colour.
    auto face = [](const eng::Button* b) { return b->gameObject()->GetComponent<eng::UiImage>()->color; };
    for (const PlayerSwitch which : {PlayerSwitch::Sound, PlayerSwitch::Music, PlayerSwitch::Vibration}) {
        SCOPED_TRACE(static_cast<int>(which));
        // Buttons and texts are both indexed by the enum's value, so the order of PlayerSwitch has
        // to match the order in the window.
        eng::Button* b = w.btnSwitch[static_cast<std::size_t>(which)];
        eng::Text* t = w.txtSwitch[static_cast<std::size_t>(which)];
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(TextOf(t), "ON");
        b->onClick.Invoke();
        EXPECT_FALSE(ScreenHooks::Get().SwitchOn(which));
        EXPECT_EQ(TextOf(t), "OFF");
        EXPECT_EQ(face(b), SettingWindow::OFF_COLOUR);
        for (const PlayerSwitch other : {PlayerSwitch::Sound, PlayerSwitch::Music, PlayerSwitch::Vibration}) {
            if (other != which) {
                EXPECT_TRUE(ScreenHooks::Get().SwitchOn(other));
            }
        }
        EXPECT_FALSE(Effects::Reduced());
        // The second press also restores the switch, so the next pass again finds all three on.
        b->onClick.Invoke();
        EXPECT_EQ(TextOf(t), "ON");
        EXPECT_EQ(face(b), SettingWindow::ON_COLOUR);
    }

    ASSERT_NE(w.btnClose, nullptr);
    w.btnClose->onClick.Invoke();
    Step(0.5f);
    EXPECT_FALSE(IsOpen("SettingWindow"));
    EXPECT_TRUE(IsOpen("MainWindow")) << "the dialog closes alone";
}

}  // namespace
