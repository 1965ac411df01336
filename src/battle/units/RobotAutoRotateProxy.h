// Turns a moving figure to face where it is going, smoothly, by restarting a short turn every frame it moves.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Tween.h"

class RobotAutoRotateProxy : public eng::Component {
public:
    static constexpr std::string_view CLASS_NAME = "RobotAutoRotateProxy";
    static constexpr float TURN_TIME = 1.f;
    static constexpr float MIN_MOVE_SQR = 1e-10f;

    std::string_view TypeName() const override { return CLASS_NAME; }
    void Start() override;
    void Update() override;

    eng::Vec3 curPos{0.f};
    eng::Vec3 lastPos{0.f};

private:
    eng::Tween turn_;
};
