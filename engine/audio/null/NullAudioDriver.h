// A driver with no device: headless runs, tests and machines without sound keep a record of what
// would have been heard instead.
#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "engine/audio/AudioDriver.h"

namespace eng {

struct AudioPlay {
    std::string clip;  // resource path
    AudioBus bus = AudioBus::Sound;
    double time = 0.0;    // game seconds
    float volume = 1.f;   // the bus's effective volume when it started
    bool loop = false;
    float pitch = 1.f;    // playback rate, after clamping
};

class NullAudioDriver final : public AudioDriver {
public:
    // The newest starts kept; a long headless run forgets the oldest rather than grow for ever.
    static constexpr std::size_t RECORD_LIMIT = 1u << 12;

    std::string_view Name() const override { return "null"; }
    void PlayMusic(std::shared_ptr<const AudioClip> clip, bool loop) override;
    void StopMusic() override { music_.reset(); }
    void PlaySound(std::shared_ptr<const AudioClip> clip, float pitch = 1.f) override;

    const std::deque<AudioPlay>& Played() const { return played_; }
    // How often a clip started, by resource path.
    int Count(std::string_view clip) const;
    void ClearRecord() { played_.clear(); }
    const AudioClip* Music() const { return music_.get(); }

protected:
    void ApplyVolume(AudioBus, float) override {}
    void ApplyPause(bool) override {}

private:
    void Record(const AudioClip& clip, AudioBus bus, bool loop, float pitch);

    std::deque<AudioPlay> played_;
    std::shared_ptr<const AudioClip> music_;
};

}  // namespace eng
