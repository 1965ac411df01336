// The level's moments that have a sound but no view of their own to play it: hits on the castle,
// skills, the win and the fall.
#pragma once

#include "frame/bus/Payload.h"

class LevelSounds {
public:
    void Listen();
    void Stop();

private:
    void OnMinusHP(const Payload& p);
    void OnUseSkill(const Payload& p);
    bool listening_ = false;
};
