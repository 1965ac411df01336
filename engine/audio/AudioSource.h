// A scene object's voice on one bus: on the music bus its clip replaces the music, on the sound bus
// every play is a one-shot over the others.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDriver.h"
#include "engine/core/Component.h"

namespace eng {

class AudioSource : public Component {
public:
    std::string_view TypeName() const override { return "AudioSource"; }
    void Deserialize(const Json& fields, PrefabContext& ctx) override;

    AudioBus bus = AudioBus::Sound;
    bool loop = false;  // music bus only

    void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
    const AudioClip* clip() const { return clip_.get(); }
    // The clip from its start.
    void Play();
    void PlayOneShot(std::shared_ptr<const AudioClip> clip);
    void Stop();
    // A source speaks for its whole bus: the game keeps one per bus.
    void SetVolume(float volume);
    float volume() const;

private:
    std::shared_ptr<const AudioClip> clip_;
};

void RegisterAudioComponents();

}  // namespace eng
