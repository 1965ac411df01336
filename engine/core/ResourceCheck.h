// The boot's look at every JSON resource before anything is stored: each file must parse, hold
// numbers the engine can use, and have prefabs, animator controllers and clips of the right shape,
// so damaged data stops the run at start instead of leaving a level that cannot be finished.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace eng {

class ResourceCheck {
public:
    // No number in the game's data comes near this; a larger one is damage, not design.
    static constexpr double NUMBER_LIMIT = 1e5;

    enum class Kind { Bool, Number, Integer, String, Vec2, Vec3, Color, Object, Array };
    struct Field {
        const char* key;
        Kind kind;
        double min = -NUMBER_LIMIT;  // every number inside the value
        double max = NUMBER_LIMIT;
    };
    using ComponentFields = std::map<std::string, std::vector<Field>, std::less<>>;

    // The engine's component types and the fields whose type or range matters to them.
    static const ComponentFields& EngineFields();

    // One problem per damaged file ("Prefab/Box/Box_Small.prefab.json: ..."), in path order. Every
    // prefab, controller, clip, material and settings file below `root` is read; components of a
    // type `components` or the registry does not know are damage too. Prefabs are loaded through
    // the resource cache, so the game's own loads later reuse them.
    static std::vector<std::string> CheckTree(const std::filesystem::path& root, const ComponentFields& components);

    // The problem with one parsed document, or "" when it is sound. `kind` is the file's extension
    // (".prefab.json", ".controller.json", ".anim.json", ".json").
    static std::string CheckDocument(const Json& data, const std::string& kind, const ComponentFields& components);
};

}  // namespace eng
