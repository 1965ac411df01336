// Registers the frame's scene components by name, so prefab and scene data can carry them.
#pragma once

void RegisterFrameComponents();
