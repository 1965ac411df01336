// The advertisement panel: while it shows, game time stands still, the music is ducked and no tap
// reaches the screens below; its close button shows once the ad may be closed, and everything comes
// back as it was when the ad goes, however it goes.
#include <gtest/gtest.h>

#include <optional>

#include "ScreenFixture.h"
#include "frame/timers/HitStop.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "ui/UiControlLocator.h"
#include "ui/windows/AdWindow.h"

namespace {

constexpr float MUSIC = 0.8f;

class AdPanelTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        eng::UiSystem::Install(world->engine(), nullptr, true);
        eng::Audio::Start(eng::AudioBackend::Null);
        eng::Audio::Driver().SetVolume(eng::AudioBus::Music, MUSIC);
        eng::Time::SetTimeScale(1.f);
    }
    void TearDown() override {
        WindowMgr::Instance().CloseWindow<AdWindow>();
        eng::Time::SetTimeScale(1.f);
        ScreenFixture::TearDown();
    }

    // An ad the test runs: its countdown, whether it may be closed, whether it is still there.
    struct FakeAd {
        float left = 5.f;
        bool closable = false;
        bool open = true;
        int closes = 0;
    };
    void ShowAd() {
        AdWindow::Ad ad;
        ad.kind = AdWindow::Kind::Rewarded;
        ad.seconds = 5.f;
        ad.remaining = [this] { return fake.left; };
        ad.canClose = [this] { return fake.closable; };
        ad.isOpen = [this] { return fake.open; };
        ad.close = [this] {
            ++fake.closes;
            fake.open = false;
        };
        AdWindow::Show(std::move(ad));
    }
    // Press and release at a control's centre, as a finger does.
    void Tap(const char* window, const char* control) {
        const std::optional<eng::Vec2> at = UiControlCentre(window, control);
        ASSERT_TRUE(at) << control;
        eng::Input::QueuePointer(0, at->x, at->y, eng::TouchPhase::Began);
        Step(1.f / 60.f);
        eng::Input::QueuePointer(0, at->x, at->y, eng::TouchPhase::Ended);
        Step(5.f / 60.f);
    }
    static bool Shows(const char* path) {
        eng::Transform* t = AdWindow::Instance()->transform().Find(path);
        return t && t->gameObject()->activeInHierarchy();
    }
    static float Music() { return eng::Audio::Driver().Volume(eng::AudioBus::Music); }

    FakeAd fake;
};

TEST_F(AdPanelTest, WhileItShowsTheGameStandsStillTheMusicIsDuckedAndTapsGoNowhere) {
    WindowMgr::Instance().OpenWindow("QuitWindow");
    Step(0.5f);
    ShowAd();
    Step(0.5f);
    ASSERT_TRUE(AdWindow::Showing());
    EXPECT_EQ(eng::Time::timeScale(), 0.f);
    EXPECT_FLOAT_EQ(Music(), MUSIC * AdWindow::MUSIC_DUCK);
    const double frozenAt = eng::Time::time();
    Step(1.f);
    EXPECT_EQ(eng::Time::time(), frozenAt) << "game time ran under the ad";

    // The dialog's own close button lies under the panel.
    Tap("QuitWindow", "Root/BG/btnClose");
    EXPECT_TRUE(IsOpen("QuitWindow")) << "a tap went through the ad";

    // The countdown, and no way out until the ad allows it.
    fake.left = 2.3f;
    Step(0.1f);
    EXPECT_FALSE(Shows("Root/Top/btnClose"));
    EXPECT_EQ(AdWindow::Instance()->txtTimer->text(), "Reward in 3");
    fake.left = 0.f;
    fake.closable = true;
    Step(0.1f);
    ASSERT_TRUE(Shows("Root/Top/btnClose"));
    EXPECT_FALSE(Shows("Root/Top/Timer"));

    Tap("AdWindow", "Root/Top/btnClose");
    EXPECT_EQ(fake.closes, 1);
    Step(0.5f);
    EXPECT_FALSE(AdWindow::Showing());
    EXPECT_TRUE(IsOpen("QuitWindow"));
    EXPECT_EQ(eng::Time::timeScale(), 1.f);
    EXPECT_FLOAT_EQ(Music(), MUSIC);
    EXPECT_GT(eng::Time::time(), frozenAt) << "game time comes back with the ad gone";
}

TEST_F(AdPanelTest, TheGameComesBackAsItWasHoweverTheAdEnds) {
    struct Case {
        const char* what;
        bool hitStopFirst;     // a boss's short freeze was under way when the ad opened
        bool scaleSetMeanwhile;  // the game shown again after a focus change, in the middle of the ad
    } cases[] = {
        {"a plain ad", false, false},
        {"over a hit's freeze", true, false},
        {"the game shown again meanwhile", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fake = FakeAd{};
        eng::Time::SetTimeScale(1.f);
        if (c.hitStopFirst) HitStop::Instance().Begin(0.3f);
        ShowAd();
        Step(0.1f);
        if (c.scaleSetMeanwhile) eng::Time::SetTimeScale(1.f);
        Step(0.5f);
        EXPECT_EQ(eng::Time::timeScale(), 0.f) << "the ad holds the game still to its end";
        EXPECT_FALSE(HitStop::Instance().Active());
        // The ad ends by itself: the panel goes with it.
        fake.open = false;
        Step(0.5f);
        EXPECT_FALSE(AdWindow::Showing());
        EXPECT_EQ(eng::Time::timeScale(), 1.f);
        EXPECT_FLOAT_EQ(Music(), MUSIC);
        EXPECT_EQ(fake.closes, 0);
    }
}

}  // namespace
