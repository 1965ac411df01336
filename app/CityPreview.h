// Until the main screen's city button and the camera rig exist: --city shows the city after the
// boot the way they will (building mode, a camera at the castle point, the city window), and
// "--city collect" also presses every full facility's collect button a second later.
#pragma once

namespace app {

class CityPreview {
public:
    static constexpr double COLLECT_AT = 1.0;

    explicit CityPreview(bool collect) : collect_(collect) {}
    // Registers for EnterGame; the city opens in the frame after the boot.
    void Install();

private:
    bool collect_;
};

}  // namespace app
