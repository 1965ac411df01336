// The game's two audio channels, looping music and one-shot sounds, with a cooldown per sound.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Object.h"
#include "frame/AudioChannel.h"
#include "frame/SingletonMonoBehavior.h"

class SoundMgr : public SingletonMonoBehavior<SoundMgr> {
public:
    static constexpr std::string_view CLASS_NAME = "SoundMgr";
    static constexpr std::string_view MUSIC_FOLDER = "Sound/";

    // The audio module plugs in here; until then channels are silent and clips are found by file.
    // Adds an audio source to the object and returns it.
    static inline std::function<AudioChannel*(eng::GameObject&)> channelFactory;
    // Loads a clip by resource path, quietly; null when missing.
    static inline std::function<std::shared_ptr<const AudioClipData>(std::string_view)> clipLoader;

    void Awake() override;
    void Start() override;

    void PlayMusic(std::string_view _name);
    void PlaySound(std::string_view _name);
    float GetMusicLength() const;
    void SetMusicVol(float vol, bool close);
    void SetSoundVo(float vol, bool close);

    AudioChannel* bgSource() const { return Channel(bgGo_, bgSource_); }
    AudioChannel* soundSource() const { return Channel(soundGo_, soundSource_); }

    std::unordered_map<std::string, float> playRecord;  // game time of each sound's last play
    float playCD = 0.1f;

private:
    static AudioChannel* Channel(const eng::Ref<eng::GameObject>& go, AudioChannel* ch) { return go ? ch : nullptr; }
    // "Sound/" + name, logging a miss.
    std::shared_ptr<const AudioClipData> LoadMusic(std::string_view name) const;
    void EnsureChannels();

    eng::Ref<eng::GameObject> bgGo_, soundGo_;
    AudioChannel* bgSource_ = nullptr;
    AudioChannel* soundSource_ = nullptr;
};
