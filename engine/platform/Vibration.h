// The device's vibration motor. The platform that has one plugs in its driver (SDL haptics: a phone's
// vibrator, a rumble pad); elsewhere (headless runs, a desktop with neither) a pulse does nothing.
#pragma once

#include <functional>

namespace eng {

class Vibration {
public:
    // Strength 0..1, length in milliseconds.
    using Driver = std::function<void(float strength, int milliseconds)>;

    // Replaces the driver; an empty one makes pulses do nothing.
    static void SetDriver(Driver driver);
    static bool Available();
    static void Pulse(float strength, int milliseconds);

private:
    static Driver& Current();
};

}  // namespace eng
