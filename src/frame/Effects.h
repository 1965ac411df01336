// The player's reduced-effects switch as every layer reads it: shakes and flashes stay off while it is on.
#pragma once

class Effects {
public:
    static bool Reduced() { return reduced_; }
    // Set by the boot wiring from the stored switch, and again whenever the player flips it.
    static void SetReduced(bool reduced) { reduced_ = reduced; }

private:
    static inline bool reduced_ = false;
};
