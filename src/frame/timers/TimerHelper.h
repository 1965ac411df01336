// A reusable countdown its owner ticks every frame; fires an action when its duration is reached.
#pragma once

#include <functional>

// A tag for the owner's own use; the game defines no members.
enum class TimerEnum : int {};

class TimerHelper {
public:
    TimerHelper(std::function<void()> onFinish, std::function<float()> durationOf, bool loop,
                TimerEnum tag = TimerEnum{});

    void OnEnter();
    // One tick of scaled frame time.
    void OnLogic();
    void OnLogic(float dt);
    void OnExit();
    // Elapsed over the current duration; not clamped.
    float GetProgress() const;
    void SetPause(bool enable) { isPause = enable; }

    bool isFinish() const { return isFinish_; }

    float timer = 0.f;
    // Asked afresh at every tick, so the duration may change while the timer runs.
    std::function<float()> duration;
    std::function<void()> finishAction;
    TimerEnum type{};
    bool isPause = false;
    bool canLoop = false;

private:
    bool isFinish_ = false;
};
