// The run loop around the engine: fixed or measured steps, stop limits, focus and quit.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include "engine/core/Engine.h"

namespace eng {

struct AppConfig {
    bool fixedStep = true;            // headless runs step a fixed 1/60 s
    float step = 1.f / 60.f;
    float maxDelta = 1.f / 3.f;       // measured frames are clamped so a stall does not teleport things
    std::int64_t maxFrames = -1;      // stop after this many frames (-1: no limit)
    double maxSeconds = -1.0;         // stop after this much game-loop time (-1: no limit)
    int targetFrameRate = 60;         // measured runs sleep to this rate when vsync does not
    bool hostPaced = false;           // the platform calls Tick at that rate itself (a browser): no sleeping
};

// What a platform adds to the loop: events before the frame, presenting after it.
class AppHost {
public:
    virtual ~AppHost() = default;
    // Feeds input, focus and quit; returns false when the platform wants to stop.
    virtual bool PollEvents(Engine& engine) { return true; }
    virtual void Present(Engine& engine) {}
    // A fixed-step run takes this as the coming frame's step when above 0 (a replayed recording).
    virtual float StepOverride() const { return 0.f; }
};

class Application {
public:
    Application(Engine& engine, AppConfig config);
    void SetHost(AppHost* host) { host_ = host; }
    // Runs until quit or a limit; a limit ends the run through the normal quit path.
    int Run();
    // One iteration; false once the run should end.
    bool Tick();
    void RequestQuit() { quitPending_ = true; }
    // The rate measured runs sleep to; 0 or less: as fast as the frames come.
    void SetTargetFrameRate(int fps) { config_.targetFrameRate = fps; }
    int TargetFrameRate() const { return config_.targetFrameRate; }
    std::int64_t Frames() const { return frames_; }
    double Seconds() const { return seconds_; }
    // Extra stop condition checked after every frame (autoplay goals, end of a script).
    void SetStopWhen(std::function<bool()> f) { stopWhen_ = std::move(f); }

private:
    bool LimitReached() const;
    Engine& engine_;
    AppConfig config_;
    AppHost* host_ = nullptr;
    std::int64_t frames_ = 0;
    double seconds_ = 0.0;
    bool quitPending_ = false;
    std::function<bool()> stopWhen_;
    std::chrono::steady_clock::time_point last_;
    std::chrono::steady_clock::time_point slot_;  // when the current frame was due to start
    bool started_ = false;
};

}  // namespace eng
