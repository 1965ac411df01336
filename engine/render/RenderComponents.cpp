// Prefab fields of the render components and their registration.
#include "engine/render/RenderComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"

namespace eng {

// Emptying the cache drops its renderer pointer, so the next CollectMeshes finds a mismatch and
// looks up both mesh and material again. Without the reset the old mesh id would go on being
// drawn.
void MeshRenderer::SetMesh(std::string name) {
    meshName = std::move(name);
    cache = {};
}

// hasInline has to go false, because CollectMeshes prefers an inline material to a path. The old
// inline_ value stays in place but inlineMaterial() no longer hands it out.
void MeshRenderer::SetMaterial(std::string path) {
    materialName = std::move(path);
    hasInline = false;
    cache = {};
}

// Clearing the path leaves materialPath() empty, so CollectMeshes does no resource look-up for a
// material that would not be used.
void MeshRenderer::SetMaterial(const Material& material) {
    inline_ = material;
    hasInline = true;
    materialName.clear();
    cache = {};
}

// Mesh and material go through the setters rather than straight into the fields, so that the cache
// is reset. A value of the wrong type is logged and leaves the current one in force; a null
// material is passed over without a warning.
void MeshRenderer::Deserialize(const Json& f, PrefabContext&) {
    if (f.contains("mesh")) {
        if (f["mesh"].is_string()) {
            SetMesh(f["mesh"].get<std::string>());
        } else {
            Log::WarningF("MeshRenderer on '{}': mesh should be a name, got {}", name(), f["mesh"].dump());
        }
    }
    if (auto it = f.find("material"); it != f.end()) {
        if (it->is_string()) {
            SetMaterial(it->get<std::string>());
        } else if (it->is_object()) {
            SetMaterial(Material::FromJson(*it));
        } else if (!it->is_null()) {
            Log::WarningF("MeshRenderer on '{}': material should be a path or an object, got {}", name(), it->dump());
        }
    }
    if (f.contains("color")) color = json::ReadColor(f["color"], color);
    castShadows = json::Get<bool>(f, "castShadows", castShadows);
}

void TextMesh::Deserialize(const Json& f, PrefabContext&) {
    text = json::Get<std::string>(f, "text", text);
    size = json::Get<float>(f, "size", size);
    if (f.contains("color")) color = json::ReadColor(f["color"], color);
    const std::string a = json::Get<std::string>(f, "align", "");
    // A word other than these three leaves align as it was, centred by default. The numbers are
    // the ones AlignOf in the render system turns into an HAlign.
    if (a == "left") align = 0;
    if (a == "center") align = 1;
    if (a == "right") align = 2;
    outlineWidth = json::Get<float>(f, "outlineWidth", outlineWidth);
    if (f.contains("outlineColor")) outlineColor = json::ReadColor(f["outlineColor"], outlineColor);
    unitSize = json::Get<float>(f, "unitSize", unitSize);
    faceCamera = json::Get<bool>(f, "faceCamera", faceCamera);
}

void WorldBarRenderer::Deserialize(const Json& f, PrefabContext&) {
    // Stored as given, without a range check: CollectWorldUi clamps it on submission, so 1.5 stays
    // 1.5 here and draws as a full bar.
    fill = json::Get<float>(f, "fill", fill);
    if (f.contains("size")) size = json::ReadVec2(f["size"], size);
    unitSize = json::Get<float>(f, "unitSize", unitSize);
    if (f.contains("offset")) offset = json::ReadVec3(f["offset"], offset);
    if (f.contains("fillColor")) fillColor = json::ReadColor(f["fillColor"], fillColor);
    if (f.contains("backColor")) backColor = json::ReadColor(f["backColor"], backColor);
    if (f.contains("outlineColor")) outlineColor = json::ReadColor(f["outlineColor"], outlineColor);
    outlineWidth = json::Get<float>(f, "outlineWidth", outlineWidth);
}

void ParticleRenderer::Deserialize(const Json& f, PrefabContext&) {
    additive = json::Get<bool>(f, "additive", additive);
    // Only the name is kept. CollectEffects looks it up with FindTexture each frame and does not
    // load it, unlike a texture named by a material.
    texture = json::Get<std::string>(f, "texture", texture);
}

void DirectionalLight::Deserialize(const Json& f, PrefabContext&) {
    if (f.contains("color")) color = json::ReadColor(f["color"], color);
    intensity = json::Get<float>(f, "intensity", intensity);
    ambient = json::Get<float>(f, "ambient", ambient);
    shadowStrength = json::Get<float>(f, "shadowStrength", shadowStrength);
    shadowScale = json::Get<float>(f, "shadowScale", shadowScale);
    if (f.contains("horizon")) horizon = json::ReadColor(f["horizon"], horizon);
    // Haze needs fogEnd above fogStart, and both default to 0. A prefab giving just a fogEnd of 80
    // therefore gets haze from 0 to 80.
    fogStart = json::Get<float>(f, "fogStart", fogStart);
    fogEnd = json::Get<float>(f, "fogEnd", fogEnd);
    // The key's presence is what turns the sky on; skyFrom and skyTo alone do not. Nothing here
    // turns it off again.
    if (f.contains("skyTop")) {
        skyTop = json::ReadColor(f["skyTop"], skyTop);
        sky = true;
    }
    skyFrom = json::Get<float>(f, "skyFrom", skyFrom);
    skyTo = json::Get<float>(f, "skyTo", skyTo);
}

// Each string equals its class's TypeName(), so keep the two alike when adding or renaming a
// component.
void RegisterRenderComponents() {
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
    ComponentRegistry::Register<TextMesh>("TextMesh");
    ComponentRegistry::Register<WorldBarRenderer>("WorldBarRenderer");
    ComponentRegistry::Register<ParticleRenderer>("ParticleRenderer");
    ComponentRegistry::Register<DirectionalLight>("DirectionalLight");
}

}  // namespace eng
