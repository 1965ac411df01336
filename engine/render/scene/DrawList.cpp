// Per-frame scene submissions.
#include "engine/render/scene/DrawList.h"

#include <algorithm>

namespace eng {

// Gathers a frame's submissions into flat vectors, giving one-off materials temporary ids and
// merging neighbouring particle batches into runs. Inline ids and run offsets are positions in
// these vectors, so Clear empties them together and ids handed out earlier stop being meaningful.
void DrawList::Clear() {
    meshes.clear();
    inlineMaterials.clear();
    particles.clear();
    particleRuns.clear();
    trails.clear();
    bars.clear();
    labels.clear();
    texts.clear();
}

void DrawList::Add(MeshId mesh, MaterialId material, const glm::mat4& world, glm::vec4 tint, bool castsShadow) {
    meshes.push_back({mesh, material, world, tint, castsShadow});
}

MaterialId DrawList::InlineMaterial(const Material& material) {
    // Frames hold a handful of distinct inline materials, so a linear search is the cheap option.
    auto it = std::find(inlineMaterials.begin(), inlineMaterials.end(), material);
    if (it == inlineMaterials.end()) {
        inlineMaterials.push_back(material);
        it = inlineMaterials.end() - 1;
    }
    // The index is stored plus one under the top bit: the first material gets 0x80000001, the
    // second 0x80000002.
    return MaterialId{INLINE_BIT | static_cast<std::uint32_t>(it - inlineMaterials.begin() + 1)};
}

void DrawList::Add(MeshId mesh, const Material& material, const glm::mat4& world, glm::vec4 tint,
                   bool castsShadow) {
    Add(mesh, InlineMaterial(material), world, tint, castsShadow);
}

const Material* DrawList::FindInline(MaterialId id) const {
    if (!IsInline(id)) return nullptr;
    // An id with just the top bit set wraps to 0xFFFFFFFF here, which the size check turns into
    // null.
    const std::uint32_t index = (id.value & ~INLINE_BIT) - 1;
    return index < inlineMaterials.size() ? &inlineMaterials[index] : nullptr;
}

void DrawList::AddParticles(const ParticleStyle& style, std::span<const BillboardParticle> batch) {
    if (batch.empty()) return;
    // A run is one contiguous slice, so just the last can grow: styles A, A, B, A give three runs.
    if (!particleRuns.empty() && particleRuns.back().style == style) {
        particleRuns.back().count += batch.size();
    } else {
        // The current size is the new run's start because the batch is appended afterwards.
        particleRuns.push_back({style, particles.size(), batch.size()});
    }
    particles.insert(particles.end(), batch.begin(), batch.end());
}

}  // namespace eng
