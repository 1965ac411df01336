#include "frame/LookAtCamera.h"

#include "engine/core/Camera.h"
#include "engine/core/Transform.h"

// After the updates, so a camera that moved this frame is already in place.
void LookAtCamera::LateUpdate() {
    if (eng::Camera* cam = eng::Camera::main()) transform().SetRotation(cam->transform().rotation());
}
