// Prefabs as JSON trees: objects, transforms, registered components, children and nested prefabs.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Resources.h"

namespace eng {

class Scene;

// What a component's Deserialize can ask of the prefab being built.
class PrefabContext {
public:
    explicit PrefabContext(GameObject* root) : root_(root) {}
    GameObject* Root() const { return root_; }
    // Object by slash path relative to the prefab root ("" is the root itself).
    GameObject* Resolve(std::string_view path) const;
    template <class T>
    T* ResolveComponent(std::string_view path) const {
        GameObject* go = Resolve(path);
        return go ? go->GetComponent<T>() : nullptr;
    }

private:
    GameObject* root_;
};

class Prefab {
public:
    // Builds the prefab under `parent` with the template's local placement; lifecycle runs once it is complete.
    static GameObject* Instantiate(Scene& scene, const PrefabAsset& asset, Transform* parent = nullptr);
    // Loads "path" as a prefab resource first; nullptr (quietly) when it does not exist.
    static GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);
    static GameObject* InstantiateNode(Scene& scene, const Json& node, Transform* parent);
};

// Field readers shared by component deserialisers.
namespace json {
Vec2 ReadVec2(const Json& j, Vec2 fallback = Vec2(0.f));
Vec3 ReadVec3(const Json& j, Vec3 fallback = Vec3(0.f));
Vec4 ReadVec4(const Json& j, Vec4 fallback = Vec4(1.f));
// "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] with 0..1 components.
Vec4 ReadColor(const Json& j, Vec4 fallback = Vec4(1.f));
template <class T>
T Get(const Json& obj, const char* key, T fallback) {
    if (!obj.is_object()) return fallback;
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return fallback;
    try {
        return it->template get<T>();
    } catch (...) {
        return fallback;
    }
}
}  // namespace json

}  // namespace eng
