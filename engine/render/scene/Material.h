// Surface description for scene meshes; several materials can share one look with per-instance tints.
//
// Material JSON (".mat.json"), every field optional:
//   "color":       "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1     default white
//   "lit":         true = sun + sky lighting, false = flat colour          default true
//   "transparent": alpha-blended, drawn back to front after opaque things  default false
//   "emission":    colour added after lighting, same forms as "color"      default black
//   "texture":     texture name, multiplied with the colour                default none
//   "doubleSided": draw back faces too                                     default false
//   "specular":    0..1, how much of the sun's sheen shows (0 for grass)   default 1
// Bad values are logged and replaced by the defaults.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <string_view>

namespace eng {

struct Material {
    glm::vec4 color{1.0f};
    bool lit = true;
    bool transparent = false;
    glm::vec3 emission{0.0f};
    std::string texture;
    bool doubleSided = false;
    float specular = 1.0f;

    // `source` names the file in warnings.
    static Material FromJson(const nlohmann::json& json, std::string_view source = {});

    bool operator==(const Material&) const = default;
};

}  // namespace eng
