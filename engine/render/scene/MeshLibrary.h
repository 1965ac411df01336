// Meshes by name: the built-in primitives plus whatever the game adds. Append-only, so ids stay valid.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/scene/MeshData.h"
#include "engine/render/RenderHandle.h"

namespace eng {

class MeshLibrary {
public:
    // Registers "cube", "rounded_cube", "cylinder", "cone", "sphere", "capsule", "plane", "quad",
    // "torus" and "wedge"; the round ones get a low-detail variant ("<name>_low") for small figures,
    // the rounded cube a middle one before it ("rounded_cube_mid"), the sphere and the capsule (heads
    // and bodies of crowds) a tiny one after it ("<name>_tiny").
    MeshLibrary();

    // A name already taken gets its mesh replaced under the same id.
    MeshId Add(const std::string& name, MeshData data);
    // Invalid id when unknown.
    MeshId Find(std::string_view name) const;
    const MeshData* Get(MeshId id) const;
    const std::string& Name(MeshId id) const;
    std::vector<std::string> Names() const;

    // A coarser stand-in drawn while the mesh covers fewer than `belowPixels` of screen height.
    struct LowDetail {
        MeshId mesh;
        float belowPixels = 0.0f;
    };
    void SetLowDetail(MeshId mesh, MeshId lowDetail, float belowPixels);
    // Null when the mesh has none.
    const LowDetail* LowDetailOf(MeshId id) const;

    // Bumped on every Add, so a backend knows when to upload again.
    std::uint64_t Revision(MeshId id) const;
    std::uint32_t Count() const { return static_cast<std::uint32_t>(meshes.size()); }

private:
    struct Entry {
        std::string name;
        MeshData data;
        std::uint64_t revision = 0;
        LowDetail lowDetail;
    };
    std::vector<Entry> meshes;  // id.value - 1
    std::unordered_map<std::string, std::uint32_t> byName;
    std::uint64_t nextRevision = 1;
};

}  // namespace eng
