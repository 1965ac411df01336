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
    // "torus" and "wedge".
    MeshLibrary();

    // A name already taken gets its mesh replaced under the same id.
    MeshId Add(const std::string& name, MeshData data);
    // Invalid id when unknown.
    MeshId Find(std::string_view name) const;
    const MeshData* Get(MeshId id) const;
    const std::string& Name(MeshId id) const;
    std::vector<std::string> Names() const;

    // Bumped on every Add, so a backend knows when to upload again.
    std::uint64_t Revision(MeshId id) const;
    std::uint32_t Count() const { return static_cast<std::uint32_t>(meshes.size()); }

private:
    struct Entry {
        std::string name;
        MeshData data;
        std::uint64_t revision = 0;
    };
    std::vector<Entry> meshes;  // id.value - 1
    std::unordered_map<std::string, std::uint32_t> byName;
    std::uint64_t nextRevision = 1;
};

}  // namespace eng
