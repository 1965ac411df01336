// Material parsing from JSON.
#include "engine/render/scene/Material.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>

#include "engine/core/Log.h"
#include "engine/render/HexColor.h"

namespace eng {
namespace {

// Turns a JSON object into a Material by starting from the defaults and overwriting one field at a
// time, so a bad value costs a warning and leaves that field alone at its default. Missing keys
// are silent. Both colours share one helper that takes hex text or number arrays, and the flags
// share another.
std::optional<glm::vec4> ColorFromJson(const nlohmann::json& v) {
    if (v.is_string()) return ParseHexColor(v.get<std::string>());
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        // Starting from ones leaves alpha opaque for three numbers: [0.2, 0.4, 0.6] gives (0.2,
        // 0.4, 0.6, 1). Components are not clamped.
        glm::vec4 c(1.0f);
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) return std::nullopt;
            c[static_cast<int>(i)] = v[i].get<float>();
        }
        return c;
    }
    return std::nullopt;
}

// Leaves out untouched when the key is missing or not a boolean, so the caller's default stands; 1
// or "true" is rejected with a warning.
void ReadBool(const nlohmann::json& json, const char* key, bool& out, std::string_view source) {
    auto it = json.find(key);
    if (it == json.end()) return;
    if (it->is_boolean()) {
        out = it->get<bool>();
    } else {
        Log::WarningF("material {}: '{}' should be true or false, got {}", source, key, it->dump());
    }
}

}  // namespace

Material Material::FromJson(const nlohmann::json& json, std::string_view source) {
    if (source.empty()) source = "(inline)";
    Material m;
    if (!json.is_object()) {
        Log::WarningF("material {}: expected an object, got {}", source, json.type_name());
        return m;
    }
    if (auto it = json.find("color"); it != json.end()) {
        if (auto c = ColorFromJson(*it)) {
            m.color = *c;
        } else {
            Log::WarningF("material {}: bad color {}", source, it->dump());
        }
    }
    if (auto it = json.find("emission"); it != json.end()) {
        if (auto c = ColorFromJson(*it)) {
            // Emission has no alpha, so a fourth component is accepted and dropped.
            m.emission = glm::vec3(*c);
        } else {
            Log::WarningF("material {}: bad emission {}", source, it->dump());
        }
    }
    if (auto it = json.find("texture"); it != json.end()) {
        if (it->is_string()) {
            // An explicit null passes silently and means no texture, the same as leaving the key
            // out.
            m.texture = it->get<std::string>();
        } else if (!it->is_null()) {
            Log::WarningF("material {}: texture should be a name, got {}", source, it->dump());
        }
    }
    if (auto it = json.find("specular"); it != json.end()) {
        if (it->is_number()) {
            // Out-of-range numbers are pulled in without a warning: 1.7 becomes 1.
            m.specular = std::clamp(it->get<float>(), 0.0f, 1.0f);
        } else {
            Log::WarningF("material {}: specular should be a number, got {}", source, it->dump());
        }
    }
    ReadBool(json, "lit", m.lit, source);
    ReadBool(json, "transparent", m.transparent, source);
    ReadBool(json, "doubleSided", m.doubleSided, source);
    return m;
}

}  // namespace eng
