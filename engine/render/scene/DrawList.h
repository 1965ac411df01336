// What the 3D scene submits for one frame: meshes, particles, trails and world-space bars and text.
// Plain data with no GL, so headless runs build it the same way.
#pragma once

#include <span>
#include <vector>

#include "engine/render/scene/Material.h"
#include "engine/render/scene/MeshInstance.h"
#include "engine/render/scene/BillboardParticle.h"
#include "engine/render/scene/ParticleStyle.h"
#include "engine/render/text/Text3D.h"
#include "engine/render/scene/TrailStrip.h"
#include "engine/render/scene/WorldBar.h"
#include "engine/render/scene/WorldLabel.h"

namespace eng {

class DrawList {
public:
    struct ParticleRun {
        ParticleStyle style;
        std::size_t first = 0;
        std::size_t count = 0;
    };

    void Clear();

    void Add(const MeshInstance& instance) { meshes.push_back(instance); }
    void Add(MeshId mesh, MaterialId material, const glm::mat4& world, glm::vec4 tint = glm::vec4(1.0f),
             bool castsShadow = false);
    // A material that exists only this frame; equal ones get the same id, so they still batch.
    MaterialId InlineMaterial(const Material& material);
    void Add(MeshId mesh, const Material& material, const glm::mat4& world, glm::vec4 tint = glm::vec4(1.0f),
             bool castsShadow = false);

    void AddParticles(const ParticleStyle& style, std::span<const BillboardParticle> batch);
    void AddTrail(const TrailStrip& trail) { trails.push_back(trail); }
    void AddBar(const WorldBar& bar) { bars.push_back(bar); }
    void AddLabel(const WorldLabel& label) { labels.push_back(label); }
    void AddText(const Text3D& text) { texts.push_back(text); }

    static bool IsInline(MaterialId id) { return (id.value & INLINE_BIT) != 0; }
    const Material* FindInline(MaterialId id) const;

    const std::vector<MeshInstance>& Meshes() const { return meshes; }
    const std::vector<BillboardParticle>& Particles() const { return particles; }
    const std::vector<ParticleRun>& ParticleRuns() const { return particleRuns; }
    const std::vector<TrailStrip>& Trails() const { return trails; }
    const std::vector<WorldBar>& Bars() const { return bars; }
    const std::vector<WorldLabel>& Labels() const { return labels; }
    const std::vector<Text3D>& Texts() const { return texts; }

private:
    static constexpr std::uint32_t INLINE_BIT = 0x80000000u;

    std::vector<MeshInstance> meshes;
    std::vector<Material> inlineMaterials;
    std::vector<BillboardParticle> particles;
    std::vector<ParticleRun> particleRuns;
    std::vector<TrailStrip> trails;
    std::vector<WorldBar> bars;
    std::vector<WorldLabel> labels;
    std::vector<Text3D> texts;
};

}  // namespace eng
