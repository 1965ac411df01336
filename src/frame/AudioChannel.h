// What the sound manager needs of an audio source; the engine's audio module supplies the real one.
#pragma once

#include <memory>
#include <string>

// A loaded sound: its resource path, length and whatever the audio module keeps for playing it.
struct AudioClipData {
    std::string path;
    float length = 0.f;  // seconds; 0 when the loader does not know
    std::shared_ptr<const void> native;
};

class AudioChannel {
public:
    virtual ~AudioChannel() = default;
    virtual void SetLoop(bool loop) = 0;
    virtual void SetClip(std::shared_ptr<const AudioClipData> clip) = 0;
    virtual const AudioClipData* Clip() const = 0;
    // The current clip from its start.
    virtual void Play() = 0;
    // Plays over whatever the channel is playing.
    virtual void PlayOneShot(std::shared_ptr<const AudioClipData> clip) = 0;
    virtual void SetVolume(float volume) = 0;
    virtual float Volume() const = 0;
};
