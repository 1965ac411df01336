/*
 * Forwards pulses to one replaceable driver, clamping strength to 0..1 and dropping pulses with no
 * positive length or no driver set.
 */
#include "engine/platform/Vibration.h"

#include <algorithm>

namespace eng {

Vibration::Driver& Vibration::Current() {
    static Driver driver;
    return driver;
}

void Vibration::SetDriver(Driver driver) { Current() = std::move(driver); }

bool Vibration::Available() { return static_cast<bool>(Current()); }

void Vibration::Pulse(float strength, int milliseconds) {
    if (Driver& driver = Current(); driver && milliseconds > 0) driver(std::clamp(strength, 0.f, 1.f), milliseconds);
}

}  // namespace eng
