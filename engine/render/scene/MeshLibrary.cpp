// Mesh registry.
#include "engine/render/scene/MeshLibrary.h"

#include "engine/render/scene/MeshBuilder.h"

namespace eng {

// Keeps meshes in a vector under one-based ids, with a name map beside it, and fills itself with
// the built-in shapes and their coarser variants. An id stays the same when its mesh is replaced
// by name, while a revision number changes to show the new data. Detail levels are links from one
// mesh to the next coarser one, each with the screen height below which it applies.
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
    // Below these heights on screen the extra segments are finer than a pixel or two of silhouette;
    // a variant may have its own, coarser one.
    const auto low = [this](const char* name, const char* lowName, MeshData data, float belowPixels) {
        // The finer mesh is looked up by name, so it has to be registered before its variant.
        SetLowDetail(Find(name), Add(lowName, std::move(data)), belowPixels);
    };
    low("rounded_cube", "rounded_cube_mid", MeshBuilder::RoundedCube(0.12f, 2), 160.0f);
    // Links onto the variant added just above, making a chain: full detail from 160 pixels, mid
    // below that, low below 80.
    low("rounded_cube_mid", "rounded_cube_low", MeshBuilder::RoundedCube(0.12f, 1), 80.0f);
    low("cylinder", "cylinder_low", MeshBuilder::Cylinder(12), 64.0f);
    low("cone", "cone_low", MeshBuilder::Cone(12), 64.0f);
    low("sphere", "sphere_low", MeshBuilder::Sphere(10, 6), 64.0f);
    // A crowd's figures a dozen pixels high: eight sides stay within a third of a pixel of round,
    // and each triangle fewer is setup work a software rasterizer does on the main thread.
    low("sphere_low", "sphere_tiny", MeshBuilder::Sphere(8, 5), 28.0f);
    low("capsule", "capsule_low", MeshBuilder::Capsule(10, 2), 64.0f);
    low("capsule_low", "capsule_tiny", MeshBuilder::Capsule(8, 2), 28.0f);
    low("torus", "torus_low", MeshBuilder::Torus(14, 8), 64.0f);
}

// An unknown mesh is ignored. Passing an invalid lowDetail removes the link, since LowDetailOf
// then returns null.
void MeshLibrary::SetLowDetail(MeshId mesh, MeshId lowDetail, float belowPixels) {
    if (!mesh.Valid() || mesh.value > meshes.size()) return;
    meshes[mesh.value - 1].lowDetail = {lowDetail, belowPixels};
}

// The pointer goes into the mesh vector, so don't hold it across an Add, which may move the
// entries.
const MeshLibrary::LowDetail* MeshLibrary::LowDetailOf(MeshId id) const {
    if (!id.Valid() || id.value > meshes.size()) return nullptr;
    const LowDetail& low = meshes[id.value - 1].lowDetail;
    return low.mesh.Valid() ? &low : nullptr;
}

MeshId MeshLibrary::Add(const std::string& name, MeshData data) {
    // Equal corners are taken as bounds not yet computed; builder meshes arrive with theirs filled
    // in.
    if (data.boundsMin == data.boundsMax) data.ComputeBounds();
    // A known name is replaced in place: its id and low-detail link survive, and the fresh
    // revision marks the change.
    if (auto it = byName.find(name); it != byName.end()) {
        Entry& e = meshes[it->second - 1];
        e.data = std::move(data);
        e.revision = nextRevision++;
        return MeshId{it->second};
    }
    meshes.push_back({name, std::move(data), nextRevision++});
    // Taken after the push, so the first mesh gets 1 and lookups subtract one.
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
    // Static because the function returns a reference, which has to outlive the call.
    static const std::string none;
    if (!id.Valid() || id.value > meshes.size()) return none;
    return meshes[id.value - 1].name;
}

// Names come in registration order, so the one at index 0 belongs to id 1.
std::vector<std::string> MeshLibrary::Names() const {
    std::vector<std::string> names;
    for (const Entry& e : meshes) names.push_back(e.name);
    return names;
}

// Revisions come from one counter shared by the meshes, so compare them for equality; an unknown
// id gives 0.
std::uint64_t MeshLibrary::Revision(MeshId id) const {
    if (!id.Valid() || id.value > meshes.size()) return 0;
    return meshes[id.value - 1].revision;
}

}  // namespace eng
