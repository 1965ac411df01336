// Material parsing from JSON.
#include "engine/render/Material.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>

#include "engine/platform/LowLevelLog.h"
#include "engine/render/HexColor.h"

namespace eng {
namespace {

// Builds a Material from a JSON object, starting from the defaults and replacing only the fields
// that are present and well formed. A bad value logs a warning and leaves that field's default, so
// one mistake never discards the rest. ColorFromJson serves both color and emission, and ReadBool
// the three flags.
std::optional<glm::vec4> ColorFromJson(const nlohmann::json& v) {
    if (v.is_string()) return ParseHexColor(v.get<std::string>());
    if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
        // Alpha starts at 1 for three-element arrays: [1, 0.5, 0] becomes (1, 0.5, 0, 1). Array
        // values are not clamped.
        glm::vec4 c(1.0f);
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number()) return std::nullopt;
            c[static_cast<int>(i)] = v[i].get<float>();
        }
        return c;
    }
    return std::nullopt;
}

// Leaves out untouched when the key is absent or the value is not a JSON boolean; 0 and 1 are
// refused too.
void ReadBool(const nlohmann::json& json, const char* key, bool& out) {
    auto it = json.find(key);
    if (it == json.end()) return;
    if (it->is_boolean()) {
        out = it->get<bool>();
    } else {
        LowLevelLog::Warning("material: '{}' should be true or false, got {}", key, it->dump());
    }
}

}  // namespace

Material Material::FromJson(const nlohmann::json& json) {
    Material m;
    if (!json.is_object()) {
        LowLevelLog::Warning("material: expected an object, got {}", json.type_name());
        return m;
    }
    if (auto it = json.find("color"); it != json.end()) {
        if (auto c = ColorFromJson(*it)) {
            m.color = *c;
        } else {
            LowLevelLog::Warning("material: bad color {}", it->dump());
        }
    }
    if (auto it = json.find("emission"); it != json.end()) {
        if (auto c = ColorFromJson(*it)) {
            // Emission has no alpha, so a fourth component is accepted but dropped.
            m.emission = glm::vec3(*c);
        } else {
            LowLevelLog::Warning("material: bad emission {}", it->dump());
        }
    }
    if (auto it = json.find("texture"); it != json.end()) {
        if (it->is_string()) {
            m.texture = it->get<std::string>();
        } else if (!it->is_null()) {
            LowLevelLog::Warning("material: texture should be a name, got {}", it->dump());
        }
    }
    if (auto it = json.find("specular"); it != json.end()) {
        if (it->is_number()) {
            // Numbers out of range are pulled in without a warning: 1.5 becomes 1.
            m.specular = std::clamp(it->get<float>(), 0.0f, 1.0f);
        } else {
            LowLevelLog::Warning("material: specular should be a number, got {}", it->dump());
        }
    }
    ReadBool(json, "lit", m.lit);
    ReadBool(json, "transparent", m.transparent);
    ReadBool(json, "doubleSided", m.doubleSided);
    return m;
}

}  // namespace eng
