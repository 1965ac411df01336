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

}  // namespace eng
