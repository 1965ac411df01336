// Procedural mesh generation. Two grid helpers carry all the winding rules: faces laid out as seen
// from outside (u to the right, v up), and lathes swept around the y axis from a top-to-bottom profile.
#include "engine/render/scene/MeshBuilder.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng {
namespace {

struct FaceFrame {
    glm::vec3 normal;
    glm::vec3 right;  // as seen from outside
    glm::vec3 up;
};

// In a left-handed world right x up points into the face, so every frame has cross(right, up) = -normal.
constexpr FaceFrame CUBE_FACES[6] = {
    {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
    {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {-1, 0, 0}, {0, 0, 1}},
};

float TriangleArea(const MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const glm::vec3 pa = m.vertices[a].position;
    return glm::length(glm::cross(m.vertices[b].position - pa, m.vertices[c].position - pa)) * 0.5f;
}

// Poles and cone apexes collapse grid cells; their zero-area halves are left out.
void AddTriangle(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    if (TriangleArea(m, a, b, c) < 1e-9f) return;
    m.indices.insert(m.indices.end(), {a, b, c});
}

// Grid of (nu + 1) x (nv + 1) vertices already in the mesh from `base`, u fastest.
// outwardIsUCrossV tells which way cross(du, dv) points for this surface.
void AddGridTriangles(MeshData& m, std::uint32_t base, int nu, int nv, bool outwardIsUCrossV) {
    const auto at = [&](int i, int j) { return base + static_cast<std::uint32_t>(j * (nu + 1) + i); };
    for (int j = 0; j < nv; ++j) {
        for (int i = 0; i < nu; ++i) {
            const std::uint32_t a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
            if (outwardIsUCrossV) {
                AddTriangle(m, a, b, c);
                AddTriangle(m, a, c, d);
            } else {
                AddTriangle(m, a, c, b);
                AddTriangle(m, a, d, c);
            }
        }
    }
}

// One face of a box; coords are the grid lines along right and up, from -0.5 to 0.5.
// With radius > 0 the face is wrapped onto a rounded box of that edge radius.
void AddBoxFace(MeshData& m, const FaceFrame& f, const std::vector<float>& coords, float radius) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    const int n = static_cast<int>(coords.size()) - 1;
    const float inner = 0.5f - radius;
    for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n; ++i) {
            const glm::vec3 p = f.normal * 0.5f + f.right * coords[i] + f.up * coords[j];
            MeshVertex v;
            v.uv = {coords[i] + 0.5f, coords[j] + 0.5f};
            if (radius > 0.0f) {
                const glm::vec3 core = glm::clamp(p, glm::vec3(-inner), glm::vec3(inner));
                v.normal = glm::normalize(p - core);
                v.position = core + v.normal * radius;
            } else {
                v.position = p;
                v.normal = f.normal;
            }
            m.vertices.push_back(v);
        }
    }
    AddGridTriangles(m, base, n, n, false);
}

struct ProfilePoint {
    float radius;
    float y;
    glm::vec2 normal;  // (radial, y)
};

// Sweeps a profile listed from top to bottom around the y axis; seam vertices are duplicated for uvs.
void AddLathe(MeshData& m, const std::vector<ProfilePoint>& profile, int segments) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    const int rows = static_cast<int>(profile.size());
    for (int k = 0; k < rows; ++k) {
        for (int s = 0; s <= segments; ++s) {
            const float phi = glm::two_pi<float>() * static_cast<float>(s % segments) / static_cast<float>(segments);
            const float c = std::cos(phi), sn = std::sin(phi);
            const ProfilePoint& p = profile[k];
            MeshVertex v;
            v.position = {p.radius * c, p.y, p.radius * sn};
            v.normal = glm::normalize(glm::vec3(p.normal.x * c, p.normal.y, p.normal.x * sn));
            v.uv = {static_cast<float>(s) / static_cast<float>(segments),
                    1.0f - static_cast<float>(k) / static_cast<float>(rows - 1)};
            m.vertices.push_back(v);
        }
    }
    // Going around in phi and down the profile, cross(d/dphi, d/dprofile) points outwards.
    AddGridTriangles(m, base, segments, rows - 1, true);
}

// Flat disc at height y facing up or down.
void AddCap(MeshData& m, float y, float radius, bool facingUp, int segments) {
    const auto center = static_cast<std::uint32_t>(m.vertices.size());
    const glm::vec3 n(0.0f, facingUp ? 1.0f : -1.0f, 0.0f);
    m.vertices.push_back({{0.0f, y, 0.0f}, n, {0.5f, 0.5f}});
    for (int s = 0; s < segments; ++s) {
        const float phi = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
        const float c = std::cos(phi), sn = std::sin(phi);
        m.vertices.push_back({{radius * c, y, radius * sn}, n, {0.5f + 0.5f * c, 0.5f + 0.5f * sn}});
    }
    for (int s = 0; s < segments; ++s) {
        const std::uint32_t a = center + 1 + static_cast<std::uint32_t>(s);
        const std::uint32_t b = center + 1 + static_cast<std::uint32_t>((s + 1) % segments);
        // Increasing phi turns from +x towards +z, which is clockwise seen from above.
        if (facingUp) {
            AddTriangle(m, center, b, a);
        } else {
            AddTriangle(m, center, a, b);
        }
    }
}

// Convex flat polygon; the winding is chosen from the given outward normal.
void AddPolygon(MeshData& m, std::initializer_list<glm::vec3> corners, glm::vec3 normal) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    const glm::vec3 n = glm::normalize(normal);
    const glm::vec3 ref = std::abs(n.y) > 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    const glm::vec3 tu = glm::normalize(glm::cross(ref, n));
    const glm::vec3 tv = glm::cross(n, tu);
    for (const glm::vec3& p : corners) {
        m.vertices.push_back({p, n, {glm::dot(p, tu) + 0.5f, glm::dot(p, tv) + 0.5f}});
    }
    const auto count = static_cast<std::uint32_t>(corners.size());
    for (std::uint32_t i = 1; i + 1 < count; ++i) {
        std::uint32_t a = base, b = base + i, c = base + i + 1;
        const glm::vec3 face = glm::cross(m.vertices[b].position - m.vertices[a].position,
                                          m.vertices[c].position - m.vertices[a].position);
        if (glm::dot(face, n) < 0.0f) std::swap(b, c);
        AddTriangle(m, a, b, c);
    }
}

MeshData Finish(MeshData m) {
    m.ComputeBounds();
    return m;
}

}  // namespace

MeshData MeshBuilder::Cube() {
    MeshData m;
    for (const FaceFrame& f : CUBE_FACES) AddBoxFace(m, f, {-0.5f, 0.5f}, 0.0f);
    return Finish(std::move(m));
}

MeshData MeshBuilder::RoundedCube(float radius, int bevelSegments) {
    radius = std::clamp(radius, 0.001f, 0.49f);
    bevelSegments = std::max(1, bevelSegments);
    // Each face carries half of every bevel: grid lines at r*tan(angle) give even angular steps
    // from the flat part (0 degrees) to the cube edge (45 degrees).
    std::vector<float> coords;
    const float inner = 0.5f - radius;
    for (int k = bevelSegments; k >= 0; --k) {
        const float angle = glm::quarter_pi<float>() * static_cast<float>(k) / static_cast<float>(bevelSegments);
        coords.push_back(-inner - radius * std::tan(angle));
    }
    for (int k = 0; k <= bevelSegments; ++k) {
        const float angle = glm::quarter_pi<float>() * static_cast<float>(k) / static_cast<float>(bevelSegments);
        coords.push_back(inner + radius * std::tan(angle));
    }
    MeshData m;
    for (const FaceFrame& f : CUBE_FACES) AddBoxFace(m, f, coords, radius);
    return Finish(std::move(m));
}

MeshData MeshBuilder::Cylinder(int segments) {
    segments = std::max(3, segments);
    MeshData m;
    AddLathe(m, {{0.5f, 1.0f, {1, 0}}, {0.5f, -1.0f, {1, 0}}}, segments);
    AddCap(m, 1.0f, 0.5f, true, segments);
    AddCap(m, -1.0f, 0.5f, false, segments);
    return Finish(std::move(m));
}

MeshData MeshBuilder::Cone(int segments) {
    segments = std::max(3, segments);
    // Slant normal of a cone with radius 0.5 over height 1.
    const glm::vec2 slant = glm::normalize(glm::vec2(1.0f, 0.5f));
    MeshData m;
    AddLathe(m, {{0.0f, 0.5f, slant}, {0.5f, -0.5f, slant}}, segments);
    AddCap(m, -0.5f, 0.5f, false, segments);
    return Finish(std::move(m));
}

MeshData MeshBuilder::Sphere(int segments, int rings) {
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    std::vector<ProfilePoint> profile;
    for (int k = 0; k <= rings; ++k) {
        const float theta = glm::pi<float>() * static_cast<float>(k) / static_cast<float>(rings);
        const glm::vec2 n(std::sin(theta), std::cos(theta));
        profile.push_back({0.5f * n.x, 0.5f * n.y, n});
    }
    MeshData m;
    AddLathe(m, profile, segments);
    return Finish(std::move(m));
}

MeshData MeshBuilder::Capsule(int segments, int capRings) {
    segments = std::max(3, segments);
    capRings = std::max(1, capRings);
    std::vector<ProfilePoint> profile;
    for (int k = 0; k <= capRings; ++k) {
        const float theta = glm::half_pi<float>() * static_cast<float>(k) / static_cast<float>(capRings);
        const glm::vec2 n(std::sin(theta), std::cos(theta));
        profile.push_back({0.5f * n.x, 0.5f + 0.5f * n.y, n});
    }
    for (int k = 0; k <= capRings; ++k) {
        const float theta =
            glm::half_pi<float>() + glm::half_pi<float>() * static_cast<float>(k) / static_cast<float>(capRings);
        const glm::vec2 n(std::sin(theta), std::cos(theta));
        profile.push_back({0.5f * n.x, -0.5f + 0.5f * n.y, n});
    }
    MeshData m;
    AddLathe(m, profile, segments);
    return Finish(std::move(m));
}

MeshData MeshBuilder::Plane(int subdivisions) {
    subdivisions = std::max(1, subdivisions);
    std::vector<float> coords;
    for (int i = 0; i <= subdivisions; ++i) {
        coords.push_back(-0.5f + static_cast<float>(i) / static_cast<float>(subdivisions));
    }
    MeshData m;
    AddBoxFace(m, CUBE_FACES[4], coords, 0.0f);
    for (MeshVertex& v : m.vertices) v.position = {v.position.x * 10.0f, 0.0f, v.position.z * 10.0f};
    return Finish(std::move(m));
}

MeshData MeshBuilder::Quad() {
    MeshData m;
    AddBoxFace(m, CUBE_FACES[0], {-0.5f, 0.5f}, 0.0f);
    for (MeshVertex& v : m.vertices) v.position.z = 0.0f;
    return Finish(std::move(m));
}

MeshData MeshBuilder::Torus(int segments, int sides) {
    segments = std::max(3, segments);
    sides = std::max(3, sides);
    std::vector<ProfilePoint> profile;
    // Start at the top of the tube and go down its outer side first, so the lathe winds outwards.
    for (int k = 0; k <= sides; ++k) {
        const float alpha =
            glm::half_pi<float>() - glm::two_pi<float>() * static_cast<float>(k) / static_cast<float>(sides);
        const glm::vec2 n(std::cos(alpha), std::sin(alpha));
        profile.push_back({0.35f + 0.15f * n.x, 0.15f * n.y, n});
    }
    MeshData m;
    AddLathe(m, profile, segments);
    return Finish(std::move(m));
}

MeshData MeshBuilder::Wedge() {
    const float h = 0.5f;
    MeshData m;
    AddPolygon(m, {{-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}}, {0, -1, 0});
    AddPolygon(m, {{-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}}, {0, 0, 1});
    AddPolygon(m, {{-h, -h, -h}, {h, -h, -h}, {h, h, h}, {-h, h, h}}, {0, 1, -1});
    AddPolygon(m, {{-h, -h, -h}, {-h, -h, h}, {-h, h, h}}, {-1, 0, 0});
    AddPolygon(m, {{h, -h, -h}, {h, -h, h}, {h, h, h}}, {1, 0, 0});
    return Finish(std::move(m));
}

}  // namespace eng
