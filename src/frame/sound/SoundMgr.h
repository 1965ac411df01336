// The game's two audio channels, looping music and one-shot sounds, with a cooldown per sound.
#pragma once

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

    void PlayMusic(std::string_view _name);
    void PlaySound(std::string_view _name);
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
};
