/*
 * Plays music by swapping the clip on one looping source, and effects as overlapping one-shots on
 * a second. PlaySound only picks a pitch and passes on to PlayPitched, which holds the cooldown.
 * Playing or setting a volume goes through EnsureChannels first, and a clip that LoadMusic cannot
 * find is logged and leaves the sources as they were.
 */
#include "frame/sound/SoundMgr.h"

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

void SoundMgr::Awake() { SingletonMonoBehavior::Awake(); }

void SoundMgr::Start() { EnsureChannels(); }

void SoundMgr::OnApplicationFocus(bool focused) { eng::Audio::Driver().SetPaused(!focused); }

// Made on first use as well as on the first frame: a sound may be asked for in the frame the
// manager appears.
void SoundMgr::EnsureChannels() {
    auto make = [this](const char* name, eng::Ref<eng::AudioSource>& source, eng::AudioBus bus, bool loop,
                       float volume) {
        // A channel that already exists keeps its current volume; only a new one takes the
        // starting value.
        if (source) return;
        eng::GameObject* go = gameObject()->scene()->CreateGameObject(name, &transform());
        eng::AudioSource* s = go->AddComponent<eng::AudioSource>();
        s->bus = bus;
        s->loop = loop;
        s->SetVolume(volume);
        source = s;
    };
    make("musicBg", bgSource_, eng::AudioBus::Music, true, musicVol_);
    make("soundGo", soundSource_, eng::AudioBus::Sound, false, SOUND_VOLUME);
}

std::shared_ptr<const eng::AudioClip> SoundMgr::LoadMusic(std::string_view name) const {
    const std::string path = std::string(MUSIC_FOLDER) + std::string(name);
    auto clip = eng::Audio::LoadClip(path);
    if (!clip) eng::Log::Error("Failed Load_Music from " + path);
    return clip;
}

void SoundMgr::PlayMusic(std::string_view _name) {
    EnsureChannels();
    auto clip = LoadMusic(_name);
    eng::AudioSource* source = bgSource();
    if (!clip || !source) return;
    source->SetClip(std::move(clip));
    source->Play();
}

void SoundMgr::PlaySound(std::string_view _name) {
    pitchSeed_ = pitchSeed_ * 1664525u + 1013904223u;
    // The low bits of such a generator repeat in short cycles, so higher ones are used. A
    // remainder of 0 to 10 becomes a step of -5 to 5: 8 gives 3, a pitch of 1.06.
    const int step = static_cast<int>((pitchSeed_ >> 16) % (2 * PITCH_STEPS + 1)) - PITCH_STEPS;
    PlayPitched(_name, 1.f + PITCH_VARIATION * static_cast<float>(step) / PITCH_STEPS);
}

void SoundMgr::PlayPitched(std::string_view _name, float pitch) {
    const float now = static_cast<float>(eng::Time::time());
    std::string key(_name);
    // A dropped request leaves the record alone, so steady calls still sound once playCD has
    // passed. The key is the name, whatever the pitch.
    if (auto it = playRecord.find(key); it != playRecord.end() && now - it->second < playCD) return;
    // Recorded even when the clip turns out to be missing, so a bad name is not looked up every frame.
    playRecord[key] = now;
    EnsureChannels();
    auto clip = LoadMusic(_name);
    if (eng::AudioSource* source = soundSource(); clip && source) source->PlayOneShot(std::move(clip), pitch);
}

float SoundMgr::GetMusicLength() const {
    eng::AudioSource* source = bgSource();
    return source && source->clip() ? source->clip()->length() : 0.f;
}

void SoundMgr::SetMusicVol(float vol, bool close) {
    EnsureChannels();
    // Kept even when close mutes the source, because ApplyMusicSwitch passes it back in to restore
    // the level.
    musicVol_ = vol;
    if (eng::AudioSource* source = bgSource()) source->SetVolume(close ? 0.f : vol);
}

void SoundMgr::SetSoundVo(float vol, bool close) {
    EnsureChannels();
    if (eng::AudioSource* source = soundSource()) source->SetVolume(close ? 0.f : vol);
}
