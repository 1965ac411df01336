// What plays sound: a music bus (one clip, from its start, looping or not) and a sound bus (one-shots
// that overlap), each with its own volume and mute.
#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace eng {

enum class AudioBus { Music, Sound };

class AudioDriver {
public:
    virtual ~AudioDriver() = default;

    virtual std::string_view Name() const = 0;
    // Replaces whatever music plays; a null clip only stops it.
    virtual void PlayMusic(std::shared_ptr<const AudioClip> clip, bool loop) = 0;
    virtual void StopMusic() = 0;
    // Pitch 1 is the clip as recorded; the playback rate, clamped to [MIN_PITCH, MAX_PITCH].
    virtual void PlaySound(std::shared_ptr<const AudioClip> clip, float pitch = 1.f) = 0;
    static constexpr float MIN_PITCH = 0.5f;
    static constexpr float MAX_PITCH = 2.f;
    static float ClampPitch(float pitch);

    // 0 to 1; the mute keeps the volume to come back to.
    void SetVolume(AudioBus bus, float volume);
    float Volume(AudioBus bus) const { return volume_[Index(bus)]; }
    void SetMuted(AudioBus bus, bool muted);
    bool Muted(AudioBus bus) const { return muted_[Index(bus)]; }
    // What the bus is heard at now.
    float EffectiveVolume(AudioBus bus) const { return muted_[Index(bus)] ? 0.f : volume_[Index(bus)]; }

    // While the application is in the background: both buses hold where they are and go on from
    // there on the resume; one-shots asked for meanwhile are dropped (they would be heard late).
    void SetPaused(bool paused);
    bool Paused() const { return paused_; }

protected:
    virtual void ApplyVolume(AudioBus bus, float effective) = 0;
    virtual void ApplyPause(bool paused) = 0;
    static std::size_t Index(AudioBus bus) { return bus == AudioBus::Music ? 0 : 1; }

private:
    std::array<float, 2> volume_{1.f, 1.f};
    std::array<bool, 2> muted_{false, false};
    bool paused_ = false;
};

}  // namespace eng
