/*
 * Counts closely spaced moments and announces the run from the third on.
 */
#include "battle/feel/Streak.h"

#include <algorithm>

#include "frame/sound/SoundMgr.h"
#include "frame/sound/Sounds.h"

int Streak::Note(double now) {
    // The gap is taken from the previous moment, so notes at 0, 2 and 4 count 3.
    count_ = now - last_ <= WINDOW_SECONDS ? count_ + 1 : 1;
    last_ = now;
    if (count_ >= SHOW_FROM) {
        if (SoundMgr* sound = SoundMgr::Existing()) sound->PlayPitched(Sounds::STREAK, PitchFor(count_));
        onStreak.Invoke(count_);
    }
    return count_;
}

void Streak::Break() { count_ = 0; }

// Counts 3, 4 and 13 give 1.0, 1.05 and the cap 1.5.
float Streak::PitchFor(int count) {
    return std::min(MAX_PITCH, 1.f + PITCH_PER_STEP * static_cast<float>(std::max(0, count - SHOW_FROM)));
}
