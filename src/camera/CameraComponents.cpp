/*
 * Maps name strings to component types in the engine's registry. The strings stand apart from the
 * C++ names, so prefab data keeps matching after a class is renamed if its string stays.
 */
#include "camera/CameraComponents.h"

#include "camera/CameraMgr.h"
#include "camera/demo/CameraDemo.h"
#include "camera/rig/CameraController.h"
#include "camera/rig/ViewableCameraArea.h"
#include "engine/core/ComponentRegistry.h"

void RegisterCameraComponents() {
    eng::ComponentRegistry::Register<CameraMgr>("CameraMgr");
    eng::ComponentRegistry::Register<Quorrel::QvCamera::CameraController>("CameraController");
    eng::ComponentRegistry::Register<Quorrel::QvCamera::ViewableCameraArea>("ViewableCameraArea");
    eng::ComponentRegistry::Register<Quorrel::QvCamera::Demo::CameraDemo>("CameraDemo");
}
