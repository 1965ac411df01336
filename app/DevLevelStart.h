// The developer start (--level N): once the boot is done, that level is entered through the screen
// transition and the same windows as a press on the start button. A first tutorial still to play is
// stored as done at the boot, so the game starts as a later start does.
#pragma once

#include "frame/bus/TypedBus.h"

namespace app {

class DevLevelStart {
public:
    explicit DevLevelStart(int level);
    ~DevLevelStart();
    DevLevelStart(const DevLevelStart&) = delete;
    DevLevelStart& operator=(const DevLevelStart&) = delete;

private:
    void OnEnterGame();
    int level_;
    Subscription enterGame_;
};

}  // namespace app
