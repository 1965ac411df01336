/*
 * Owns the one driver that all sound goes through and swaps it on request. Start replaces the
 * driver object, so a reference taken from Driver() earlier dangles afterwards and should be
 * fetched anew.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/null/NullAudioDriver.h"
#include "engine/audio/sdl/SdlAudioDriver.h"
#include "engine/core/Log.h"

namespace eng {
namespace {
std::unique_ptr<AudioDriver>& Slot() {
    // Built on first use, so Driver() has something to return before any Start.
    static std::unique_ptr<AudioDriver> driver = std::make_unique<NullAudioDriver>();
    return driver;
}
}  // namespace

AudioDriver& Audio::Driver() { return *Slot(); }

NullAudioDriver* Audio::Recorder() { return dynamic_cast<NullAudioDriver*>(Slot().get()); }

AudioDriver& Audio::Start(AudioBackend backend) {
    // The slot stays empty until an assignment below, so Driver() must not be called while the
    // device opens.
    Slot().reset();  // a device that is open is closed before another opens
    if (backend == AudioBackend::Device) {
        std::string error;
        if (auto device = SdlAudioDriver::Open(error)) {
            Slot() = std::move(device);
            return *Slot();
        }
        Log::Warning("audio: no sound device (" + error + "); playing silently");
    }
    Slot() = std::make_unique<NullAudioDriver>();
    return *Slot();
}

void Audio::Shutdown() { Start(AudioBackend::Null); }

std::shared_ptr<const AudioClip> Audio::LoadClip(std::string_view path) {
    return Resources::Load<AudioClip>(path, ResourceKind::Audio);
}

}  // namespace eng
