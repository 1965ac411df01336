// The player's reduced-effects switch as every layer reads it: shakes and flashes stay off while it is on.
#pragma once

#include "frame/FrameHooks.h"

class Effects {
public:
    static bool Reduced() {
        const auto& stored = FrameHooks::Get().effectsReduced;
        return stored ? stored() : runReduced_;
    }
    // The player's choice, kept by the settings once they are plugged in.
    static void Choose(bool reduced) {
        if (const auto& store = FrameHooks::Get().storeEffectsReduced) store(reduced);
        else runReduced_ = reduced;
    }

private:
    // Without settings (tests, tools) the switch lasts as long as the process.
    static inline bool runReduced_ = false;
};
