// The sound channels with their per-sound cooldown, and the animation event relay.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FrameFixture.h"
#include "frame/AnimEventMgr.h"
#include "frame/SilentAudioSource.h"
#include "frame/SoundMgr.h"

namespace {

class SoundTest : public frametest::FrameTest {
protected:
    SoundTest() {
        SoundMgr::clipLoader = [](std::string_view path) -> std::shared_ptr<const AudioClipData> {
            if (path == "Sound/missing") return nullptr;
            return std::make_shared<AudioClipData>(AudioClipData{std::string(path), 2.5f, nullptr});
        };
        sound = engine.scene().CreateGameObject("Boot")->AddComponent<SoundMgr>();
        Step();  // the channels appear on the first frame
    }
    ~SoundTest() override { SoundMgr::clipLoader = nullptr; }
    SilentAudioSource& Effects() { return *dynamic_cast<SilentAudioSource*>(sound->soundSource()); }
    SilentAudioSource& Music() { return *dynamic_cast<SilentAudioSource*>(sound->bgSource()); }

    SoundMgr* sound = nullptr;
};

TEST_F(SoundTest, ChannelsAreChildObjectsAndOnlyTheMusicLoops) {
    EXPECT_NE(sound->transform().Find("musicBg"), nullptr);
    EXPECT_NE(sound->transform().Find("soundGo"), nullptr);
    EXPECT_TRUE(Music().Loop());
    EXPECT_FALSE(Effects().Loop());
}

TEST_F(SoundTest, SameSoundWithinTheCooldownPlaysOnceOthersPlay) {
    sound->PlaySound("hit");
    Step(3);  // 0.05 s
    sound->PlaySound("hit");
    sound->PlaySound("coin");
    EXPECT_EQ(Effects().oneShots, 2);
    Step(4);  // past 0.1 s since the first
    sound->PlaySound("hit");
    EXPECT_EQ(Effects().oneShots, 3);
}

TEST_F(SoundTest, MissingClipIsLoggedAndStillStartsTheCooldown) {
    sound->PlaySound("missing");
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Failed Load_Music from Sound/missing"));
    EXPECT_EQ(sound->playRecord.count("missing"), 1u);
    EXPECT_EQ(Effects().oneShots, 0);
}

TEST_F(SoundTest, MusicPlaysFromTheStartAndVolumeCloses) {
    sound->PlayMusic("bgm");
    EXPECT_EQ(Music().plays, 1);
    EXPECT_FLOAT_EQ(sound->GetMusicLength(), 2.5f);
    sound->SetMusicVol(0.8f, true);
    EXPECT_FLOAT_EQ(Music().Volume(), 0.f);
    sound->SetMusicVol(0.8f, false);
    EXPECT_FLOAT_EQ(Music().Volume(), 0.8f);
    sound->SetSoundVo(0.3f, false);
    EXPECT_FLOAT_EQ(Effects().Volume(), 0.3f);
}

class AnimEventTest : public frametest::FrameTest {};

TEST_F(AnimEventTest, ClipEventsReachTheirListsAndBubbleFinishHides) {
    eng::GameObject* go = engine.scene().CreateGameObject("Archer");
    auto* relay = go->AddComponent<AnimEventMgr>();
    std::string heard;
    relay->createArrow.Add(this, 1, [&] { heard += "arrow "; });
    relay->animAtk.Add(this, 2, [&] { heard += "atk "; });
    for (const char* event : {"CreateArrow", "AnimAtk", "DarkDown", "Unknown"}) relay->OnAnimationEvent(event);
    EXPECT_EQ(heard, "arrow atk ");
    relay->createArrow.Remove(this, 1);
    relay->OnAnimationEvent("CreateArrow");
    EXPECT_EQ(heard, "arrow atk ");
    relay->OnAnimationEvent("BubbleFinish");
    EXPECT_FALSE(go->activeSelf());
}

}  // namespace
