// Until the main screen's city button exists: --city shows the city after the boot the way it will
// (building mode, the camera gliding to the castle point, the city window; a plain camera there when
// no camera rig is in the scene), and "--city collect" also presses every full facility's collect
// button a second after that.
#pragma once

#include "frame/bus/TypedBus.h"

namespace app {

class CityPreview {
public:
    static constexpr double COLLECT_AT = 1.0;

    explicit CityPreview(bool collect) : collect_(collect) {}
    // Registers for EnterGame; the city opens in the frame after the boot.
    void Install();

private:
    bool collect_;
    Subscription enterGame_;
};

}  // namespace app
