// Scripted input for headless runs: a small line-based script of waits, taps, dumps and quit.
//
//   # comment (also after a command)
//   wait S          let S scaled game seconds pass
//   frames N        let N frames pass
//   tap X Y         press and release at a screen point (pixels, origin bottom-left)
//   tap NAME        press and release on the named scene object ("Game/Box" path from a root, or
//                   the first active object of that name), at its screen point through the main camera
//   tap-ui WINDOW PATH  press and release on a control of an open window, by the window's class
//                   and the control's child path ("MainWindow Root/Bottom/btnStart")
//   drag X1 Y1 X2 Y2 S   one finger pressed at the first point, moved evenly to the second over S
//                   scaled seconds, lifted there
//   wheel N         turn the zoom wheel by N (positive zooms in)
//   back            press the device's back action (Esc on a desktop)
//   focus false|true the window loses or regains the focus, as a window system tells it
//   step DT         one frame of exactly DT unscaled seconds (what --record writes per frame)
//   touch PHASE ID X Y   queue one raw pointer event for the coming frame: PHASE is down, move, up
//                   or cancel, ID the finger (recorded input; no frame passes)
//   dump            print the STATE line now
//   quit            end the run (exit 0)
//
// The run ends after the last command. A bad line stops before the run with "script:LINE: message";
// a tap that cannot be made (no such object, no camera, off screen; a window not open, a control
// missing, hidden or not interactable) stops the run the same way.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Math.h"

namespace app {

struct ScriptCommand {
    enum class Kind { Wait, Frames, TapPoint, TapName, TapUi, Drag, Wheel, Back, Focus, Dump, Quit, Step, Touch };
    Kind kind = Kind::Wait;
    int line = 0;
    double seconds = 0.0;
    long frames = 0;
    eng::Vec2 point{0.f};
    eng::Vec2 to{0.f};  // where a drag ends
    float delta = 0.f;  // wheel turn; a step's frame time
    int finger = 0;
    bool focused = true;  // a focus change's new state
    eng::TouchPhase phase = eng::TouchPhase::Began;
    std::string name;
    std::string path;  // a tap-ui control's child path in the window `name`
};

struct ScriptParse {
    std::vector<ScriptCommand> commands;
    std::string error;  // "script:LINE: message"; empty when every line was good
};

ScriptParse ParseScript(const std::string& text);

class ScriptRunner final : public eng::AppHost {
public:
    // `dump` prints what this returns (the state snapshot line).
    ScriptRunner(std::vector<ScriptCommand> commands, std::function<std::string()> dump);

    bool PollEvents(eng::Engine& engine) override;
    float StepOverride() const override { return stepOverride_; }

    bool Finished() const { return next_ >= commands_.size() && !releasePending_; }
    // Set when a command failed at run time; the run stops at that frame.
    const std::optional<std::string>& Error() const { return error_; }

    // The screen point of a named object through the main camera, or why there is none.
    static bool ScreenPointOf(const std::string& name, eng::Vec2& point, std::string& why);
    // The screen point (origin bottom-left) of a window's control a finger can press, or why there is none.
    static bool ControlPointOf(const std::string& window, const std::string& path, eng::Vec2& point, std::string& why);

private:
    // Runs commands until one has to wait for later frames; false when the run should end.
    bool Step();

    std::vector<ScriptCommand> commands_;
    std::function<std::string()> dump_;
    std::size_t next_ = 0;
    eng::Engine* engine_ = nullptr;  // the running engine, for focus changes
    bool waiting_ = false;
    double waitUntil_ = 0.0;
    long framesLeft_ = 0;
    double dragStart_ = 0.0;
    bool releasePending_ = false;
    eng::Vec2 releaseAt_{0.f};
    std::optional<std::string> error_;
    float stepOverride_ = 0.f;
};

}  // namespace app
