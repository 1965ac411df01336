// Consecutive useful moments (a crate taken, an enemy felled): the count, the pitch of its chime and
// who shows it. A wasted tap or a quiet spell ends it.
#pragma once

#include "frame/bus/CallbackList.h"
#include "frame/Singleton.h"

class Streak : public Singleton<Streak> {
public:
    // Game seconds without a useful moment before the streak lapses.
    static constexpr double WINDOW_SECONDS = 2.5;
    // The count at which the streak is announced.
    static constexpr int SHOW_FROM = 3;
    static constexpr float PITCH_PER_STEP = 0.05f;
    static constexpr float MAX_PITCH = 1.5f;

    // A useful moment at game time `now`; returns the count it makes.
    int Note(double now);
    void Break();
    int Count(double now) const { return now - last_ <= WINDOW_SECONDS ? count_ : 0; }
    // The chime's pitch at a count: up a step per moment past the first announcement.
    static float PitchFor(int count);

    // Raised with the count whenever an announced streak grows.
    CallbackList<int> onStreak;

private:
    int count_ = 0;
    double last_ = -1e9;
};
