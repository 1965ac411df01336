// An audio source that plays nothing and only keeps its settings; headless runs and tests use it.
#pragma once

#include "engine/core/Component.h"
#include "frame/AudioChannel.h"

// Counts requests in place of playing them, so a test can read plays and oneShots to see what was
// asked for.
class SilentAudioSource : public eng::Component, public AudioChannel {
public:
    std::string_view TypeName() const override { return "SilentAudioSource"; }

    void SetLoop(bool loop) override { loop_ = loop; }
    bool Loop() const { return loop_; }
    void SetClip(std::shared_ptr<const AudioClipData> clip) override { clip_ = std::move(clip); }
    // A borrowed pointer: null until a clip is set, and kept alive here only until the next
    // SetClip.
    const AudioClipData* Clip() const override { return clip_.get(); }
    // Counts even with no clip set, whereas PlayOneShot skips a null clip.
    void Play() override { ++plays; }
    void PlayOneShot(std::shared_ptr<const AudioClipData> clip) override {
        if (clip) ++oneShots;
    }
    void SetVolume(float volume) override { volume_ = volume; }
    float Volume() const override { return volume_; }

    int plays = 0;
    int oneShots = 0;

private:
    std::shared_ptr<const AudioClipData> clip_;
    float volume_ = 1.f;
    bool loop_ = false;
};
