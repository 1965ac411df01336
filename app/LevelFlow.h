// What the windows do around a level, for runs without the window layer: the screen mask's reveal,
// the win window's level advance, the start of a level, and the ends of a play told to a listener.
// The continue and win windows' buttons are left to whoever drives the run (the built-in player).
// Once a window layer is plugged in (FrameWindows has an opener), the reveal and the level advance
// are its own and this only starts plays and tells of their ends.
#pragma once

#include <functional>
#include <optional>

#include "frame/Payload.h"

namespace eng {
class Engine;
}

namespace app {

class LevelFlow {
public:
    // The player needs a moment on the main screen before pressing start.
    static constexpr double START_DELAY = 0.5;
    // As a start level: the one the saves left off at.
    static constexpr int CURRENT_LEVEL = 0;

    // startLevel: the level to enter once the boot is done; none: stay on the main screen.
    explicit LevelFlow(std::optional<int> startLevel);
    ~LevelFlow();
    LevelFlow(const LevelFlow&) = delete;
    LevelFlow& operator=(const LevelFlow&) = delete;

    // Runs the flow in the frame's input phase: a play started from there builds its scene within
    // the frame, so the pile's contacts are recorded before its peel looks at them.
    void Install(eng::Engine& engine);

    // Told once per event, from the frame's input step, never from inside the game's own calls.
    std::function<void(int level)> onLevelStarted;  // a play begins (start, next level, replay, revive excluded)
    std::function<void(int level)> onWin;           // the win window opens; the level has not advanced yet
    std::function<void(int level)> onCastleFallen;  // the continue window would open

    // The continue and win windows' buttons, pressed in the next frame.
    void Replay() { pressed_ = Press::Replay; }
    void NextLevel() { pressed_ = Press::Next; }
    // The revive the rewarded advertisement pays for.
    void Revive() { pressed_ = Press::Revive; }

    bool Booted() const { return booted_; }
    bool Started() const { return started_; }

private:
    void Step();
    void OnEnterGame(const Payload&);
    void OnEnableDark(const Payload& p);

    std::optional<int> startLevel_;
    bool booted_ = false;
    double bootTime_ = 0.0;
    bool started_ = false;
    bool revealPending_ = false;
    bool winPending_ = false;
    bool fallPending_ = false;
    std::optional<int> startedPending_;
    enum class Press { None, Replay, Next, Revive } pressed_ = Press::None;
    eng::Engine* engine_ = nullptr;
    int system_ = 0;
};

}  // namespace app
