// Scene sorting, instancing and blob shadow placement.
#include "engine/render/scene/SceneBatcher.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/CameraMath.h"

namespace eng {
namespace {

const Material& DefaultMaterial() {
    static const Material material;
    return material;
}

glm::vec3 Horizontal(glm::vec3 v) { return {v.x, 0.0f, v.z}; }

// Pixels of screen height the mesh's bounding sphere spans; huge when it reaches the camera.
// `tanHalfFov` is the tangent of half the camera's vertical field of view, taken once a frame.
float ScreenHeight(const MeshData& mesh, const glm::mat4& world, const CameraParams& camera, glm::vec3 forward,
                   float tanHalfFov, float viewportHeight) {
    const glm::vec3 half = (mesh.boundsMax - mesh.boundsMin) * 0.5f;
    const glm::vec3 center = glm::vec3(world * glm::vec4((mesh.boundsMin + mesh.boundsMax) * 0.5f, 1.0f));
    const float radius = glm::length(glm::vec3(glm::length(glm::vec3(world[0]) * half.x),
                                               glm::length(glm::vec3(world[1]) * half.y),
                                               glm::length(glm::vec3(world[2]) * half.z)));
    float visibleHeight = 2.0f * camera.orthographicSize;
    if (!camera.orthographic) {
        const float depth = glm::dot(center - camera.position, forward) - radius;
        if (depth <= camera.nearClip) return 1e9f;
        visibleHeight = 2.0f * depth * tanHalfFov;
    }
    return visibleHeight > 0.0f ? 2.0f * radius / visibleHeight * viewportHeight : 1e9f;
}

}  // namespace

void SceneBatcher::Build(const DrawList& list, const Resources& resources, const CameraParams& camera,
                         const LightingParams& lighting) {
    const MeshLibrary& meshes = resources.meshes;
    const std::vector<Material>& registered = resources.materials;
    instances.clear();
    shadows.clear();
    opaque.clear();
    transparent.clear();
    particles.clear();
    particleBatches.clear();
    shadowFirst = shadowCount = 0;

    const std::vector<MeshInstance>& items = list.Meshes();
    const auto material = [&](MaterialId id) -> const Material& {
        if (const Material* m = list.FindInline(id)) return *m;
        if (id.Valid() && !DrawList::IsInline(id) && id.value <= registered.size()) return registered[id.value - 1];
        return DefaultMaterial();
    };

    // Sort keys beside the indices, so sorting moves small records and never re-reads the instances;
    // the index breaks ties, which keeps the submission order inside a group without a stable sort's
    // scratch buffer.
    opaqueKeys.clear();
    transparentKeys.clear();
    lookOfMaterial.clear();  // inline material ids mean something else each frame
    const glm::vec3 forward = CameraForward(camera);
    const float tanHalfFov = TanHalfFovY(camera);
    drawnMesh.resize(items.size());
    smallFigure.assign(items.size(), 0);
    for (std::uint32_t i = 0; i < items.size(); ++i) {
        const MeshInstance& it = items[i];
        const MeshData* mesh = meshes.Get(it.mesh);
        if (!mesh || mesh->indices.empty()) continue;
        if (it.castsShadow) AddShadow(it, *mesh, lighting);
        drawnMesh[i] = it.mesh;
        const float height = resources.viewportHeight > 0.0f
                                 ? ScreenHeight(*mesh, it.world, camera, forward, tanHalfFov, resources.viewportHeight)
                                 : 1e9f;
        // Down the chain of coarser variants as far as the figure is small enough for.
        for (const MeshLibrary::LowDetail* low = meshes.LowDetailOf(it.mesh); low && height < low->belowPixels;
             low = meshes.LowDetailOf(low->mesh))
            drawnMesh[i] = low->mesh;
        const glm::vec3 center = glm::vec3(it.world * glm::vec4((mesh->boundsMin + mesh->boundsMax) * 0.5f, 1.0f));
        const float depth = glm::dot(center - camera.position, forward);
        const Material& m = material(it.material);
        if (m.transparent || it.tint.a < 1.0f) {
            transparentKeys.push_back({depth, 0, i});
        } else {
            const std::uint64_t look = LookOf(it.material, m);
            // Back faces need the flipped normal only a pixel knows; textures are sampled per pixel anyway.
            smallFigure[i] = height < VERTEX_LIT_BELOW * resources.viewportHeight && m.lit && !m.doubleSided &&
                             m.texture.empty();
            opaqueKeys.push_back({depth, (look << 32) | drawnMesh[i].value, i});
        }
    }
    // Opaque: grouped into draws, each group near to far and the groups by their nearest member,
    // so what is drawn first hides what lies behind it and the pixels under it are never shaded
    // (crates under the top layer, ground under the pile). The depth buffer keeps the picture the same.
    std::sort(opaqueKeys.begin(), opaqueKeys.end(), [](const SortKey& a, const SortKey& b) {
        if (a.group != b.group) return a.group < b.group;
        return a.depth != b.depth ? a.depth < b.depth : a.index < b.index;
    });
    groupRuns.clear();
    for (std::uint32_t k = 0; k < opaqueKeys.size(); ++k) {
        if (k == 0 || opaqueKeys[k].group != opaqueKeys[k - 1].group) groupRuns.push_back({opaqueKeys[k].depth, k, k});
        ++groupRuns.back().end;
    }
    std::sort(groupRuns.begin(), groupRuns.end(), [](const GroupRun& a, const GroupRun& b) {
        return a.nearest != b.nearest ? a.nearest < b.nearest : a.begin < b.begin;
    });
    nearFirst.clear();
    for (const GroupRun& run : groupRuns)
        nearFirst.insert(nearFirst.end(), opaqueKeys.begin() + run.begin, opaqueKeys.begin() + run.end);
    // Transparent: far to near, so blending composes correctly.
    std::sort(transparentKeys.begin(), transparentKeys.end(), [](const SortKey& a, const SortKey& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.index < b.index;
    });

    // Opaque instances draw with their material's look and carry its colour in their tint (the shader
    // multiplies the two), so materials that differ only in colour share one draw per mesh.
    const auto emit = [&](const std::vector<SortKey>& sorted, std::vector<MeshBatch>& out, bool byLook) {
        for (const SortKey& key : sorted) {
            const MeshInstance& it = items[key.index];
            const MeshId mesh = drawnMesh[key.index];
            const Material& own = material(it.material);
            const Material* m = byLook ? &looks[static_cast<std::size_t>(key.group >> 32)] : &own;
            // A draw is lit per vertex only when every figure in it is small: no draw is split for it.
            const bool vertexLit = byLook && smallFigure[key.index];
            if (out.empty() || out.back().mesh != mesh || out.back().material != m) {
                const TextureId texture =
                    m->texture.empty() || !resources.findTexture ? TextureId{} : resources.findTexture(m->texture);
                out.push_back({mesh, m, texture, static_cast<std::uint32_t>(instances.size()), 0, vertexLit});
            }
            out.back().vertexLit = out.back().vertexLit && vertexLit;
            instances.push_back({it.world, byLook ? own.color * it.tint : it.tint});
            ++out.back().instanceCount;
        }
    };
    emit(nearFirst, opaque, true);
    emit(transparentKeys, transparent, false);

    shadowFirst = static_cast<std::uint32_t>(instances.size());
    shadowCount = static_cast<std::uint32_t>(shadows.size());
    instances.insert(instances.end(), shadows.begin(), shadows.end());

    const std::vector<BillboardParticle>& source = list.Particles();
    for (const DrawList::ParticleRun& run : list.ParticleRuns()) {
        order.resize(run.count);
        std::iota(order.begin(), order.end(), static_cast<std::uint32_t>(run.first));
        if (!run.style.additive) {
            // Alpha-blended particles overlap correctly only far to near; additive ones do not care.
            std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
                const float da = glm::dot(source[a].position - camera.position, forward);
                const float db = glm::dot(source[b].position - camera.position, forward);
                return da != db ? da > db : a < b;
            });
        }
        ParticleBatch batch{run.style, static_cast<std::uint32_t>(particles.size()), 0};
        if (!batch.style.texture.Valid()) batch.style.texture = resources.particleTexture;
        for (std::uint32_t i : order) {
            const BillboardParticle& p = source[i];
            if (p.size <= 0.0f || p.color.a <= 0.0f) continue;
            particles.push_back({glm::vec4(p.position, p.size), p.color, glm::vec4(p.rotation, 0.0f, 0.0f, 0.0f)});
            ++batch.count;
        }
        if (batch.count > 0) particleBatches.push_back(batch);
    }
}

std::uint32_t SceneBatcher::LookOf(MaterialId id, const Material& m) {
    for (const auto& [material, look] : lookOfMaterial)
        if (material == id.value) return look;
    Material plain = m;
    plain.color = glm::vec4(1.0f);
    auto found = std::find(looks.begin(), looks.end(), plain);
    const auto look = static_cast<std::uint32_t>(found - looks.begin());
    if (found == looks.end()) looks.push_back(std::move(plain));
    lookOfMaterial.emplace_back(id.value, look);
    return look;
}

void SceneBatcher::AddShadow(const MeshInstance& it, const MeshData& mesh, const LightingParams& lighting) {
    const glm::vec3 halfExtent = (mesh.boundsMax - mesh.boundsMin) * 0.5f;
    const glm::vec3 center = glm::vec3(it.world * glm::vec4((mesh.boundsMin + mesh.boundsMax) * 0.5f, 1.0f));
    const glm::vec3 ax = glm::vec3(it.world[0]) * halfExtent.x;
    const glm::vec3 ay = glm::vec3(it.world[1]) * halfExtent.y;
    const glm::vec3 az = glm::vec3(it.world[2]) * halfExtent.z;
    const float bottom = center.y - (std::abs(ax.y) + std::abs(ay.y) + std::abs(az.y));
    const float height = std::max(0.0f, bottom - lighting.groundHeight);
    const float fade = 1.0f - height / std::max(lighting.shadowFadeHeight, 1e-3f);
    const float alpha = lighting.shadowStrength * fade * it.tint.a;
    if (alpha <= 0.01f) return;

    // The footprint is the box's two horizontal-most axes; a toppled body's up axis lies flat and
    // stretches whichever of them it runs along.
    glm::vec3 u = Horizontal(ax), v = Horizontal(az);
    const glm::vec3 w = Horizontal(ay);
    if (std::abs(glm::dot(w, u)) * glm::length(v) >= std::abs(glm::dot(w, v)) * glm::length(u)) {
        u += glm::dot(w, u) >= 0.0f ? w : -w;
    } else {
        v += glm::dot(w, v) >= 0.0f ? w : -w;
    }
    const float minimum = 0.05f;
    if (glm::length(u) < minimum) u = glm::length(v) > 1e-4f ? glm::normalize(glm::vec3(v.z, 0, -v.x)) * minimum : glm::vec3(minimum, 0, 0);
    if (glm::length(v) < minimum) v = glm::normalize(glm::vec3(-u.z, 0, u.x)) * minimum;

    // Higher casters throw a bigger, fainter blob.
    const float scale = 2.0f * lighting.shadowScale * (1.0f + 0.35f * height / std::max(lighting.shadowFadeHeight, 1e-3f));
    InstanceData s;
    s.world = glm::mat4(glm::vec4(u * scale, 0.0f), glm::vec4(0.0f, 1.0f, 0.0f, 0.0f), glm::vec4(v * scale, 0.0f),
                        glm::vec4(center.x, lighting.groundHeight, center.z, 1.0f));
    s.tint = {0.0f, 0.0f, 0.0f, alpha};
    shadows.push_back(s);
}

}  // namespace eng
