// The sound channels with their per-sound cooldown, and the animation event relay.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>
#include <string>

#include "WavBytes.h"
#include "TempResources.h"
#include "FrameFixture.h"
#include "engine/audio/Audio.h"
#include "engine/audio/null/NullAudioDriver.h"
#include "frame/sound/AnimEventMgr.h"
#include "frame/sound/SoundMgr.h"

namespace {

// Uses the null audio driver, which records each play request, so tests can ask what would have
// been heard and with which pitch, volume and bus.
class SoundTest : public frametest::FrameTest {
protected:
    SoundTest() {
        // The audio system is started before the manager is created and gets its first frame.
        eng::Audio::Start(eng::AudioBackend::Null);
        res.Write("Sound/hit.wav", audiotest::Text(audiotest::Wav({})));
        res.Write("Sound/coin.wav", audiotest::Text(audiotest::Wav({})));
        // 55125 frames lasting 2.5 s means 22050 frames a second, the rate the generated files use
        // when none is given.
        res.Write("Sound/bgm.wav", audiotest::Text(audiotest::Wav({.frames = 55125})));  // 2.5 s
        sound = engine.scene().CreateGameObject("Boot")->AddComponent<SoundMgr>();
        Step();  // the channels appear on the first frame
    }
    ~SoundTest() override { eng::Audio::Shutdown(); }
    eng::NullAudioDriver& Heard() { return *eng::Audio::Recorder(); }
    // Reads the driver's result rather than a value stored in the manager, so muting and switching
    // off count as well.
    float MusicVolume() { return eng::Audio::Driver().EffectiveVolume(eng::AudioBus::Music); }

    TempResources res;
    SoundMgr* sound = nullptr;
};

TEST_F(SoundTest, ChannelsAreChildObjectsAndOnlyTheMusicLoops) {
    EXPECT_NE(sound->transform().Find("musicBg"), nullptr);
    EXPECT_NE(sound->transform().Find("soundGo"), nullptr);
    EXPECT_TRUE(sound->bgSource()->loop);
    EXPECT_EQ(sound->bgSource()->bus, eng::AudioBus::Music);
    EXPECT_EQ(sound->soundSource()->bus, eng::AudioBus::Sound);
}

// Three steps are 0.05 s, so one step is 1/60 s. The cooldown is kept per sound name, so coin
// plays while hit is held back.
TEST_F(SoundTest, SameSoundWithinTheCooldownPlaysOnceOthersPlay) {
    sound->PlaySound("hit");
    Step(3);  // 0.05 s
    sound->PlaySound("hit");
    sound->PlaySound("coin");
    EXPECT_EQ(Heard().Count("Sound/hit"), 1);
    EXPECT_EQ(Heard().Count("Sound/coin"), 1);
    Step(4);  // past 0.1 s since the first
    // Seven steps, about 0.117 s, have passed since the first hit but only about 0.067 s since the
    // refused one. That it plays shows that a refused request does not restart the cooldown.
    sound->PlaySound("hit");
    EXPECT_EQ(Heard().Count("Sound/hit"), 2);
}

TEST_F(SoundTest, RepeatedSoundsVaryAboutTenPerCentAndPitchedOnesKeepTheirPitch) {
    std::vector<float> pitches;
    for (int i = 0; i < 30; ++i) {
        sound->PlaySound("hit");
        // 7/60 s is more than 0.1 s, so none of the thirty requests is dropped and thirty pitches
        // are recorded.
        Step(7);  // past the cooldown
    }
    for (const eng::AudioPlay& p : Heard().Played()) pitches.push_back(p.pitch);
    ASSERT_EQ(pitches.size(), 30u);
    const auto [lo, hi] = std::minmax_element(pitches.begin(), pitches.end());
    // The small margin allows for float rounding at the ends of the range.
    EXPECT_GE(*lo, 1.f - SoundMgr::PITCH_VARIATION - 1e-5f);
    EXPECT_LE(*hi, 1.f + SoundMgr::PITCH_VARIATION + 1e-5f);
    // Pitches on one side of 1 can differ by at most PITCH_VARIATION, so a wider spread needs
    // values both above and below 1.
    EXPECT_GT(*hi - *lo, SoundMgr::PITCH_VARIATION);  // really varied, both ways
    sound->PlayPitched("coin", 1.3f);
    EXPECT_FLOAT_EQ(Heard().Played().back().pitch, 1.3f);
}

TEST_F(SoundTest, MissingClipIsLoggedAndStillStartsTheCooldown) {
    sound->PlaySound("missing");
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Failed Load_Music from Sound/missing"));
    // The time is noted under the name even though no clip was found, so a missing sound asked for
    // repeatedly does not log on every call.
    EXPECT_EQ(sound->playRecord.count("missing"), 1u);
    sound->PlayMusic("missing");
    // The second error comes from PlayMusic, which is not held back by the cooldown the failed
    // sound has just started.
    EXPECT_EQ(log.Count("Failed Load_Music from Sound/missing"), 2);
    EXPECT_TRUE(Heard().Played().empty());
}

TEST_F(SoundTest, MusicLoopsFromTheStartAndVolumeCloses) {
    sound->PlayMusic("bgm");
    ASSERT_EQ(Heard().Played().size(), 1u);
    EXPECT_EQ(Heard().Played()[0].bus, eng::AudioBus::Music);
    EXPECT_TRUE(Heard().Played()[0].loop);
    EXPECT_FLOAT_EQ(sound->GetMusicLength(), 2.5f);
    // The second argument closes the channel: the effective volume is 0 whatever number comes with
    // it.
    sound->SetMusicVol(0.8f, true);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.f);
    sound->SetMusicVol(0.8f, false);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.8f);
    sound->SetSoundVo(0.3f, false);
    EXPECT_FLOAT_EQ(eng::Audio::Driver().EffectiveVolume(eng::AudioBus::Sound), 0.3f);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.8f);  // each channel has its own
}

TEST_F(SoundTest, MusicSwitchSilencesAndRestoresTheLastVolume) {
    sound->SetMusicVol(0.6f, false);
    // Switching off keeps the 0.6 aside. Switching on takes no volume, so the value checked at the
    // end must be the remembered one.
    sound->ApplyMusicSwitch(false);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.f);
    sound->PlayMusic("bgm");
    EXPECT_FLOAT_EQ(Heard().Played().back().volume, 0.f);  // starts silent while switched off
    sound->ApplyMusicSwitch(true);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.6f);
}

TEST_F(SoundTest, NothingIsHeardWhileTheWindowHasLostFocusAndAllGoesOnOnReturn) {
    // Losing focus pauses the driver as a whole and leaves the channel volumes alone, so there is
    // nothing to restore on return.
    engine.InjectFocus(false);
    EXPECT_TRUE(eng::Audio::Driver().Paused());
    sound->PlaySound("hit");
    EXPECT_EQ(Heard().Count("Sound/hit"), 0) << "a sound asked for in the background is dropped";
    engine.InjectFocus(true);
    EXPECT_FALSE(eng::Audio::Driver().Paused());
    // The dropped request has still started the cooldown for hit; without this wait the next one
    // would be refused for that reason.
    Step(7);  // past the cooldown the dropped one started
    sound->PlaySound("hit");
    EXPECT_EQ(Heard().Count("Sound/hit"), 1);
    EXPECT_FLOAT_EQ(MusicVolume(), SoundMgr::MUSIC_VOLUME) << "the volumes are untouched";
}

// The relay needs only a scene, so these tests do without the audio set-up.
class AnimEventTest : public frametest::FrameTest {};

TEST_F(AnimEventTest, ClipEventsReachTheirListsAndBubbleFinishHides) {
    eng::GameObject* go = engine.scene().CreateGameObject("Archer");
    auto* relay = go->AddComponent<AnimEventMgr>();
    std::string heard;
    // Each handler is kept under an owner and a number, and the same pair removes it later.
    relay->createArrow.Add(this, 1, [&] { heard += "arrow "; });
    relay->animAtk.Add(this, 2, [&] { heard += "atk "; });
    // Nothing listens to DarkDown here and Unknown is no event of the relay; both must pass
    // without effect, so only two words are heard.
    for (const char* event : {"CreateArrow", "AnimAtk", "DarkDown", "Unknown"}) relay->OnAnimationEvent(event);
    EXPECT_EQ(heard, "arrow atk ");
    relay->createArrow.Remove(this, 1);
    relay->OnAnimationEvent("CreateArrow");
    EXPECT_EQ(heard, "arrow atk ");
    // This event needs no subscriber: the relay switches off its own object.
    relay->OnAnimationEvent("BubbleFinish");
    EXPECT_FALSE(go->activeSelf());
}

}  // namespace
