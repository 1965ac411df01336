/*
 * Checks a resources tree against a table of component fields and turns each finding into a line
 * for the boot. The table is the engine's own, extended with game components, and is built once on
 * first use. Component types are registered before the tree is read, and the checker does the
 * reading itself.
 */
#include "game/GameDataCheck.h"

#include "engine/core/ResourceCheck.h"
#include "game/GameComponents.h"

namespace {

using Kind = eng::ResourceCheck::Kind;

// The game's own component types whose fields matter beyond the engine's.
const eng::ResourceCheck::ComponentFields& Fields() {
    // Starts from a copy of the engine's table and adds to it. Assigning to a name the engine
    // already lists would replace that entry whole, not merge the fields. The static keeps the
    // table alive for the process, so returning a reference is valid.
    static const eng::ResourceCheck::ComponentFields fields = [] {
        eng::ResourceCheck::ComponentFields f = eng::ResourceCheck::EngineFields();
        f["BoxView"] = {{"Type", Kind::Integer, 0, 2}};
        f["WindowInfo"] = {{"windowType", Kind::Integer, 0, 16},
                           {"openAnimType", Kind::Integer, 0, 16},
                           {"closeAnimType", Kind::Integer, 0, 16},
                           {"animTime", Kind::Number, 0, 60},
                           {"closeOnEmpty", Kind::Bool},
                           {"mask", Kind::Bool},
                           {"defaultPos", Kind::Vec3},
                           {"openPos", Kind::Vec3},
                           {"group", Kind::Integer, 0, 16}};
        // Component and field names are plain strings that the compiler cannot compare with the
        // component, so renaming a field there needs the same change here, odd spellings included.
        // The lower limit of 1e-3 keeps zero out of the graphic sizes.
        f["CameraController"] = {{"OpenCameraUpdate", Kind::Bool},
                                 {"OpenCameraDrag", Kind::Bool},
                                 {"OpenCameraZoom", Kind::Bool},
                                 {"EnableViewBlockRange", Kind::Bool},
                                 {"OpenEasing", Kind::Bool},
                                 {"OpenDratAtPointUI", Kind::Bool},
                                 {"GroundY", Kind::Number},
                                 {"BaseY", Kind::Number},
                                 {"minGraphicSize", Kind::Number, 1e-3, 1e4},
                                 {"maxGraphicSize", Kind::Number, 1e-3, 1e4},
                                 {"RollerSensitivity", Kind::Number, 0, 1e4},
                                 {"zoomSmoothSpeed", Kind::Number, 0, 1e4},
                                 {"moveSmoothSpeed", Kind::Number, 0, 1e4},
                                 {"AreaMaxSize", Kind::String},
                                 {"AreaMinSize", Kind::String}};
        f["ViewableCameraArea"] = {{"areaType", Kind::Integer, 0, 2},
                                   {"EdgeRange", Kind::Number, 0, 1e4},
                                   {"innerRightBot", Kind::Vec2},
                                   {"innerLeftBot", Kind::Vec2},
                                   {"innerLeftTop", Kind::Vec2},
                                   {"innerRightTop", Kind::Vec2}};
        f["SafeAdapt"] = {{"AdaptMoveY", Kind::Number}};
        f["LangProxy"] = {{"key", Kind::String}, {"isDynamic", Kind::Bool}};
        f["AutoRecycleFX"] = {{"fixedAngle", Kind::Bool}};
        return f;
    }();
    return fields;
}

}  // namespace

std::vector<std::string> CheckGameData(const std::filesystem::path& root) {
    RegisterGameComponents();
    std::vector<std::string> lines = eng::ResourceCheck::CheckTree(root, Fields());
    // Prefixes in place, so an empty result stays empty and still means no findings.
    for (std::string& line : lines) line = "Damaged game data: " + line;
    return lines;
}
