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

    std::vector<std::uint32_t> opaqueOrder, transparentOrder;
    depth.assign(items.size(), 0.0f);
    const glm::vec3 forward = CameraForward(camera);
    for (std::uint32_t i = 0; i < items.size(); ++i) {
        const MeshInstance& it = items[i];
        const MeshData* mesh = meshes.Get(it.mesh);
        if (!mesh || mesh->indices.empty()) continue;
        if (it.castsShadow) AddShadow(it, *mesh, lighting);
        if (material(it.material).transparent || it.tint.a < 1.0f) {
            const glm::vec3 center = glm::vec3(it.world * glm::vec4((mesh->boundsMin + mesh->boundsMax) * 0.5f, 1.0f));
            depth[i] = glm::dot(center - camera.position, forward);
            transparentOrder.push_back(i);
        } else {
            opaqueOrder.push_back(i);
        }
    }

    // Opaque: grouping is all that matters (the depth buffer sorts pixels); a stable sort keeps the
    // submission order inside a group, so runs are deterministic.
    std::stable_sort(opaqueOrder.begin(), opaqueOrder.end(), [&](std::uint32_t a, std::uint32_t b) {
        const MeshInstance& x = items[a];
        const MeshInstance& y = items[b];
        if (x.material.value != y.material.value) return x.material.value < y.material.value;
        return x.mesh.value < y.mesh.value;
    });
    // Transparent: far to near, so blending composes correctly.
    std::stable_sort(transparentOrder.begin(), transparentOrder.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return depth[a] > depth[b]; });

    const auto emit = [&](const std::vector<std::uint32_t>& sorted, std::vector<MeshBatch>& out) {
        for (std::uint32_t index : sorted) {
            const MeshInstance& it = items[index];
            const Material* m = &material(it.material);
            if (out.empty() || out.back().mesh != it.mesh || out.back().material != m) {
                const TextureId texture =
                    m->texture.empty() || !resources.findTexture ? TextureId{} : resources.findTexture(m->texture);
                out.push_back({it.mesh, m, texture, static_cast<std::uint32_t>(instances.size()), 0});
            }
            instances.push_back({it.world, it.tint});
            ++out.back().instanceCount;
        }
    };
    emit(opaqueOrder, opaque);
    emit(transparentOrder, transparent);

    shadowFirst = static_cast<std::uint32_t>(instances.size());
    shadowCount = static_cast<std::uint32_t>(shadows.size());
    instances.insert(instances.end(), shadows.begin(), shadows.end());

    const std::vector<BillboardParticle>& source = list.Particles();
    for (const DrawList::ParticleRun& run : list.ParticleRuns()) {
        order.resize(run.count);
        std::iota(order.begin(), order.end(), static_cast<std::uint32_t>(run.first));
        if (!run.style.additive) {
            // Alpha-blended particles overlap correctly only far to near; additive ones do not care.
            std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
                return glm::dot(source[a].position - camera.position, forward) >
                       glm::dot(source[b].position - camera.position, forward);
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
