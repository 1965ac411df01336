#include "app/InputRecorder.h"

#include "engine/core/Input.h"
#include "engine/core/Time.h"

namespace app {
namespace {

const char* PhaseWord(eng::TouchPhase phase) {
    switch (phase) {
        case eng::TouchPhase::Began: return "down";
        case eng::TouchPhase::Ended: return "up";
        case eng::TouchPhase::Canceled: return "cancel";
        default: return "move";
    }
}

}  // namespace

InputRecorder::InputRecorder(const std::string& path) : file_(std::fopen(path.c_str(), "w")) {
    if (!file_) return;
    // Written through at once: a file that takes nothing (a full disk) fails before the run starts.
    if (std::fputs("# recorded by quiverkeep --record; replay with --script and the same --seed\n", file_.get()) < 0 ||
        std::fflush(file_.get()) != 0)
        file_.reset();
}

bool InputRecorder::Finish() {
    if (!file_) return false;
    const bool written = std::fflush(file_.get()) == 0 && !std::ferror(file_.get());
    return std::fclose(file_.release()) == 0 && written;
}

bool InputRecorder::PollEvents(eng::Engine& engine) {
    if (!file_) return true;
    // The platform host has delivered this poll's focus change by now.
    if (engine.Focused() != focused_) {
        focused_ = engine.Focused();
        std::fprintf(file_.get(), "focus %s\n", focused_ ? "true" : "false");
    }
    // Nine significant digits read back to the very same float, so the replay is exact.
    for (const eng::InputEvent& e : eng::Input::queued())
        std::fprintf(file_.get(), "touch %s %d %.9g %.9g\n", PhaseWord(e.phase), e.id, static_cast<double>(e.pos.x),
                     static_cast<double>(e.pos.y));
    if (const float zoom = eng::Input::queuedZoom(); zoom != 0.f)
        std::fprintf(file_.get(), "wheel %.9g\n", static_cast<double>(zoom));
    return true;
}

void InputRecorder::Present(eng::Engine&) {
    if (file_) std::fprintf(file_.get(), "step %.9g\n", static_cast<double>(eng::Time::unscaledDeltaTime()));
}

}  // namespace app
