// A finger on a shipped button is answered within a tenth of a second in motion, sound and light;
// reduced effects drop the flash ring and keep the rest.
#include <gtest/gtest.h>

#include <string>

#include "ScreenFixture.h"
#include "engine/audio/Audio.h"
#include "engine/audio/null/NullAudioDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "frame/Effects.h"
#include "frame/sound/SoundMgr.h"
#include "frame/sound/Sounds.h"
#include "ui/BaseWindow.h"
#include "ui/TapBurst.h"
#include "ui/UiControlLocator.h"

namespace {

class TapAnswerTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        eng::UiSystem::Install(world->engine(), nullptr, true);
        eng::Audio::Start(eng::AudioBackend::Null);
        SoundMgr::Instance();
        TapBurst::Connect();
    }
    void TearDown() override {
        eng::Button::onAnyClick = nullptr;
        Effects::Choose(false);
        ScreenFixture::TearDown();
    }
    static int Clicks() { return eng::Audio::Recorder()->Count("Sound/" + std::string(Sounds::BUTTON)); }
};

TEST_F(TapAnswerTest, AButtonTapStartsEveryChannelWithinATenthOfASecond) {
    struct Case {
        bool reduced;
        bool ring;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.reduced ? "effects reduced" : "full effects");
        Effects::Choose(c.reduced);
        WindowMgr::Instance().OpenWindow("QuitWindow");
        Step(1.f);  // past the opening animation and the last tap's burst
        BaseWindow* quit = WindowMgr::Instance().GetWindow("QuitWindow");
        ASSERT_TRUE(quit && quit->hasOpen);
        const eng::Transform* button = quit->transform().Find("Root/BG/btnClose");
        ASSERT_TRUE(button);
        const auto at = UiControlCentre("QuitWindow", "Root/BG/btnClose");
        ASSERT_TRUE(at);
        const eng::Vec3 rest = button->localScale();
        const int clicks = Clicks();
        ASSERT_EQ(TapBurst::Instance().LiveBursts(), 0);

        // Press, hold for a frame, release: the answer must be under way by six frames after the press.
        bool moved = false, heard = false, sparks = false, ring = false;
        const eng::TouchPhase phases[] = {eng::TouchPhase::Began, eng::TouchPhase::Stationary, eng::TouchPhase::Ended};
        for (int frame = 0; frame < 6; ++frame) {
            if (frame < 3) eng::Input::QueuePointer(0, at->x, at->y, phases[frame]);
            Step(1.f / 60.f);
            moved = moved || button->localScale().x < rest.x - 0.01f;
            heard = heard || Clicks() > clicks;
            sparks = sparks || TapBurst::Instance().LiveBursts() > 0;
            ring = ring || TapBurst::Instance().LiveRings() > 0;
        }
        EXPECT_TRUE(moved);
        EXPECT_TRUE(heard);
        EXPECT_TRUE(sparks);
        EXPECT_EQ(ring, c.ring);
        EXPECT_FALSE(quit->hasOpen) << "the tap still did its job";
        Step(1.f);
        EXPECT_EQ(TapBurst::Instance().LiveBursts(), 0) << "the burst ends and goes back to the pool";
        EXPECT_FLOAT_EQ(button->localScale().x, rest.x);
    }
}

TEST_F(TapAnswerTest, ManyQuickTapsReuseThePoolAndTakeTheButtonsColour) {
    auto* go = eng::CreateGameObject("btnRed");
    auto* red = go->AddComponent<eng::Button>();
    for (int i = 0; i < TapBurst::BURSTS * 2; ++i) TapBurst::AnswerClick(*red, eng::PointerEventData{0, {100.f, 100.f}, {}});
    EXPECT_EQ(TapBurst::Instance().LiveBursts(), TapBurst::BURSTS) << "a full pool recycles its oldest";

    // A button without a colour of its own, or a white one, gets the gold burst; a coloured one its own.
    const eng::Vec4 gold = TapBurst::ColourOf(*red);
    auto* image = go->AddComponent<eng::UiImage>();
    image->color = eng::Vec4(1.f);
    EXPECT_EQ(TapBurst::ColourOf(*red), gold);
    image->color = eng::Vec4(0.9f, 0.2f, 0.2f, 1.f);
    EXPECT_EQ(TapBurst::ColourOf(*red), image->color);
}

}  // namespace
