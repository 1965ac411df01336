// Mesh registry.
#include "engine/render/scene/MeshLibrary.h"

#include "engine/render/scene/MeshBuilder.h"

namespace eng {

MeshLibrary::MeshLibrary() {
    Add("cube", MeshBuilder::Cube());
    Add("rounded_cube", MeshBuilder::RoundedCube());
    Add("cylinder", MeshBuilder::Cylinder());
    Add("cone", MeshBuilder::Cone());
    Add("sphere", MeshBuilder::Sphere());
    Add("capsule", MeshBuilder::Capsule());
    Add("plane", MeshBuilder::Plane());
    Add("quad", MeshBuilder::Quad());
    Add("torus", MeshBuilder::Torus());
    Add("wedge", MeshBuilder::Wedge());
}

MeshId MeshLibrary::Add(const std::string& name, MeshData data) {
    if (data.boundsMin == data.boundsMax) data.ComputeBounds();
    if (auto it = byName.find(name); it != byName.end()) {
        Entry& e = meshes[it->second - 1];
        e.data = std::move(data);
        e.revision = nextRevision++;
        return MeshId{it->second};
    }
    meshes.push_back({name, std::move(data), nextRevision++});
    const auto value = static_cast<std::uint32_t>(meshes.size());
    byName.emplace(name, value);
    return MeshId{value};
}

MeshId MeshLibrary::Find(std::string_view name) const {
    auto it = byName.find(std::string(name));
    return it == byName.end() ? MeshId{} : MeshId{it->second};
}

const MeshData* MeshLibrary::Get(MeshId id) const {
    if (!id.Valid() || id.value > meshes.size()) return nullptr;
    return &meshes[id.value - 1].data;
}

const std::string& MeshLibrary::Name(MeshId id) const {
    static const std::string none;
    if (!id.Valid() || id.value > meshes.size()) return none;
    return meshes[id.value - 1].name;
}

std::vector<std::string> MeshLibrary::Names() const {
    std::vector<std::string> names;
    for (const Entry& e : meshes) names.push_back(e.name);
    return names;
}

std::uint64_t MeshLibrary::Revision(MeshId id) const {
    if (!id.Valid() || id.value > meshes.size()) return 0;
    return meshes[id.value - 1].revision;
}

}  // namespace eng
