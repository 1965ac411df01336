// Prefabs as JSON trees: objects, transforms, registered components, children and nested prefabs.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <type_traits>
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
// A number that does not fit T (1e20 for an int, a fraction's NaN) reads as the fallback: the
// plain conversion would be undefined.
template <class T>
T Get(const Json& obj, const char* key, T fallback) {
    if (!obj.is_object()) return fallback;
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) return fallback;
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
        if (it->is_boolean()) return static_cast<T>(it->template get<bool>());
        if (!it->is_number()) return fallback;
        if (it->is_number_float()) {
            const double v = it->template get<double>();
            if (!std::isfinite(v)) return fallback;
            if constexpr (std::is_integral_v<T>) {
                // max + 1 is exact or rounds to the next power of two, so `<` keeps every integer that fits.
                const double lo = static_cast<double>(std::numeric_limits<T>::lowest());
                const double hi = static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
                if (!(v >= lo && v < hi)) return fallback;
            } else if (std::abs(v) > static_cast<double>(std::numeric_limits<T>::max())) {
                return fallback;
            }
            return static_cast<T>(v);
        }
        if (it->is_number_unsigned()) {
            const auto v = it->template get<std::uint64_t>();
            if constexpr (std::is_integral_v<T>) {
                if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return fallback;
            }
            return static_cast<T>(v);
        }
        const auto v = it->template get<std::int64_t>();
        if constexpr (std::is_integral_v<T>) {
            if (v < static_cast<std::int64_t>(std::numeric_limits<T>::lowest()) ||
                (v > 0 && static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(std::numeric_limits<T>::max())))
                return fallback;
        }
        return static_cast<T>(v);
    } else {
        try {
            return it->template get<T>();
        } catch (...) {
            return fallback;
        }
    }
}
}  // namespace json

}  // namespace eng
