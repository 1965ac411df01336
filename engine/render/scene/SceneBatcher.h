// Sorts and groups a frame's meshes into instanced draws: opaque grouped by material and mesh,
// nearest first, transparent back to front (merging neighbours that share mesh and material), blob
// shadows in one draw, particles per style. Pure CPU, so draw-call counts exist headless too.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/CameraParams.h"
#include "engine/render/scene/DrawList.h"
#include "engine/render/scene/LightingParams.h"
#include "engine/render/scene/MeshLibrary.h"
#include "engine/render/scene/SceneBatch.h"

namespace eng {

class SceneBatcher {
public:
    struct Resources {
        const MeshLibrary& meshes;
        const std::vector<Material>& materials;  // materials[i] has id i + 1
        std::function<TextureId(const std::string&)> findTexture;
        TextureId particleTexture;  // for particle styles that name none
        float viewportHeight = 0.0f;  // pixels; small figures take their mesh's low-detail variant
    };
    // Opaque figures spanning less than this share of the viewport's height are lit per vertex:
    // at that size the light across a triangle changes too little to show.
    static constexpr float VERTEX_LIT_BELOW = 0.1f;

    void Build(const DrawList& list, const Resources& resources, const CameraParams& camera,
               const LightingParams& lighting);

    const std::vector<InstanceData>& Instances() const { return instances; }
    const std::vector<MeshBatch>& Opaque() const { return opaque; }
    const std::vector<MeshBatch>& Transparent() const { return transparent; }
    // Shadow instances sit in Instances() from ShadowFirst() on; they draw a flat unit quad.
    std::uint32_t ShadowFirst() const { return shadowFirst; }
    std::uint32_t ShadowCount() const { return shadowCount; }
    const std::vector<ParticleInstance>& Particles() const { return particles; }
    const std::vector<ParticleBatch>& ParticleBatches() const { return particleBatches; }

private:
    void AddShadow(const MeshInstance& instance, const MeshData& mesh, const LightingParams& lighting);
    // The index in `looks` of a material's look: the material with its colour left to the instances.
    std::uint32_t LookOf(MaterialId id, const Material& material);

    std::vector<InstanceData> instances;
    std::vector<InstanceData> shadows;
    std::vector<MeshBatch> opaque;
    std::vector<MeshBatch> transparent;
    std::uint32_t shadowFirst = 0;
    std::uint32_t shadowCount = 0;
    std::vector<ParticleInstance> particles;
    std::vector<ParticleBatch> particleBatches;
    struct SortKey {
        float depth;          // distance along the view
        std::uint64_t group;  // opaque: material, then mesh
        std::uint32_t index;  // into the draw list; ties keep submission order
    };
    std::vector<SortKey> opaqueKeys, transparentKeys;
    struct GroupRun {
        float nearest;
        std::uint32_t begin, end;  // into opaqueKeys
    };
    std::vector<GroupRun> groupRuns;
    std::vector<SortKey> nearFirst;  // opaqueKeys in drawing order
    std::vector<MeshId> drawnMesh;  // per draw-list item: its mesh or the low-detail variant
    std::vector<std::uint8_t> smallFigure;  // per draw-list item: opaque, plain and small enough to light per vertex
    std::vector<Material> looks;    // kept across frames: it only grows by distinct looks
    std::vector<std::pair<std::uint32_t, std::uint32_t>> lookOfMaterial;  // this frame's material id, look
    std::vector<std::uint32_t> order;
};

}  // namespace eng
