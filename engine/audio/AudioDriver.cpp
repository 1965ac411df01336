#include "engine/audio/AudioDriver.h"

#include <algorithm>

namespace eng {

void AudioDriver::SetVolume(AudioBus bus, float volume) {
    volume_[Index(bus)] = std::clamp(volume, 0.f, 1.f);
    ApplyVolume(bus, EffectiveVolume(bus));
}

void AudioDriver::SetMuted(AudioBus bus, bool muted) {
    muted_[Index(bus)] = muted;
    ApplyVolume(bus, EffectiveVolume(bus));
}

void AudioDriver::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    ApplyPause(paused);
}

float AudioDriver::ClampPitch(float pitch) {
    // A NaN from a bad caller plays the clip as it is.
    return pitch == pitch ? std::clamp(pitch, MIN_PITCH, MAX_PITCH) : 1.f;
}

}  // namespace eng
