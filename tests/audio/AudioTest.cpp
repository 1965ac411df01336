// The engine's audio: clip headers, the cached clip look-up, the null driver's record and the
// fall-back to it when no sound device opens.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "TempResources.h"
#include "WavBytes.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/null/NullAudioDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace {

using audiotest::Bytes;
using audiotest::Put32;
using audiotest::PutTag;
using audiotest::Text;
using audiotest::Wav;

// The first page with a Vorbis identification packet, then a last page whose granule is the length.
Bytes Ogg(std::uint32_t rate, std::uint64_t samples) {
    // Holds headers only and no sound data, which is enough for reading the format but not for
    // decoding.
    Bytes b;
    PutTag(b, "OggS");
    // Version, flags, granule, serial, sequence and checksum take 1 + 1 + 8 + 4 + 4 + 4 = 22
    // bytes. They stay zero, so the reader has to accept a page whose checksum does not match.
    b.insert(b.end(), 22, 0);
    b.push_back(1);   // one segment
    b.push_back(30);  // of 30 bytes
    // The packet's 30 bytes are type 1, the name 6, version 4, channels 1, rate 4 and the
    // remaining 14. Changing any of these means changing the segment size above.
    b.push_back(1);
    b.insert(b.end(), {'v', 'o', 'r', 'b', 'i', 's'});
    Put32(b, 0);
    // Two channels, which the ogg row of the format test expects.
    b.push_back(2);
    Put32(b, rate);
    b.insert(b.end(), 14, 0);
    PutTag(b, "OggS");
    b.push_back(0);
    // Flag 4 marks the last page of the stream.
    b.push_back(4);
    // The granule is a 64-bit little-endian number, so the low half goes first. At 44100 Hz,
    // 441000 samples make 10 seconds.
    Put32(b, static_cast<std::uint32_t>(samples));
    Put32(b, static_cast<std::uint32_t>(samples >> 32));
    // Serial, sequence and checksum take 12 bytes, and the thirteenth says that this page has no
    // segments.
    b.insert(b.end(), 13, 0);
    return b;
}

TEST(AudioFormatTest, HeadersGiveRateChannelsAndLength) {
    struct Case {
        const char* what;
        Bytes bytes;
        bool readable;
        int rate, channels;
        float length;
    };
    Bytes truncated = Wav({});
    // The default clip has 2205 frames of 2 bytes, so losing 1000 bytes loses 500 frames. The
    // header still claims them all; the length must come from the 1705 that are left, about 0.077
    // s.
    truncated.resize(truncated.size() - 1000);
    // Length is frames over rate: 2205 / 22050 = 0.1 s, and 22050 / 44100 = 0.5 s for the stereo
    // row. The 7-byte chunk is padded to 8, so a reader that skips only 7 would miss "fmt ".
    const std::vector<Case> cases = {
        {"mono pcm", Wav({}), true, 22050, 1, 0.1f},
        {"stereo pcm", Wav({.channels = 2, .rate = 44100, .frames = 22050}), true, 44100, 2, 0.5f},
        {"float samples", Wav({.kind = 3}), true, 22050, 1, 0.1f},
        {"odd chunk before fmt", Wav({.oddChunkBefore = 7}), true, 22050, 1, 0.1f},
        {"size larger than the file", Wav({.claimedExtra = 4000}), true, 22050, 1, 0.1f},
        {"cut short", truncated, true, 22050, 1, (2205.f - 500.f) / 22050.f},
        {"compressed wav", Wav({.kind = 2}), false, 0, 0, 0.f},
        {"ogg vorbis", Ogg(44100, 441000), true, 44100, 2, 10.f},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o'}, false, 0, 0, 0.f},
        {"empty", Bytes{}, false, 0, 0, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto f = eng::ReadAudioFormat(c.bytes);
        ASSERT_EQ(f.has_value(), c.readable);
        // Unreadable rows have no format to compare, and f must not be dereferenced for them.
        if (!f) continue;
        EXPECT_EQ(f->sampleRate, c.rate);
        EXPECT_EQ(f->channels, c.channels);
        EXPECT_NEAR(f->length, c.length, 1e-4f);
    }
}

// Starts the null driver for each test and shuts audio down afterwards. The resources and the log
// capture are members, so they exist before the constructor body starts the driver and outlive the
// shutdown.
class AudioTest : public ::testing::Test {
protected:
    AudioTest() { eng::Audio::Start(eng::AudioBackend::Null); }
    ~AudioTest() override { eng::Audio::Shutdown(); }

    // Dereferences the recorder, so use it only while the null driver is the running one.
    eng::NullAudioDriver& Recorder() { return *eng::Audio::Recorder(); }

    TempResources res;
    eng::LogCapture log;
};

TEST_F(AudioTest, ClipsLoadByPathWavFirstAndAreCached) {
    res.Write("Sound/tap.wav", Text(Wav({})));
    res.Write("Sound/tap.ogg", Text(Ogg(44100, 44100)));
    res.Write("Sound/theme.ogg", Text(Ogg(44100, 441000)));

    auto tap = eng::Audio::LoadClip("Sound/tap");
    ASSERT_NE(tap, nullptr);
    EXPECT_EQ(tap->name(), "Sound/tap");
    // The two files differ in length, 0.1 s against 1 s, so the length tells which one was loaded.
    EXPECT_NEAR(tap->length(), 0.1f, 1e-4f);  // the .wav, not the .ogg beside it
    EXPECT_EQ(eng::Audio::LoadClip("Sound/tap"), tap);

    auto theme = eng::Audio::LoadClip("Sound/theme");
    ASSERT_NE(theme, nullptr);
    EXPECT_NEAR(theme->length(), 10.f, 1e-4f);
}

TEST_F(AudioTest, MissingClipIsQuietAndADamagedOneWarns) {
    res.Write("Sound/broken.wav", "not a wave file");
    EXPECT_EQ(eng::Audio::LoadClip("Sound/none"), nullptr);
    EXPECT_EQ(eng::Audio::LoadClip("../Sound/none"), nullptr);
    // Checked before the damaged file is loaded, so that its warning cannot hide one from the
    // missing clips.
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(eng::Audio::LoadClip("Sound/broken"), nullptr);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "broken.wav is not a sound"));
}

TEST_F(AudioTest, NullDriverRecordsClipBusTimeAndVolume) {
    res.Write("Sound/hit.wav", Text(Wav({})));
    res.Write("Sound/bgm.wav", Text(Wav({.frames = 22050})));
    auto hit = eng::Audio::LoadClip("Sound/hit");
    auto bgm = eng::Audio::LoadClip("Sound/bgm");
    eng::AudioDriver& driver = eng::Audio::Driver();

    eng::Engine engine;
    // Moves the clock off zero, so the recorded start time can be told from an unset one.
    engine.Frame(0.5f);
    driver.SetVolume(eng::AudioBus::Sound, 0.25f);
    driver.PlaySound(hit);
    driver.PlaySound(hit);  // one-shots overlap: both are heard
    driver.PlayMusic(bgm, true);
    // Muting between the two music starts shows that a record keeps the volume at its own start: 1
    // for the first, 0 for the second.
    driver.SetMuted(eng::AudioBus::Music, true);
    driver.PlayMusic(bgm, false);
    driver.PlaySound(nullptr);

    const auto& played = Recorder().Played();
    // Five starts were asked for, but the null clip leaves no record.
    ASSERT_EQ(played.size(), 4u);
    EXPECT_EQ(Recorder().Count("Sound/hit"), 2);
    EXPECT_EQ(played[0].bus, eng::AudioBus::Sound);
    EXPECT_DOUBLE_EQ(played[0].time, eng::Time::time());
    EXPECT_GT(played[0].time, 0.0);
    EXPECT_FLOAT_EQ(played[1].volume, 0.25f);
    EXPECT_EQ(played[2].clip, "Sound/bgm");
    EXPECT_EQ(played[2].bus, eng::AudioBus::Music);
    EXPECT_TRUE(played[2].loop);
    EXPECT_FLOAT_EQ(played[2].volume, 1.f);
    EXPECT_FLOAT_EQ(played[3].volume, 0.f);  // muted, yet still the current music
    EXPECT_EQ(Recorder().Music(), bgm.get());
}

TEST_F(AudioTest, TheRecordKeepsTheNewestStarts) {
    res.Write("Sound/a.wav", Text(Wav({})));
    res.Write("Sound/b.wav", Text(Wav({})));
    auto a = eng::Audio::LoadClip("Sound/a");
    // Fills the record to its limit, so the one start of b that follows must push out the oldest a
    // and leave one fewer of them.
    for (std::size_t i = 0; i < eng::NullAudioDriver::RECORD_LIMIT; ++i) eng::Audio::Driver().PlaySound(a);
    eng::Audio::Driver().PlaySound(eng::Audio::LoadClip("Sound/b"));
    EXPECT_EQ(Recorder().Played().size(), eng::NullAudioDriver::RECORD_LIMIT);
    EXPECT_EQ(Recorder().Played().back().clip, "Sound/b");
    EXPECT_EQ(Recorder().Count("Sound/a"), static_cast<int>(eng::NullAudioDriver::RECORD_LIMIT) - 1);
}

TEST_F(AudioTest, MuteKeepsTheVolumeToComeBackToAndVolumesClamp) {
    eng::AudioDriver& driver = eng::Audio::Driver();
    driver.SetVolume(eng::AudioBus::Music, 0.6f);
    driver.SetMuted(eng::AudioBus::Music, true);
    EXPECT_FLOAT_EQ(driver.EffectiveVolume(eng::AudioBus::Music), 0.f);
    EXPECT_FLOAT_EQ(driver.EffectiveVolume(eng::AudioBus::Sound), 1.f);  // the other bus is untouched
    driver.SetMuted(eng::AudioBus::Music, false);
    EXPECT_FLOAT_EQ(driver.EffectiveVolume(eng::AudioBus::Music), 0.6f);
    // Volumes are held to the range 0 to 1, so 3 becomes 1 and -1 becomes 0.
    driver.SetVolume(eng::AudioBus::Sound, 3.f);
    EXPECT_FLOAT_EQ(driver.Volume(eng::AudioBus::Sound), 1.f);
    driver.SetVolume(eng::AudioBus::Sound, -1.f);
    EXPECT_FLOAT_EQ(driver.Volume(eng::AudioBus::Sound), 0.f);
}

TEST_F(AudioTest, SourcesPlayOnTheirBus) {
    res.Write("Sound/bgm.wav", Text(Wav({})));
    res.Write("Sound/coin.wav", Text(Wav({})));
    eng::Engine engine;
    auto* music = engine.scene().CreateGameObject("musicBg")->AddComponent<eng::AudioSource>();
    // Bus and loop are set before Play, as the record of a start is made from their values at that
    // moment.
    music->bus = eng::AudioBus::Music;
    music->loop = true;
    music->SetClip(eng::Audio::LoadClip("Sound/bgm"));
    music->Play();
    music->SetVolume(0.5f);
    auto* sound = engine.scene().CreateGameObject("soundGo")->AddComponent<eng::AudioSource>();
    sound->PlayOneShot(eng::Audio::LoadClip("Sound/coin"));

    ASSERT_EQ(Recorder().Played().size(), 2u);
    EXPECT_TRUE(Recorder().Played()[0].loop);
    EXPECT_EQ(Recorder().Played()[1].bus, eng::AudioBus::Sound);
    // A source's volume set after Play reaches its whole bus. The sound source keeps 1, so the
    // change does not leak to the other bus.
    EXPECT_FLOAT_EQ(eng::Audio::Driver().Volume(eng::AudioBus::Music), 0.5f);
    EXPECT_FLOAT_EQ(sound->volume(), 1.f);
    music->Stop();
    EXPECT_EQ(Recorder().Music(), nullptr);
}

TEST_F(AudioTest, NoSoundDeviceFallsBackToTheNullDriverWithOneLine) {
    // A driver name SDL does not know makes opening the device fail on any machine.
    ::setenv("SDL_AUDIODRIVER", "no-such-device", 1);
    // Replaces the null driver that the fixture started. The variable is set only around this
    // call, so later tests do not inherit the bad name.
    eng::AudioDriver& driver = eng::Audio::Start(eng::AudioBackend::Device);
    ::unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(driver.Name(), "null");
    EXPECT_NE(eng::Audio::Recorder(), nullptr);
    // Exactly one warning, so a machine without sound does not fill the log.
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "audio: no sound device"));
}

TEST_F(AudioTest, DeviceDriverDecodesAndPlaysOnSdlsSilentDevice) {
    res.Write("Sound/bgm.wav", Text(Wav({.frames = 22050})));
    res.Write("Sound/hit.wav", Text(Wav({.channels = 2, .rate = 44100})));
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::AudioDriver& driver = eng::Audio::Start(eng::AudioBackend::Device);
    ::unsetenv("SDL_AUDIODRIVER");
    // On a fall-back to the null driver the rest would pass without decoding anything, so the test
    // stops here.
    ASSERT_EQ(driver.Name(), "sdl");
    driver.PlayMusic(eng::Audio::LoadClip("Sound/bgm"), true);
    for (int i = 0; i < 20; ++i) driver.PlaySound(eng::Audio::LoadClip("Sound/hit"));  // more than the mixer's channels
    driver.SetMuted(eng::AudioBus::Sound, true);
    driver.StopMusic();
    // Running out of mixer channels is normal in play and must not warn.
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Warning), 0);
}

}  // namespace
