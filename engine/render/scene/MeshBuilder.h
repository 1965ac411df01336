// Procedural primitives for the toy look, detailed enough for smooth shading and no more (hundreds of
// them share a phone's frame). Sizes follow the usual engine primitives so prefab data
// scales them the same way: cube 1, sphere diameter 1, cylinder and capsule 2 tall with radius 0.5,
// plane 10 x 10 facing +y, quad 1 x 1 facing -z (towards a camera looking along +z).
#pragma once

#include "engine/render/scene/MeshData.h"

namespace eng {

class MeshBuilder {
public:
    static MeshData Cube();
    // Flat faces with round edges; radius is in the cube's units (0..0.5).
    static MeshData RoundedCube(float radius = 0.12f, int bevelSegments = 3);
    static MeshData Cylinder(int segments = 28);
    // Base radius 0.5 at y = -0.5, apex at y = 0.5.
    static MeshData Cone(int segments = 28);
    static MeshData Sphere(int segments = 24, int rings = 12);
    static MeshData Capsule(int segments = 24, int capRings = 6);
    static MeshData Plane(int subdivisions = 10);
    static MeshData Quad();
    // Ring in the XZ plane: tube centre at radius 0.35, tube radius 0.15.
    static MeshData Torus(int segments = 32, int sides = 16);
    // A ramp filling half the unit cube: full bottom and +z back faces, the slope rising towards +z.
    static MeshData Wedge();
};

}  // namespace eng
