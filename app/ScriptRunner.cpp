/*
 * Turns the text of an input script into a list of commands, then plays them as pointer, wheel,
 * back-key and focus input. ParseScript checks the whole text up front and hands over either every
 * command or one error. ScriptRunner walks the list with next_, driven by one PollEvents call per
 * frame, and returns false once the script has ended or failed. The commands that span several
 * polls share waiting_, which means the current command has already begun, so each has to clear it
 * before next_ moves on. Points are held in pixels from the bottom-left, and their y is flipped
 * only as they are queued.
 */
#include "app/ScriptRunner.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <utility>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/BackKey.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerTarget.h"
#include "ui/UiControlLocator.h"
#include "ui/WindowMgr.h"

namespace app {
namespace {

// The whole word has to be consumed: "12" fits an int, while "1.5", "12px", a leading plus, an
// empty word or an overflowing value fail. For floats from_chars also accepts "inf" and "nan",
// which is why the callers test isfinite themselves.
template <class T>
bool Number(const std::string& text, T& out) {
    const char* b = text.data();
    const char* e = b + text.size();
    auto [p, ec] = std::from_chars(b, e, out);
    return ec == std::errc() && p == e;
}

// Splits on any run of whitespace and knows no quoting, so a name or path containing a space
// cannot be written in a script. A blank line gives an empty list.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Parse errors and run-time errors share this form, for example "script:12: wait takes one number
// of seconds >= 0".
std::string At(int line, const std::string& message) { return "script:" + std::to_string(line) + ": " + message; }

// Depth first, a parent before its children, so among several active objects with the same name
// the first in tree order wins. Inactive objects are passed over even when their name matches.
eng::Transform* FindByName(eng::Transform& t, const std::string& name) {
    if (t.gameObject()->activeInHierarchy() && t.gameObject()->name() == name) return &t;
    for (eng::Transform* c : t.children())
        if (eng::Transform* hit = FindByName(*c, name)) return hit;
    return nullptr;
}

}  // namespace

// All or nothing: the first bad line drops the commands gathered so far and leaves only its error.
// Text with no commands at all is valid and gives an empty list.
ScriptParse ParseScript(const std::string& text) {
    ScriptParse out;
    std::istringstream in(text);
    int lineNo = 0;
    for (std::string raw; std::getline(in, raw);) {
        // Counted before blank and comment lines are skipped, so errors name the line as an editor
        // shows it.
        ++lineNo;
        // A hash cuts the line wherever it stands, even inside a word: "tap door#2" is read as
        // "tap door".
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.resize(hash);
        const std::vector<std::string> w = Words(raw);
        if (w.empty()) continue;
        ScriptCommand c;
        c.line = lineNo;
        const std::string& verb = w[0];
        auto fail = [&](const std::string& message) {
            out.commands.clear();
            out.error = At(lineNo, message);
            return out;
        };
        if (verb == "wait") {
            // The finite test matters here: NaN would pass the "< 0" check, and an infinite wait
            // would never be over.
            if (w.size() != 2 || !Number(w[1], c.seconds) || !std::isfinite(c.seconds) || c.seconds < 0)
                return fail("wait takes one number of seconds >= 0");
            c.kind = ScriptCommand::Kind::Wait;
        } else if (verb == "frames") {
            if (w.size() != 2 || !Number(w[1], c.frames) || c.frames < 0)
                return fail("frames takes one whole number >= 0");
            c.kind = ScriptCommand::Kind::Frames;
        } else if (verb == "tap") {
            float x = 0.f, y = 0.f;
            // Two numbers make a point and a single word makes a name, even if that word is a
            // number: "tap 5" looks for an object called 5. "tap 10 x" is neither and fails. The
            // upper edge of the screen is not checked at this stage.
            if (w.size() == 3 && Number(w[1], x) && Number(w[2], y)) {
                if (!std::isfinite(x) || !std::isfinite(y) || x < 0 || y < 0) return fail("tap point must be >= 0");
                c.kind = ScriptCommand::Kind::TapPoint;
                c.point = eng::Vec2(x, y);
            } else if (w.size() == 2) {
                c.kind = ScriptCommand::Kind::TapName;
                c.name = w[1];
            } else {
                return fail("tap takes X Y (screen pixels, origin bottom-left) or an object name");
            }
        } else if (verb == "tap-ui") {
            if (w.size() != 3) return fail("tap-ui takes a window class and a control path (MainWindow Root/Bottom/btnStart)");
            c.kind = ScriptCommand::Kind::TapUi;
            c.name = w[1];
            c.path = w[2];
        } else if (verb == "drag") {
            float v[5] = {};
            bool ok = w.size() == 6;
            // The word count is tested first and ok ends the loop at the first bad value, so w[i +
            // 1] stays within the six words.
            for (std::size_t i = 0; ok && i < 5; ++i) ok = Number(w[i + 1], v[i]) && std::isfinite(v[i]) && v[i] >= 0;
            if (!ok) return fail("drag takes X1 Y1 X2 Y2 (screen pixels, origin bottom-left) and seconds, all >= 0");
            c.kind = ScriptCommand::Kind::Drag;
            c.point = eng::Vec2(v[0], v[1]);
            c.to = eng::Vec2(v[2], v[3]);
            c.seconds = v[4];
        } else if (verb == "wheel") {
            if (w.size() != 2 || !Number(w[1], c.delta) || !std::isfinite(c.delta)) return fail("wheel takes one number");
            c.kind = ScriptCommand::Kind::Wheel;
        } else if (verb == "step") {
            // Zero is refused because a stepOverride_ of 0 is the runner's state for having no
            // step to impose.
            if (w.size() != 2 || !Number(w[1], c.delta) || !std::isfinite(c.delta) || c.delta <= 0)
                return fail("step takes one frame time in seconds > 0");
            c.kind = ScriptCommand::Kind::Step;
        } else if (verb == "touch") {
            static const std::pair<const char*, eng::TouchPhase> PHASES[] = {{"down", eng::TouchPhase::Began},
                                                                            {"move", eng::TouchPhase::Moved},
                                                                            {"up", eng::TouchPhase::Ended},
                                                                            {"cancel", eng::TouchPhase::Canceled}};
            float x = -1.f, y = -1.f;
            // The end pointer stands for both a wrong word count and an unknown phase word, so the
            // test below reads w[2] to w[4] only when all five words exist. Unlike tap and drag,
            // touch accepts negative coordinates.
            const auto* phase = w.size() == 5 ? std::find_if(std::begin(PHASES), std::end(PHASES),
                                                             [&](const auto& p) { return w[1] == p.first; })
                                              : std::end(PHASES);
            if (phase == std::end(PHASES) || !Number(w[2], c.finger) || !Number(w[3], x) || !Number(w[4], y) ||
                !std::isfinite(x) || !std::isfinite(y))
                return fail("touch takes down|move|up|cancel, a finger number and X Y (pixels, origin bottom-left)");
            c.kind = ScriptCommand::Kind::Touch;
            c.phase = phase->second;
            c.point = eng::Vec2(x, y);
        } else if (verb == "focus") {
            if (w.size() != 2 || (w[1] != "false" && w[1] != "true")) return fail("focus takes false or true");
            c.kind = ScriptCommand::Kind::Focus;
            c.focused = w[1] == "true";
        } else if (verb == "back" || verb == "dump" || verb == "quit") {
            if (w.size() != 1) return fail(verb + " takes nothing");
            c.kind = verb == "back" ? ScriptCommand::Kind::Back
                     : verb == "dump" ? ScriptCommand::Kind::Dump
                                      : ScriptCommand::Kind::Quit;
        } else {
            return fail("unknown command '" + verb + "' (wait, frames, tap, tap-ui, drag, wheel, back, focus, step, touch, dump, quit)");
        }
        out.commands.push_back(std::move(c));
    }
    return out;
}

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, std::function<std::string()> dump)
    : commands_(std::move(commands)), dump_(std::move(dump)) {}

// Projects the object's position through the main camera. On failure the point is left as it was
// and why holds the reason; an object behind the camera (z <= 0) or outside the screen counts as a
// failure.
bool ScriptRunner::ScreenPointOf(const std::string& name, eng::Vec2& point, std::string& why) {
    eng::Scene* scene = eng::Scene::Current();
    eng::Transform* target = nullptr;
    if (scene) {
        // Find may return an inactive object while an active one shares its name, so in that case
        // the trees are searched again for an active match.
        if (eng::GameObject* go = scene->Find(name); go && go->activeInHierarchy()) target = &go->transform();
        for (std::size_t i = 0; !target && i < scene->Roots().size(); ++i)
            target = FindByName(scene->Roots()[i]->transform(), name);
    }
    if (!target) {
        why = "no active object named '" + name + "'";
        return false;
    }
    const eng::Camera* camera = eng::Camera::main();
    if (!camera) {
        why = "no camera to tap '" + name + "' through";
        return false;
    }
    const eng::Vec3 s = camera->WorldToScreenPoint(target->position());
    const eng::Vec2 screen = eng::Input::screenSize();
    if (s.z <= 0.f || s.x < 0.f || s.y < 0.f || s.x > screen.x || s.y > screen.y) {
        why = "'" + name + "' is not on the screen";
        return false;
    }
    point = eng::Vec2(s.x, s.y);
    return true;
}

// The checks run from the window down to the control, each with its own reason, so a failed script
// tells a closed window from a wrong path, a hidden control or a disabled one.
bool ScriptRunner::ControlPointOf(const std::string& window, const std::string& path, eng::Vec2& point,
                                  std::string& why) {
    WindowMgr& windows = WindowMgr::Instance();
    BaseWindow* w = windows.IsOpen(window) ? windows.GetWindow(window) : nullptr;
    if (!w) {
        why = "window '" + window + "' is not open";
        return false;
    }
    eng::Transform* t = w->transform().Find(path);
    if (!t) {
        why = "'" + window + "' has no control '" + path + "'";
        return false;
    }
    if (!t->gameObject()->activeInHierarchy()) {
        why = "'" + window + " " + path + "' is hidden";
        return false;
    }
    // A press that the control would ignore is a fault in the script, not a quiet no-op.
    const eng::Button* button = t->gameObject()->GetComponent<eng::Button>();
    const eng::EventTrigger* trigger = t->gameObject()->GetComponent<eng::EventTrigger>();
    // A Button decides alone: if it is disabled, an EventTrigger on the same object does not make
    // the control pressable. The trigger counts only where there is no Button.
    const bool pressable = button ? button->enabled() && button->IsInteractable()
                                  : trigger && trigger->enabled() && eng::CanvasGroup::Interactable(*t);
    if (!pressable) {
        why = "'" + window + " " + path + "' cannot be pressed";
        return false;
    }
    const std::optional<eng::Vec2> topLeft = UiControlCentre(window, path);
    if (!topLeft) {
        why = "'" + window + " " + path + "' is not on the screen";
        return false;
    }
    // UiControlCentre measures y from the top, whereas taps are kept from the bottom: on a screen
    // 1920 high, 1800 becomes 120.
    point = eng::Vec2(topLeft->x, eng::Input::screenSize().y - topLeft->y);
    return true;
}

// A pending release takes up a whole poll, so press and release fall in different frames and the
// command after a tap starts no earlier than the third poll. An error is final: later polls keep
// returning false.
bool ScriptRunner::PollEvents(eng::Engine& engine) {
    engine_ = &engine;
    if (error_) return false;
    if (releasePending_) {
        // Pressed last frame: release on the same point, which makes it a tap.
        eng::Input::QueuePointer(0, releaseAt_.x, eng::Input::screenSize().y - releaseAt_.y, eng::TouchPhase::Ended);
        releasePending_ = false;
        return true;
    }
    return Step();
}

// A case that breaks goes on to the next command within the same poll, while one that returns true
// gives the frame its turn first. Several touch, wheel or focus lines can therefore land in one
// frame.
bool ScriptRunner::Step() {
    while (next_ < commands_.size()) {
        const ScriptCommand& c = commands_[next_];
        switch (c.kind) {
            case ScriptCommand::Kind::Wait:
                if (!waiting_) {
                    waiting_ = true;
                    // The deadline is fixed on the first poll only; setting it again on later
                    // polls would push it away forever.
                    waitUntil_ = eng::Time::time() + c.seconds;
                }
                // The small tolerance keeps rounding in the summed frame times from costing an
                // extra frame. "wait 0" passes within the same poll.
                if (eng::Time::time() + 1e-9 < waitUntil_) return true;
                waiting_ = false;
                break;
            case ScriptCommand::Kind::Frames:
                if (!waiting_) {
                    waiting_ = true;
                    framesLeft_ = c.frames;
                }
                // "frames 3" holds three polls, with framesLeft_ going to 2, 1 and 0, and the
                // fourth runs the next command. "frames 0" holds none.
                if (framesLeft_ > 0) {
                    --framesLeft_;
                    return true;
                }
                waiting_ = false;
                break;
            case ScriptCommand::Kind::TapPoint:
            case ScriptCommand::Kind::TapName:
            case ScriptCommand::Kind::TapUi: {
                // Names are looked up when the tap is played, not when the script is parsed, so
                // the target may be created or opened by earlier commands.
                eng::Vec2 p = c.point;
                std::string why;
                const bool found = c.kind == ScriptCommand::Kind::TapPoint ? true
                                   : c.kind == ScriptCommand::Kind::TapName ? ScreenPointOf(c.name, p, why)
                                                                            : ControlPointOf(c.name, c.path, p, why);
                if (!found) {
                    error_ = At(c.line, why);
                    return false;
                }
                eng::Input::QueuePointer(0, p.x, eng::Input::screenSize().y - p.y, eng::TouchPhase::Began);
                releasePending_ = true;
                releaseAt_ = p;
                // Moved on already at the press: the release is driven by releasePending_, and the
                // poll after it continues with the following command.
                ++next_;
                return true;
            }
            case ScriptCommand::Kind::Drag: {
                const float screenH = eng::Input::screenSize().y;
                // The first poll only presses, so even a drag of 0 seconds takes two polls.
                if (!waiting_) {
                    waiting_ = true;
                    dragStart_ = eng::Time::time();
                    eng::Input::QueuePointer(0, c.point.x, screenH - c.point.y, eng::TouchPhase::Began);
                    return true;
                }
                const double t = c.seconds > 0 ? (eng::Time::time() - dragStart_) / c.seconds : 1.0;
                // Dragging from (100, 200) to (300, 200) in 0.5 s, the pointer is at (200, 200)
                // after 0.25 s. Once t reaches 1 the end point itself is used, so a late frame
                // cannot overshoot it.
                const eng::Vec2 p = t >= 1.0 ? c.to : c.point + (c.to - c.point) * static_cast<float>(t);
                eng::Input::QueuePointer(0, p.x, screenH - p.y, eng::TouchPhase::Moved);
                if (t + 1e-9 < 1.0) return true;
                eng::Input::QueuePointer(0, p.x, screenH - p.y, eng::TouchPhase::Ended);
                waiting_ = false;
                ++next_;
                return true;
            }
            case ScriptCommand::Kind::Step:
                // This frame runs with the recorded step; the next poll moves on.
                if (!waiting_) {
                    waiting_ = true;
                    stepOverride_ = c.delta;
                    return true;
                }
                // Cleared here so that frames after the last step are not forced to its length.
                // When another step follows, it sets its own value in this same poll, together
                // with the touches written between the two.
                waiting_ = false;
                stepOverride_ = 0.f;
                break;
            case ScriptCommand::Kind::Touch:
                eng::Input::QueuePointer(c.finger, c.point.x, eng::Input::screenSize().y - c.point.y, c.phase);
                break;
            case ScriptCommand::Kind::Wheel: eng::Input::QueueWheel(c.delta); break;
            case ScriptCommand::Kind::Back: eng::BackKey::Press(); break;
            // Straight to the engine's focus callbacks, as the platform host delivers a window's.
            case ScriptCommand::Kind::Focus:
                if (engine_) engine_->InjectFocus(c.focused);
                break;
            case ScriptCommand::Kind::Dump:
                // Without a dump function the command does nothing. The flush puts the text out
                // before the run goes on.
                if (dump_) {
                    std::fputs((dump_() + "\n").c_str(), stdout);
                    std::fflush(stdout);
                }
                break;
            // Jumping to the end keeps the commands after quit from running if the runner is
            // polled again.
            case ScriptCommand::Kind::Quit: next_ = commands_.size(); return false;
        }
        ++next_;
    }
    return false;
}

}  // namespace app
