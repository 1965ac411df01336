// Drawing order of opaque meshes: what is nearest draws first, so software GL's depth test throws
// away the pixels behind it before they are shaded.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <vector>

#include "engine/render/scene/SceneBatcher.h"

namespace eng {
namespace {

// Camera at the origin looking along +z: a mesh's depth is its z.
glm::mat4 At(float x, float z, float scale = 1.0f) {
    return glm::scale(glm::translate(glm::mat4(1.0f), {x, 0.0f, z}), glm::vec3(scale));
}

TEST(SceneBatcherOrder, OpaqueGroupsDrawNearestFirstAndNearToFarInside) {
    const MeshLibrary meshes;
    Material crate, ground;
    ground.specular = 0.0f;  // another look, so its own draw
    const std::vector<Material> materials{crate, ground};
    const MaterialId crateMaterial{1}, groundMaterial{2};
    const MeshId cube = meshes.Find("cube"), sphere = meshes.Find("sphere"), plane = meshes.Find("plane");

    DrawList list;
    list.Add(plane, groundMaterial, At(0, 20));  // submitted first, the picture's backdrop
    list.Add(cube, crateMaterial, At(0, 30));
    list.Add(cube, crateMaterial, At(1, 10));
    list.Add(cube, crateMaterial, At(2, 20));
    list.Add(sphere, crateMaterial, At(0, 5));

    SceneBatcher batcher;
    batcher.Build(list, {meshes, materials, {}, {}, 0.0f}, CameraParams{}, LightingParams{});

    const std::vector<MeshBatch>& opaque = batcher.Opaque();
    ASSERT_EQ(opaque.size(), 3u);
    const MeshId expected[] = {sphere, cube, plane};  // by each draw's nearest member: 5, 10, 20
    for (std::size_t i = 0; i < opaque.size(); ++i) EXPECT_EQ(opaque[i].mesh, expected[i]) << "draw " << i;

    const MeshBatch& cubes = opaque[1];
    ASSERT_EQ(cubes.instanceCount, 3u);
    float previous = -1.0f;
    for (std::uint32_t k = 0; k < cubes.instanceCount; ++k) {
        const float z = batcher.Instances()[cubes.firstInstance + k].world[3].z;
        EXPECT_GT(z, previous) << "crates inside one draw go near to far";
        previous = z;
    }
}

}  // namespace
}  // namespace eng
