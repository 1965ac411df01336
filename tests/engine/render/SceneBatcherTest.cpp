// Drawing order of opaque meshes: what is nearest draws first, so software GL's depth test throws
// away the pixels behind it before they are shaded; and which draws are lit per vertex.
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

// Small plain figures are lit per vertex; what a pixel alone can do (a back face's flipped normal,
// a texture) or a figure large enough for the light to change across a triangle keeps it per pixel.
TEST(SceneBatcherLight, SmallPlainFiguresAreLitPerVertex) {
    const MeshLibrary meshes;
    Material plain, unlit, twoSided, textured;
    unlit.lit = false;
    twoSided.doubleSided = true;
    textured.texture = "wood";
    const std::vector<Material> materials{plain, unlit, twoSided, textured};
    // A unit cube spans about 72 of 960 pixels 20 units away, about 350 at 5.
    const struct {
        const char* what;
        std::uint32_t material;
        float z;
        float viewportHeight;
        bool vertexLit;
    } cases[] = {
        {"small", 1, 20.0f, 960.0f, true},
        {"near", 1, 5.0f, 960.0f, false},
        {"small in a tall window, still under a tenth", 1, 20.0f, 1920.0f, true},
        {"small but unlit", 2, 20.0f, 960.0f, false},
        {"small but double-sided", 3, 20.0f, 960.0f, false},
        {"small but textured", 4, 20.0f, 960.0f, false},
        {"no viewport to measure by", 1, 20.0f, 0.0f, false},
    };
    for (const auto& c : cases) {
        DrawList list;
        list.Add(meshes.Find("cube"), MaterialId{c.material}, At(0, c.z));
        SceneBatcher batcher;
        batcher.Build(list, {meshes, materials, {}, {}, c.viewportHeight}, CameraParams{}, LightingParams{});
        ASSERT_EQ(batcher.Opaque().size(), 1u) << c.what;
        EXPECT_EQ(batcher.Opaque()[0].vertexLit, c.vertexLit) << c.what;
    }

    // One mesh and look both near and far: still one draw, lit per pixel for the near one's sake.
    DrawList list;
    list.Add(meshes.Find("cube"), MaterialId{1}, At(0, 20));
    list.Add(meshes.Find("cube"), MaterialId{1}, At(1, 5));
    SceneBatcher batcher;
    batcher.Build(list, {meshes, materials, {}, {}, 960.0f}, CameraParams{}, LightingParams{});
    ASSERT_EQ(batcher.Opaque().size(), 1u);
    EXPECT_FALSE(batcher.Opaque()[0].vertexLit);
}

}  // namespace
}  // namespace eng
