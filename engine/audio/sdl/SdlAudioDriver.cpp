#include "engine/audio/sdl/SdlAudioDriver.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace eng {
namespace {
constexpr int MUSIC_CHANNEL = 0;
constexpr int MIXER_CHANNELS = 16;
constexpr int OUTPUT_RATE = 44100;
constexpr int BUFFER_FRAMES = 1024;  // about 23 ms: short enough that a tap is heard with it

int MixVolume(float v) { return static_cast<int>(std::lround(v * MIX_MAX_VOLUME)); }
}  // namespace

void SdlAudioDriver::ChunkFree::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

std::unique_ptr<SdlAudioDriver> SdlAudioDriver::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // Asking first keeps the sound library's own complaints about a missing card out of the log;
    // -1 means the backend cannot list its devices, and opening is tried anyway.
    if (SDL_GetNumAudioDevices(0) == 0) {
        const char* backend = SDL_GetCurrentAudioDriver();
        error = std::string(backend ? backend : "audio") + ": no output device";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    if (Mix_OpenAudio(OUTPUT_RATE, AUDIO_S16SYS, 2, BUFFER_FRAMES) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);  // without the decoder only .wav plays; that is not worth failing for
    std::unique_ptr<SdlAudioDriver> driver(new SdlAudioDriver());
    driver->channels_ = Mix_AllocateChannels(MIXER_CHANNELS);
    // Keeps one-shots from ever taking the music's channel.
    Mix_ReserveChannels(1);
    driver->ApplyVolume(AudioBus::Music, driver->EffectiveVolume(AudioBus::Music));
    driver->ApplyVolume(AudioBus::Sound, driver->EffectiveVolume(AudioBus::Sound));
    return driver;
}

SdlAudioDriver::~SdlAudioDriver() {
    Mix_HaltChannel(-1);
    pitched_.clear();
    chunks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioDriver::Chunk(const std::shared_ptr<const AudioClip>& clip) {
    if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk.get();
    const auto& bytes = clip->bytes();
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!chunk) {
        Log::Warning("audio: cannot decode " + clip->name() + ": " + Mix_GetError());
        return nullptr;
    }
    chunks_[clip.get()] = Decoded{clip, std::unique_ptr<Mix_Chunk, ChunkFree>(chunk)};
    return chunk;
}

void SdlAudioDriver::PlayMusic(std::shared_ptr<const AudioClip> clip, bool loop) {
    Mix_HaltChannel(MUSIC_CHANNEL);
    if (!clip) return;
    if (Mix_Chunk* chunk = Chunk(clip)) Mix_PlayChannel(MUSIC_CHANNEL, chunk, loop ? -1 : 0);
    // Started in the background: heard from its start on the resume.
    if (Paused()) Mix_Pause(MUSIC_CHANNEL);
}

void SdlAudioDriver::StopMusic() { Mix_HaltChannel(MUSIC_CHANNEL); }

Mix_Chunk* SdlAudioDriver::PitchedChunk(const std::shared_ptr<const AudioClip>& clip, int step) {
    const auto key = std::make_pair(clip.get(), step);
    if (auto it = pitched_.find(key); it != pitched_.end()) return it->second.chunk.get();
    Mix_Chunk* source = Chunk(clip);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (!source || !Mix_QuerySpec(&rate, &format, &channels) || channels <= 0 || format != AUDIO_S16SYS) return source;
    // Freeing a chunk halts the channels playing it: dropping the lot now and then is fine.
    if (pitched_.size() >= PITCHED_LIMIT) pitched_.clear();
    const float pitch = static_cast<float>(step) * PITCH_STEP;
    const auto* in = reinterpret_cast<const Sint16*>(source->abuf);
    const std::size_t inFrames = source->alen / (sizeof(Sint16) * static_cast<std::size_t>(channels));
    const auto outFrames = static_cast<std::size_t>(static_cast<float>(inFrames) / pitch);
    if (inFrames < 2 || outFrames < 1) return source;
    const std::size_t bytes = outFrames * static_cast<std::size_t>(channels) * sizeof(Sint16);
    auto* out = static_cast<Sint16*>(SDL_malloc(bytes));
    auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    if (!out || !chunk) {
        SDL_free(out);
        SDL_free(chunk);
        return source;
    }
    // Linear interpolation: plenty for short one-shots shifted by a few per cent.
    for (std::size_t f = 0; f < outFrames; ++f) {
        const float at = static_cast<float>(f) * pitch;
        const std::size_t i = std::min(static_cast<std::size_t>(at), inFrames - 2);
        const float t = std::min(at - static_cast<float>(i), 1.f);
        for (int c = 0; c < channels; ++c) {
            const float a = in[i * channels + c], b = in[(i + 1) * channels + c];
            out[f * channels + c] = static_cast<Sint16>(std::lround(a + (b - a) * t));
        }
    }
    chunk->allocated = 1;  // Mix_FreeChunk frees the samples too
    chunk->abuf = reinterpret_cast<Uint8*>(out);
    chunk->alen = static_cast<Uint32>(bytes);
    chunk->volume = source->volume;
    pitched_[key] = Decoded{clip, std::unique_ptr<Mix_Chunk, ChunkFree>(chunk)};
    return chunk;
}

void SdlAudioDriver::PlaySound(std::shared_ptr<const AudioClip> clip, float pitch) {
    if (!clip || Paused()) return;
    const int step = static_cast<int>(std::lround(ClampPitch(pitch) / PITCH_STEP));
    const int unit = static_cast<int>(std::lround(1.f / PITCH_STEP));
    Mix_Chunk* chunk = step == unit ? Chunk(clip) : PitchedChunk(clip, step);
    // With every channel busy the sound is dropped, which beats cutting one that plays.
    if (chunk) Mix_PlayChannel(-1, chunk, 0);
}

void SdlAudioDriver::ApplyPause(bool paused) {
    if (paused) Mix_Pause(-1);
    else Mix_Resume(-1);
}

void SdlAudioDriver::ApplyVolume(AudioBus bus, float effective) {
    if (bus == AudioBus::Music) {
        Mix_Volume(MUSIC_CHANNEL, MixVolume(effective));
        return;
    }
    for (int ch = MUSIC_CHANNEL + 1; ch < channels_; ++ch) Mix_Volume(ch, MixVolume(effective));
}

}  // namespace eng
