// The game's two audio channels, looping music and one-shot sounds, with a cooldown per sound.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "frame/SingletonMonoBehavior.h"

class SoundMgr : public SingletonMonoBehavior<SoundMgr> {
public:
    static constexpr std::string_view CLASS_NAME = "SoundMgr";
    static constexpr std::string_view MUSIC_FOLDER = "Sound/";
    // Where the channels start: the music sits under the effects, and a battle's many overlapping
    // one-shots keep clear of full scale.
    static constexpr float MUSIC_VOLUME = 0.5f;
    static constexpr float SOUND_VOLUME = 0.6f;

    void Awake() override;
    void Start() override;
    // Nothing is heard while the game is in the background; it goes on where it was on return.
    void OnApplicationFocus(bool focused) override;

    void PlayMusic(std::string_view _name);
    // Each play a little higher or lower (within PITCH_VARIATION), so a sound heard many times in a
    // row does not drone.
    void PlaySound(std::string_view _name);
    // At exactly this pitch: sounds whose pitch carries meaning (a rising streak).
    void PlayPitched(std::string_view _name, float pitch);
    static constexpr float PITCH_VARIATION = 0.1f;
    static constexpr int PITCH_STEPS = 5;  // each side of 1, so the device resamples a clip few times
    float GetMusicLength() const;
    void SetMusicVol(float vol, bool close);
    void SetSoundVo(float vol, bool close);
    // The player's music switch: off silences the music, on brings back the last volume set.
    void ApplyMusicSwitch(bool open) { SetMusicVol(musicVol_, !open); }

    eng::AudioSource* bgSource() const { return bgSource_.Get(); }
    eng::AudioSource* soundSource() const { return soundSource_.Get(); }

    std::unordered_map<std::string, float> playRecord;  // game time of each sound's last play
    float playCD = 0.1f;

private:
    // "Sound/" + name, logging a miss.
    std::shared_ptr<const eng::AudioClip> LoadMusic(std::string_view name) const;
    void EnsureChannels();

    eng::Ref<eng::AudioSource> bgSource_, soundSource_;
    float musicVol_ = MUSIC_VOLUME;
    // Its own sequence: varying a sound must not move the game's random draws.
    std::uint32_t pitchSeed_ = 0x2545F491u;
};
