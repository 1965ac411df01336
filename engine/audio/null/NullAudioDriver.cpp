/*
 * Turns play requests into entries in a bounded log instead of sound; Count then searches that log
 * by clip name.
 */
#include "engine/audio/null/NullAudioDriver.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace eng {

void NullAudioDriver::Record(const AudioClip& clip, AudioBus bus, bool loop, float pitch) {
    if (played_.size() == RECORD_LIMIT) played_.pop_front();
    played_.push_back(AudioPlay{clip.name(), bus, Time::time(), EffectiveVolume(bus), loop, pitch});
}

void NullAudioDriver::PlayMusic(std::shared_ptr<const AudioClip> clip, bool loop) {
    // Unlike PlaySound, this records even while paused; a null clip only drops the held one.
    music_ = std::move(clip);
    if (music_) Record(*music_, AudioBus::Music, loop, 1.f);
}

void NullAudioDriver::PlaySound(std::shared_ptr<const AudioClip> clip, float pitch) {
    if (clip && !Paused()) Record(*clip, AudioBus::Sound, false, ClampPitch(pitch));
}

int NullAudioDriver::Count(std::string_view clip) const {
    // Starts already pushed out at RECORD_LIMIT are not counted.
    return static_cast<int>(std::count_if(played_.begin(), played_.end(), [&](const AudioPlay& p) { return p.clip == clip; }));
}

}  // namespace eng
