// What game objects put on themselves to be drawn. The render system reads these each frame; none of
// them touches GL, so prefabs with them load and run the same headless.
//
// Prefab fields (all optional):
//   MeshRenderer     "mesh": a mesh name ("cube", "rounded_cube", "cylinder", "cone", "sphere",
//                    "capsule", "plane", "quad", "torus", "wedge" or one the game added),
//                    "material": a material resource ("Material/Arrow box_UP"; a bare name is looked
//                    up under "Material/") or an inline material object (see Material.h),
//                    "color": tint multiplied with the material, "castShadows": bool
//   TextMesh         "text", "size", "color", "align": "left"|"center"|"right", "outlineWidth",
//                    "outlineColor", "unitSize" (world units per text unit), "faceCamera": bool
//                    (a camera-facing label instead of text lying in the object's XY plane)
//   WorldBarRenderer "fill" 0..1, "size": [w, h] in canvas units, "unitSize", "fillColor",
//                    "backColor", "outlineColor", "outlineWidth", "offset": [x, y, z] from the object
//   ParticleRenderer "additive": bool, "texture": a texture name; sits beside a ParticleSystem
//   DirectionalLight "color", "intensity", "ambient", "shadowStrength", "shadowScale" (a blob's size
//                    over its caster's footprint); the sun shines along the
//                    object's forward axis. "horizon": the haze colour far away and at the sky's
//                    foot, "fogStart"/"fogEnd": the distances the haze grows over (none unless end >
//                    start), "skyTop": the sky overhead (given: the sky is drawn behind everything),
//                    "skyFrom"/"skyTo": the elevations in degrees the sky's gradient spans
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EnabledList.h"
#include "engine/render/scene/Material.h"
#include "engine/render/RenderHandle.h"

namespace eng {

class Renderer;

template <class T>
using RenderList = EnabledList<T>;

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    ~MeshRenderer() override { RenderList<MeshRenderer>::Remove(this); }
    std::string_view TypeName() const override { return "MeshRenderer"; }

    void SetMesh(std::string name);
    const std::string& mesh() const { return meshName; }
    // A material resource path ("Material/Arrow box_UP") or a bare name under "Material/".
    void SetMaterial(std::string path);
    // A material only this renderer uses; replaces any named one.
    void SetMaterial(const Material& material);
    const std::string& materialPath() const { return materialName; }

    Vec4 color{1.f};  // tint; an alpha below 1 draws the mesh in the transparent pass
    bool castShadows = false;

    void OnEnable() override { RenderList<MeshRenderer>::Add(this); }
    void OnDisable() override { RenderList<MeshRenderer>::Remove(this); }
    void Deserialize(const Json& fields, PrefabContext& ctx) override;

    // The render system's cached look-ups; reset whenever the mesh or material changes.
    struct Resolved {
        const Renderer* renderer = nullptr;
        MeshId mesh;
        MaterialId material;
    };
    Resolved& resolved() { return cache; }
    const Material* inlineMaterial() const { return hasInline ? &inline_ : nullptr; }

private:
    std::string meshName = "cube";
    std::string materialName;
    Material inline_;
    bool hasInline = false;
    Resolved cache;
};

class TextMesh : public Component {
public:
    ~TextMesh() override { RenderList<TextMesh>::Remove(this); }
    std::string_view TypeName() const override { return "TextMesh"; }

    std::string text;
    float size = 48.f;  // text units
    Vec4 color{1.f};
    int align = 1;  // 0 left, 1 centre, 2 right, around the object's origin
    float outlineWidth = 0.f;
    Vec4 outlineColor{0.f, 0.f, 0.f, 1.f};
    float unitSize = 0.01f;
    bool faceCamera = false;

    void OnEnable() override { RenderList<TextMesh>::Add(this); }
    void OnDisable() override { RenderList<TextMesh>::Remove(this); }
    void Deserialize(const Json& fields, PrefabContext& ctx) override;
};

class WorldBarRenderer : public Component {
public:
    ~WorldBarRenderer() override { RenderList<WorldBarRenderer>::Remove(this); }
    std::string_view TypeName() const override { return "WorldBarRenderer"; }

    float fill = 1.f;
    Vec2 size{100.f, 14.f};
    float unitSize = 0.01f;
    Vec3 offset{0.f};
    Vec4 fillColor{0.35f, 0.85f, 0.30f, 1.f};
    Vec4 backColor{0.10f, 0.10f, 0.14f, 0.75f};
    Vec4 outlineColor{1.f, 1.f, 1.f, 0.9f};
    float outlineWidth = 2.f;

    void OnEnable() override { RenderList<WorldBarRenderer>::Add(this); }
    void OnDisable() override { RenderList<WorldBarRenderer>::Remove(this); }
    void Deserialize(const Json& fields, PrefabContext& ctx) override;
};

class ParticleRenderer : public Component {
public:
    std::string_view TypeName() const override { return "ParticleRenderer"; }

    bool additive = false;
    std::string texture;  // empty: the built-in soft dot

    void Deserialize(const Json& fields, PrefabContext& ctx) override;
};

class DirectionalLight : public Component {
public:
    ~DirectionalLight() override { RenderList<DirectionalLight>::Remove(this); }
    std::string_view TypeName() const override { return "DirectionalLight"; }

    Vec4 color{1.f, 0.95f, 0.86f, 1.f};
    float intensity = 0.75f;
    float ambient = 0.55f;
    float shadowStrength = 0.5f;
    float shadowScale = 1.6f;
    Vec4 horizon{0.78f, 0.88f, 1.f, 1.f};
    float fogStart = 0.f;
    float fogEnd = 0.f;
    bool sky = false;
    Vec4 skyTop{0.33f, 0.58f, 0.92f, 1.f};
    float skyFrom = 0.f;
    float skyTo = 60.f;

    void OnEnable() override { RenderList<DirectionalLight>::Add(this); }
    void OnDisable() override { RenderList<DirectionalLight>::Remove(this); }
    void Deserialize(const Json& fields, PrefabContext& ctx) override;
};

// "MeshRenderer", "TextMesh", "WorldBarRenderer", "ParticleRenderer", "DirectionalLight".
void RegisterRenderComponents();

}  // namespace eng
