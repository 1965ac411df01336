/*
 * Shifts its element by AdaptMoveY in Awake when the system version is at most 27 and the screen
 * is narrow enough. The version is parsed from the description hook and kept in a static that all
 * instances share. There -1 means both unknown and unreadable, so the next instance tries again,
 * and since -1 is below the limit, such a system is adapted too.
 */
#include "ui/windows/SafeAdapt.h"

#include <cctype>
#include <string>

#include "engine/core/Input.h"
#include "engine/core/Prefab.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "ui/windows/ScreenHooks.h"

void SafeAdapt::Deserialize(const eng::Json& f, eng::PrefabContext&) {
    AdaptMoveY = eng::json::Get<float>(f, "AdaptMoveY", AdaptMoveY);
}

int SafeAdapt::ParseSdkVersion(std::string_view os) {
    const std::size_t dash = os.find('-');
    if (dash == std::string_view::npos) return -1;
    // "API-28 (...)" yields "28 ", which the trimming below turns into "28".
    std::string_view digits = os.substr(dash + 1, 3);
    while (!digits.empty() && std::isspace(static_cast<unsigned char>(digits.front()))) digits.remove_prefix(1);
    while (!digits.empty() && std::isspace(static_cast<unsigned char>(digits.back()))) digits.remove_suffix(1);
    if (digits.empty()) return -1;
    // One sign is allowed, but not alone. With digits checked and at most three characters, stoi
    // can neither throw nor overflow.
    std::size_t i = digits.front() == '-' || digits.front() == '+' ? 1 : 0;
    if (i == digits.size()) return -1;
    for (std::size_t k = i; k < digits.size(); ++k)
        if (!std::isdigit(static_cast<unsigned char>(digits[k]))) return -1;
    return std::stoi(std::string(digits));
}

int SafeAdapt::DeviceOf(float aspect) {
    // Width over height: 1536 by 2048 is 0.75 and gives 2, 1080 by 1920 is about 0.56 and gives
    // Phone, 1080 by 2340 is about 0.46 and gives PhoneX.
    if (aspect > 0.7f) return 2;
    return aspect > 0.5f ? static_cast<int>(Device::Phone) : static_cast<int>(Device::PhoneX);
}

void SafeAdapt::Awake() {
    if (_sdkVersion == -1) {
        const auto& describe = ScreenHooks::Get().osDescription;
        _sdkVersion = ParseSdkVersion(describe ? describe() : std::string_view());
    }
    if (_sdkVersion > LAST_UNADAPTED_SDK) return;
    const eng::Vec2 screen = eng::Input::screenSize();
    // A screen without height counts as 1, which gives 2 and so no shift.
    device = DeviceOf(screen.y > 0.f ? screen.x / screen.y : 1.f);
    eng::RectData* rect = transform().rect();
    if (!rect) {
        eng::Log::Error("RectTransfrom is null!");
        return;
    }
    // Added to the position from the layout, so a second run would shift the element again.
    if (device == static_cast<int>(Device::PhoneX)) rect->anchoredPosition.y += AdaptMoveY;
}
