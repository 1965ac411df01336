/*
 * Plays music and one-shot sounds through two child objects, each with its own channel. Playing
 * and volume calls make sure the channels exist first, so they do not depend on Start having run.
 * Clips are loaded by name on each play, and a missing clip or channel ends the call quietly after
 * the log entry.
 */
#include "frame/SoundMgr.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "frame/SilentAudioSource.h"

void SoundMgr::Awake() { SingletonMonoBehavior::Awake(); }

void SoundMgr::Start() { EnsureChannels(); }

void SoundMgr::EnsureChannels() {
    auto make = [this](const char* name, eng::Ref<eng::GameObject>& go, AudioChannel*& ch, bool loop) {
        if (go) return;
        go = gameObject()->scene()->CreateGameObject(name, &transform());
        // The factory is asked only when a channel object is made, so one plugged in later does
        // not replace existing channels.
        ch = channelFactory ? channelFactory(*go) : go->AddComponent<SilentAudioSource>();
        if (ch) ch->SetLoop(loop);
    };
    make("musicBg", bgGo_, bgSource_, true);
    make("soundGo", soundGo_, soundSource_, false);
}

std::shared_ptr<const AudioClipData> SoundMgr::LoadMusic(std::string_view name) const {
    const std::string path = std::string(MUSIC_FOLDER) + std::string(name);
    std::shared_ptr<const AudioClipData> clip;
    if (clipLoader) {
        clip = clipLoader(path);
    } else if (eng::Resources::Resolve(path, eng::ResourceKind::Audio)) {
        // Length 0 means unknown, and GetMusicLength then returns 0 for this clip.
        clip = std::make_shared<AudioClipData>(AudioClipData{path, 0.f, nullptr});
    }
    if (!clip) eng::Log::Error("Failed Load_Music from " + path);
    return clip;
}

void SoundMgr::PlayMusic(std::string_view _name) {
    EnsureChannels();
    auto clip = LoadMusic(_name);
    AudioChannel* ch = bgSource();
    // Leaving before SetClip keeps the current music playing when the new clip is missing.
    if (!clip || !ch) return;
    ch->SetClip(std::move(clip));
    ch->Play();
}

void SoundMgr::PlaySound(std::string_view _name) {
    const float now = static_cast<float>(eng::Time::time());
    std::string key(_name);
    // With playCD at 0.1, a sound played at 2.00 is dropped at 2.05 and plays again at 2.12. A
    // dropped call does not renew the record, so rapid repeats still get through at intervals.
    if (auto it = playRecord.find(key); it != playRecord.end() && now - it->second < playCD) return;
    // Recorded even when the clip turns out to be missing, so a bad name is not looked up every frame.
    playRecord[key] = now;
    EnsureChannels();
    auto clip = LoadMusic(_name);
    if (AudioChannel* ch = soundSource(); clip && ch) ch->PlayOneShot(std::move(clip));
}

float SoundMgr::GetMusicLength() const {
    AudioChannel* ch = bgSource();
    return ch && ch->Clip() ? ch->Clip()->length : 0.f;
}

void SoundMgr::SetMusicVol(float vol, bool close) {
    EnsureChannels();
    // Closing sets the volume to 0 without keeping vol, so the caller passes it again to reopen.
    if (AudioChannel* ch = bgSource()) ch->SetVolume(close ? 0.f : vol);
}

void SoundMgr::SetSoundVo(float vol, bool close) {
    EnsureChannels();
    if (AudioChannel* ch = soundSource()) ch->SetVolume(close ? 0.f : vol);
}
