// The process's audio driver and the clip look-up. Starting a driver never fails: without a sound
// device the null driver takes over, with one line in the log.
#pragma once

#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDriver.h"

namespace eng {

class NullAudioDriver;

enum class AudioBackend { Null, Device };

class Audio {
public:
    // The driver sounds go to: the null one until another is started.
    static AudioDriver& Driver();
    // The current driver when it is the null one (headless runs, tests), else none.
    static NullAudioDriver* Recorder();
    static AudioDriver& Start(AudioBackend backend);
    // Closes the device, if any; a fresh null driver follows.
    static void Shutdown();

    // By resource path without extension (.wav, then .ogg); cached with the other resources. Quiet
    // when missing: callers log their own message.
    static std::shared_ptr<const AudioClip> LoadClip(std::string_view path);
};

}  // namespace eng
