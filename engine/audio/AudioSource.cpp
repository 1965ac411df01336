/*
 * Lets an object play a clip through the shared driver, on the bus its fields choose. It keeps no
 * playback state, so volume and stopping act on the bus and not on this source alone.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Prefab.h"

namespace eng {

void AudioSource::Deserialize(const Json& f, PrefabContext&) {
    bus = json::Get<std::string>(f, "bus", std::string("Sound")) == "Music" ? AudioBus::Music : AudioBus::Sound;
    loop = json::Get<bool>(f, "loop", loop);
    if (auto path = json::Get<std::string>(f, "clip", std::string()); !path.empty()) clip_ = Audio::LoadClip(path);
}

void AudioSource::Play() {
    if (!clip_) return;
    if (bus == AudioBus::Music) Audio::Driver().PlayMusic(clip_, loop);
    else Audio::Driver().PlaySound(clip_);
}

// Goes to the sound bus even when this source is set to music.
void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip) {
    if (clip) Audio::Driver().PlaySound(std::move(clip));
}

void AudioSource::Stop() {
    // Stops whatever music is playing, whoever started it; on the sound bus it does nothing, and
    // one-shots play out.
    if (bus == AudioBus::Music) Audio::Driver().StopMusic();
}

void AudioSource::SetVolume(float volume) { Audio::Driver().SetVolume(bus, volume); }

float AudioSource::volume() const { return Audio::Driver().Volume(bus); }

void RegisterAudioComponents() { ComponentRegistry::Register<AudioSource>("AudioSource"); }

}  // namespace eng
