/*
 * Takes each frame's displacement as the new heading; Start sets both positions alike, so the
 * first Update measures only movement made since then.
 */
#include "battle/units/RobotAutoRotateProxy.h"

#include "engine/core/Transform.h"

void RobotAutoRotateProxy::Start() {
    curPos = transform().position();
    lastPos = curPos;
}

void RobotAutoRotateProxy::Update() {
    curPos = transform().position();
    const eng::Vec3 delta = curPos - lastPos;
    // The threshold also keeps normalize away from a zero vector, which would yield NaN.
    if (glm::dot(delta, delta) >= MIN_MOVE_SQR) {
        if (turn_.IsActive()) turn_.Kill(false);
        turn_ = eng::tween::RotateQuaternion(transform(), eng::LookRotation(glm::normalize(delta), eng::Vec3(0, 1, 0)), TURN_TIME);
    }
    lastPos = curPos;
}
