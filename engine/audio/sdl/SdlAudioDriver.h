// The sound device through SDL_mixer: music loops on a mixer channel of its own, so it joins
// sample-exact; one-shots share the other channels.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioDriver.h"

struct Mix_Chunk;

namespace eng {

class SdlAudioDriver final : public AudioDriver {
public:
    // None, with the reason in `error`, when there is no device to open.
    static std::unique_ptr<SdlAudioDriver> Open(std::string& error);
    ~SdlAudioDriver() override;
    SdlAudioDriver(const SdlAudioDriver&) = delete;
    SdlAudioDriver& operator=(const SdlAudioDriver&) = delete;

    std::string_view Name() const override { return "sdl"; }
    void PlayMusic(std::shared_ptr<const AudioClip> clip, bool loop) override;
    void StopMusic() override;
    void PlaySound(std::shared_ptr<const AudioClip> clip, float pitch = 1.f) override;
    // Pitches are rounded to steps of this size, so each clip is resampled a few times at most.
    static constexpr float PITCH_STEP = 0.02f;
    static constexpr std::size_t PITCHED_LIMIT = 96;

protected:
    void ApplyVolume(AudioBus bus, float effective) override;
    void ApplyPause(bool paused) override;

private:
    SdlAudioDriver() = default;
    // Decoded once per clip, into the device's format.
    Mix_Chunk* Chunk(const std::shared_ptr<const AudioClip>& clip);
    // The decoded chunk resampled to a pitch step, made on first use.
    Mix_Chunk* PitchedChunk(const std::shared_ptr<const AudioClip>& clip, int step);

    struct ChunkFree {
        void operator()(Mix_Chunk* chunk) const;
    };
    struct Decoded {
        std::shared_ptr<const AudioClip> clip;  // keeps the key's address from being reused
        std::unique_ptr<Mix_Chunk, ChunkFree> chunk;
    };
    std::unordered_map<const AudioClip*, Decoded> chunks_;
    std::map<std::pair<const AudioClip*, int>, Decoded> pitched_;
    int channels_ = 0;
};

}  // namespace eng
