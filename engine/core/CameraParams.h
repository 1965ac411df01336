// A camera's pose and lens as the conversions need them. World is left-handed, Y up, the camera looks
// along its local +z.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace eng {

struct CameraParams {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool orthographic = false;
    float fieldOfView = 60.0f;      // vertical, degrees
    float orthographicSize = 5.0f;  // half the visible height, world units
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float aspect = 540.0f / 960.0f;  // width / height
    // On a screen narrower than this aspect the view widens to keep this aspect's width, instead of
    // cutting the sides off (a tall phone sees what a 9:16 one does, and more above and below); 0: never.
    float keepWidthOfAspect = 0.0f;
};

}  // namespace eng
