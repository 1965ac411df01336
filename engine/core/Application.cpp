#include "engine/core/Application.h"

#include <thread>

#include "engine/core/QuitSignal.h"

namespace eng {

Application::Application(Engine& engine, AppConfig config) : engine_(engine), config_(config) {}

bool Application::LimitReached() const {
    return (config_.maxFrames >= 0 && frames_ >= config_.maxFrames) ||
           (config_.maxSeconds >= 0 && seconds_ + 1e-9 >= config_.maxSeconds) || (stopWhen_ && stopWhen_());
}

bool Application::Tick() {
    if (engine_.QuitRequested()) return false;
    if (frames_ == 0 && LimitReached()) {  // a zero limit runs no frame at all
        engine_.InjectQuit();
        return false;
    }
    if (host_ && !host_->PollEvents(engine_)) quitPending_ = true;
    if (QuitSignal::Received() != 0) quitPending_ = true;
    // A quit that arrived with the events ends the run before another frame.
    if (quitPending_ || engine_.QuitRequested()) {
        engine_.InjectQuit();
        return false;
    }
    float dt = config_.step;
    if (config_.fixedStep && host_ && host_->StepOverride() > 0.f) dt = host_->StepOverride();
    if (!config_.fixedStep) {
        auto now = std::chrono::steady_clock::now();
        if (!started_) {
            last_ = now;
            started_ = true;
        }
        // A host that paces the frames itself (the browser) is never slept for.
        if (config_.targetFrameRate > 0 && !config_.hostPaced) {
            // Frames start on a fixed schedule, so a sleep that overshoots does not push every later
            // frame back (sleeping for the rest of each frame ran at 58-59 fps); a frame more than a
            // period late starts the schedule afresh rather than rushing to catch up.
            const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::duration<double>(1.0 / config_.targetFrameRate));
            slot_ = frames_ == 0 ? now : slot_ + period;
            if (now > slot_ + period) slot_ = now;
            if (now < slot_) {
                std::this_thread::sleep_until(slot_);
                now = std::chrono::steady_clock::now();
            }
        }
        dt = std::chrono::duration<float>(now - last_).count();
        // The first frame is not made to wait, but it still stands for one period of game time (a
        // recorded session's first step is never zero).
        if (frames_ == 0 && config_.targetFrameRate > 0) dt = 1.f / static_cast<float>(config_.targetFrameRate);
        last_ = now;
        if (dt > config_.maxDelta) dt = config_.maxDelta;
        // A replayed recording keeps its own steps in a window too, still paced to the frame rate,
        // so the same frames are drawn however fast the machine is.
        if (host_ && host_->StepOverride() > 0.f) dt = host_->StepOverride();
    }
    engine_.Frame(dt);
    if (host_) host_->Present(engine_);
    ++frames_;
    seconds_ += dt;
    if (LimitReached() || quitPending_ || QuitSignal::Received() != 0) {
        engine_.InjectQuit();
        return false;
    }
    return !engine_.QuitRequested();
}

int Application::Run() {
    while (Tick()) {
    }
    return 0;
}

}  // namespace eng
