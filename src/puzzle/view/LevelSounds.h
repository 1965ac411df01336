// The level's moments that have a sound but no view of their own to play it: hits on the castle,
// skills, the win and the fall.
#pragma once

#include "frame/bus/TypedBus.h"

class LevelSounds {
public:
    void Listen();
    void Stop();

private:
    Subscriptions subs_;
    bool listening_ = false;
};
