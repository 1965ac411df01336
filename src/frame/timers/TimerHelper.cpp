/*
 * Adds up frame time until it reaches the duration, then fires the action; a looping timer starts
 * over, while a one-shot stays finished until OnEnter or OnExit rearms it.
 */
#include "frame/timers/TimerHelper.h"

#include "engine/core/Time.h"

TimerHelper::TimerHelper(std::function<void()> onFinish, std::function<float()> durationOf, bool loop,
                         TimerEnum tag)
    : duration(std::move(durationOf)), finishAction(std::move(onFinish)), type(tag), canLoop(loop) {}

void TimerHelper::OnEnter() {
    timer = 0.f;
    isFinish_ = false;
}

void TimerHelper::OnLogic() { OnLogic(eng::Time::deltaTime()); }

void TimerHelper::OnLogic(float dt) {
    if (isPause || (!canLoop && isFinish_)) return;
    timer += dt;
    if (timer < (duration ? duration() : 0.f)) return;
    // Excess time is dropped: at most one firing per tick.
    timer = 0.f;
    // Runs before the flag is set, so inside the action a one-shot still reports isFinish() as
    // false.
    if (finishAction) finishAction();
    if (!canLoop) isFinish_ = true;
}

void TimerHelper::OnExit() {
    timer = 0.f;
    if (!canLoop) isFinish_ = false;
}

float TimerHelper::GetProgress() const { return timer / (duration ? duration() : 0.f); }
