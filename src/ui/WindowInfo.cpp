/*
 * Reads a window's settings out of its prefab's JSON. Each field passes its current value as the
 * fallback, so one the data leaves out keeps the default from the header. The enum fields go
 * through ReadEnum and the name tables.
 */
#include "ui/WindowInfo.h"

#include <array>
#include <string>

#include "engine/core/Prefab.h"

namespace {
// The order must follow the enum's values, since the index found becomes the value: "Tips" is at
// 2, which is WindowType::Tips.
constexpr std::array<std::string_view, 4> WINDOW_TYPES = {"Normal", "Modal", "Tips", "System"};
constexpr std::array<std::string_view, 6> ANIM_TYPES = {"None", "Position", "Scale", "Alpha", "ScaleAndAlpha", "Custom"};

// Numbers or names; anything else keeps the default.
template <class E, size_t N>
E ReadEnum(const eng::Json& f, const char* key, E fallback, const std::array<std::string_view, N>& names) {
    auto it = f.find(key);
    if (it == f.end()) return fallback;
    if (it->is_number_integer()) {
        const int v = it->get<int>();
        // With four names, 3 is accepted as System, while 4 or -1 falls back.
        return v >= 0 && v < static_cast<int>(N) ? static_cast<E>(v) : fallback;
    }
    if (it->is_string())
        for (size_t i = 0; i < N; ++i)
            if (it->get<std::string>() == names[i]) return static_cast<E>(i);
    return fallback;
}
}  // namespace

void WindowInfo::Deserialize(const eng::Json& f, eng::PrefabContext&) {
    windowType = ReadEnum(f, "windowType", windowType, WINDOW_TYPES);
    openAnimType = ReadEnum(f, "openAnimType", openAnimType, ANIM_TYPES);
    closeAnimType = ReadEnum(f, "closeAnimType", closeAnimType, ANIM_TYPES);
    animTime = eng::json::Get<float>(f, "animTime", animTime);
    closeOnEmpty = eng::json::Get<bool>(f, "closeOnEmpty", closeOnEmpty);
    mask = eng::json::Get<bool>(f, "mask", mask);
    if (f.contains("defaultPos")) defaultPos = eng::json::ReadVec3(f["defaultPos"], defaultPos);
    if (f.contains("openPos")) openPos = eng::json::ReadVec3(f["openPos"], openPos);
    group = eng::json::Get<int>(f, "group", group);
}
