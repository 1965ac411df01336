// The game's wiring of its sounds: the stored music and sound switches at start and on change, the
// settings window's switches reaching the store, and every button's click.
#include <gtest/gtest.h>

#include <string>

#include "LevelWorld.h"
#include "city/economy/SettingsMgr.h"
#include "engine/audio/Audio.h"
#include "engine/audio/null/NullAudioDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "frame/boot/BootTable.h"
#include "frame/sound/SoundMgr.h"
#include "frame/sound/Sounds.h"
#include "game/BootWiring.h"
#include "ui/windows/ScreenHooks.h"

namespace {

// Runs the SettingsMgr boot step on the null audio backend and reads the outcome from the driver's
// state and the recorder's list of plays. The stored switches live in the SettingsMgr singleton,
// so a test writes the value it needs before BootSettings(), the step that carries it to the
// audio. The two switch tests go through both stored values in one process; managers and listeners
// outlive a pass, which is why each ends by counting the listeners.
class SoundWiringTest : public ::testing::Test {
protected:
    float MusicVolume() const { return eng::Audio::Driver().EffectiveVolume(eng::AudioBus::Music); }
    // Takes the first play on the music bus, so the volume checked is the one the track started
    // with and not one corrected a moment later. Null when no music was played, hence the
    // ASSERT_NE before its use.
    const eng::AudioPlay* MusicStart() const {
        for (const eng::AudioPlay& p : eng::Audio::Recorder()->Played())
            if (p.bus == eng::AudioBus::Music) return &p;
        return nullptr;
    }
    // WireBoot only fills the table; indexing it by step then runs this single step without the
    // rest of the boot.
    void BootSettings() {
        WireBoot(boot);
        boot[BootStep::SettingsMgr]();
    }

    LevelWorld world{5};
    BootTable boot;
};

TEST_F(SoundWiringTest, TheStoredMusicSwitchHoldsFromTheFirstNoteAndFollowsTheSettings) {
    const float on = SoundMgr::MUSIC_VOLUME;
    for (const bool stored : {true, false}) {
        SCOPED_TRACE(stored);
        // Restarted in each pass so that MusicStart() finds this pass's track and not the one
        // recorded before.
        eng::Audio::Start(eng::AudioBackend::Null);
        SettingsMgr::Instance().SetOpenMusic(stored);
        BootSettings();
        const eng::AudioPlay* music = MusicStart();
        ASSERT_NE(music, nullptr);
        EXPECT_EQ(music->clip, "Sound/" + std::string(Sounds::MUSIC));
        EXPECT_TRUE(music->loop);
        EXPECT_FLOAT_EQ(music->volume, stored ? on : 0.f);
        EXPECT_GT(SoundMgr::Instance().GetMusicLength(), 9.9f);

        // Flipping there and back covers both directions in each pass, whichever value was stored
        // at boot.
        SettingsMgr::Instance().SetOpenMusic(!stored);
        EXPECT_FLOAT_EQ(MusicVolume(), stored ? 0.f : on);
        SettingsMgr::Instance().SetOpenMusic(stored);
        EXPECT_FLOAT_EQ(MusicVolume(), stored ? on : 0.f);
    }
    // Booting twice in a process does not make the switch call the channel twice over.
    EXPECT_EQ(SettingsMgr::Instance().onMusicChange.Count(), 1u);
}

TEST_F(SoundWiringTest, TheStoredSoundSwitchMutesTheSoundsAloneFromTheStartAndOnAFlip) {
    auto muted = [] { return eng::Audio::Driver().Muted(eng::AudioBus::Sound); };
    for (const bool stored : {true, false}) {
        SCOPED_TRACE(stored);
        eng::Audio::Start(eng::AudioBackend::Null);
        SettingsMgr::Instance().SetOpenSound(stored);
        BootSettings();
        EXPECT_EQ(muted(), !stored);
        EXPECT_FALSE(eng::Audio::Driver().Muted(eng::AudioBus::Music)) << "the music has its own switch";
        // The settings window flips it through the screens' hooks.
        ScreenHooks::Get().SetSwitch(PlayerSwitch::Sound, !stored);
        // Mute is the inverse of the switch: with stored true the switch is now off, so muted()
        // must be true, which equals stored.
        EXPECT_EQ(muted(), stored);
        EXPECT_EQ(SettingsMgr::Instance().OpenSound(), !stored);
    }
    // Pairs each switch with its getter, so a value set through the hooks is read back both from
    // the store and through the hooks.
    struct Case {
        PlayerSwitch which;
        bool (SettingsMgr::*stored)() const;
    } cases[] = {{PlayerSwitch::Music, &SettingsMgr::OpenMusic}, {PlayerSwitch::Vibration, &SettingsMgr::OpenVirate}};
    for (const Case& c : cases) {
        for (const bool on : {false, true}) {
            ScreenHooks::Get().SetSwitch(c.which, on);
            EXPECT_EQ((SettingsMgr::Instance().*c.stored)(), on);
            EXPECT_EQ(ScreenHooks::Get().SwitchOn(c.which), on);
        }
    }
    EXPECT_EQ(SettingsMgr::Instance().onSoundChange.Count(), 1u) << "one listener however many boots";
}

TEST_F(SoundWiringTest, EveryButtonClickIsHeardOnlyWhenItCounts) {
    BootSettings();
    auto* button = world.engine().scene().CreateGameObject("btnStart")->AddComponent<eng::Button>();
    int clicks = 0;
    button->onClick.AddListener([&clicks] { ++clicks; });
    const std::string clip = "Sound/" + std::string(Sounds::BUTTON);

    button->OnPointerClick({});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(eng::Audio::Recorder()->Count(clip), 1);
    // The click sound must follow accepted clicks, not pointer events: the count stays at 1 from
    // the first click.
    button->interactable = false;
    button->OnPointerClick({});
    EXPECT_EQ(eng::Audio::Recorder()->Count(clip), 1);
}

}  // namespace
