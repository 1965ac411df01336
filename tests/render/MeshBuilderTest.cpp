// Procedural meshes: unit normals, outward winding, closed surfaces and the sizes prefab data expects.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "engine/render/scene/MeshBuilder.h"
#include "engine/render/scene/MeshLibrary.h"
#include "NamedCase.h"

namespace eng {
namespace {

using testing_names::PrintTo;

// Checks the meshes of MeshLibrary by geometry alone: each row names a mesh and gives its expected
// bounds and its volume or area. The fixture looks the mesh up by name, and the parameterised
// tests walk its index list three at a time, one triangle per step. The plain tests after them
// cover what a row can't express, such as fixed facing directions and the library's handling of
// names.
struct MeshCase {
    std::string name;
    bool closed;
    float volumeOrArea;  // volume for closed meshes, area for open ones
    float tolerance;     // relative
    glm::vec3 boundsMin;
    glm::vec3 boundsMax;
};

// Rounded cube of edge 1 and radius r: edges lose prisms, corners lose cube-minus-sphere bits.
float RoundedCubeVolume(float r) {
    const float pi = glm::pi<float>();
    // Each of the 12 edges has a straight part 1 - 2r long and loses a square of side r less a
    // quarter circle; each of the 8 corners loses a cube of side r less an eighth of a sphere. For
    // r = 0.12 that is 1 - 0.0282 - 0.0066, about 0.965.
    return 1.0f - 12.0f * (1.0f - 2.0f * r) * r * r * (1.0f - pi / 4.0f) - 8.0f * r * r * r * (1.0f - pi / 6.0f);
}

const float PI = glm::pi<float>();

// Volumes of round shapes are those of the ideal solids, which flat facets only approximate, so
// they get a few percent of tolerance while flat shapes get 1e-5. The capsule is a cylinder of
// height 1 plus a full sphere, both of radius 0.5: 0.785 + 0.524 = 1.309.
const MeshCase CASES[] = {
    {"cube", true, 1.0f, 1e-5f, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {"rounded_cube", true, RoundedCubeVolume(0.12f), 0.006f, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {"cylinder", true, PI * 0.25f * 2.0f, 0.02f, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
    {"cone", true, PI * 0.25f / 3.0f, 0.02f, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {"sphere", true, 4.0f / 3.0f * PI * 0.125f, 0.03f, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {"capsule", true, PI * 0.25f + 4.0f / 3.0f * PI * 0.125f, 0.03f, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
    {"torus", true, 2.0f * PI * PI * 0.35f * 0.15f * 0.15f, 0.04f, {-0.5f, -0.15f, -0.5f}, {0.5f, 0.15f, 0.5f}},
    {"wedge", true, 0.5f, 1e-5f, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
    {"plane", false, 100.0f, 1e-5f, {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}},
    {"quad", false, 1.0f, 1e-5f, {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}},
};

using EdgeKey = std::tuple<long, long, long, long, long, long>;

// Snaps a coordinate to a grid of 1e-4, so 0.38 becomes 3800. Vertices split for their normals but
// lying at the same place then share one key.
long Quantize(float v) { return std::lround(v * 1e4f); }

class MeshShapes : public ::testing::TestWithParam<MeshCase> {
protected:
    const MeshData& Mesh() {
        const MeshData* m = library.Get(library.Find(GetParam().name));
        EXPECT_NE(m, nullptr);
        return *m;
    }
    MeshLibrary library;
};

TEST_P(MeshShapes, IndicesAreTrianglesInRangeAndNormalsAreUnit) {
    const MeshData& m = Mesh();
    // An empty list would pass the checks below, since 0 is divisible by 3 and the loops would not
    // run.
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    for (std::uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
    for (const MeshVertex& v : m.vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
}

TEST_P(MeshShapes, TrianglesFaceTheSameWayAsTheirNormals) {
    const MeshData& m = Mesh();
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const MeshVertex& a = m.vertices[m.indices[t]];
        const MeshVertex& b = m.vertices[m.indices[t + 1]];
        const MeshVertex& c = m.vertices[m.indices[t + 2]];
        // The cross product points to the side from which a, b, c run counter-clockwise, and
        // swapping two indices reverses it.
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        ASSERT_GT(glm::length(face), 1e-9f) << "degenerate triangle " << t / 3;
        // A cosine above 0.2 allows up to about 78 degrees between the face and its averaged
        // normals, so smooth shading passes and a reversed triangle, with a negative cosine, does
        // not.
        EXPECT_GT(glm::dot(glm::normalize(face), glm::normalize(a.normal + b.normal + c.normal)), 0.2f)
            << "triangle " << t / 3 << " is wound inwards";
    }
}

TEST_P(MeshShapes, ClosedShapesAreWatertightWithOutwardVolume) {
    const MeshData& m = Mesh();
    // Every edge, welded by position, must be used once in each direction.
    std::map<EdgeKey, int> directed;
    double measure = 0.0;
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const glm::vec3 p[3] = {m.vertices[m.indices[t]].position, m.vertices[m.indices[t + 1]].position,
                                m.vertices[m.indices[t + 2]].position};
        if (GetParam().closed) {
            // Signed volume of the tetrahedron from the origin to this triangle. Over a closed
            // surface the parts outside the shape cancel, leaving the enclosed volume; a mesh
            // wound inwards would sum to a negative number and fail.
            measure += glm::dot(p[0], glm::cross(p[1], p[2])) / 6.0;
        } else {
            measure += glm::length(glm::cross(p[1] - p[0], p[2] - p[0])) * 0.5;
        }
        // Records the edges 0-1, 1-2 and 2-0, with their direction kept in the key.
        for (int e = 0; e < 3; ++e) {
            const glm::vec3 a = p[e], b = p[(e + 1) % 3];
            ++directed[{Quantize(a.x), Quantize(a.y), Quantize(a.z), Quantize(b.x), Quantize(b.y), Quantize(b.z)}];
        }
    }
    // Open shapes are left out because their rim edges belong to one triangle and have no partner.
    if (GetParam().closed) {
        for (const auto& [edge, count] : directed) {
            const auto& [ax, ay, az, bx, by, bz] = edge;
            // Two neighbours wound the same way cross their shared edge in opposite directions, so
            // the partner has the two end points swapped.
            const auto reverse = directed.find({bx, by, bz, ax, ay, az});
            ASSERT_EQ(count, 1) << "edge used twice in one direction";
            ASSERT_NE(reverse, directed.end()) << "open edge";
            ASSERT_EQ(reverse->second, 1);
        }
    }
    EXPECT_NEAR(measure, GetParam().volumeOrArea, GetParam().volumeOrArea * GetParam().tolerance);
}

TEST_P(MeshShapes, BoundsMatchThePrimitiveSize) {
    const MeshData& m = Mesh();
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(m.boundsMin[i], GetParam().boundsMin[i], 1e-4f) << "axis " << i;
        EXPECT_NEAR(m.boundsMax[i], GetParam().boundsMax[i], 1e-4f) << "axis " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Primitives, MeshShapes, ::testing::ValuesIn(CASES),
                         testing_names::CaseName{});

TEST(MeshOrientation, FlatPrimitivesFaceTheirDocumentedWay) {
    MeshLibrary library;
    const struct {
        const char* name;
        glm::vec3 normal;
    } cases[] = {{"plane", {0, 1, 0}}, {"quad", {0, 0, -1}}};
    for (const auto& c : cases) {
        for (const MeshVertex& v : library.Get(library.Find(c.name))->vertices) {
            EXPECT_NEAR(glm::distance(v.normal, c.normal), 0.0f, 1e-5f) << c.name;
        }
    }
}

TEST(MeshOrientation, RoundedCubeKeepsFlatFacesBetweenItsBevels) {
    MeshLibrary library;
    int flatTop = 0;
    for (const MeshVertex& v : library.Get(library.Find("rounded_cube"))->vertices) {
        if (std::abs(v.position.y - 0.5f) < 1e-5f) {
            ++flatTop;
            EXPECT_NEAR(v.normal.y, 1.0f, 1e-5f);
            // With a bevel of 0.12 the flat top must end at 0.5 - 0.12 = 0.38 from the centre.
            EXPECT_LE(std::abs(v.position.x), 0.5f - 0.12f + 1e-5f);
        }
    }
    // Keeps the loop from passing with nothing checked; a flat rectangle needs at least four
    // corners.
    EXPECT_GE(flatTop, 4);
}

TEST(MeshLibraryNames, UnknownNamesGiveNoMeshAndReAddingKeepsTheId) {
    MeshLibrary library;
    EXPECT_FALSE(library.Find("teapot").Valid());
    EXPECT_EQ(library.Get(MeshId{}), nullptr);
    const MeshId cube = library.Find("cube");
    const std::uint64_t before = library.Revision(cube);
    // Adding under a known name replaces the mesh behind the same id, so ids already handed out
    // stay usable; the changed revision is what reveals the new content.
    EXPECT_EQ(library.Add("cube", MeshBuilder::Wedge()), cube);
    EXPECT_NE(library.Revision(cube), before);
}

}  // namespace
}  // namespace eng
