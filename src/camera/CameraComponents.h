// Registers the camera's component types by name for prefab data.
#pragma once

void RegisterCameraComponents();
