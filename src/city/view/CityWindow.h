// The city's window: the diamond counter, the way back to the main screen, the pointer to the next
// facility when it is affordable but out of sight, and the diamonds that fly to the counter.
#pragma once

#include "engine/core/Math.h"
#include "frame/bus/TypedBus.h"
#include "ui/BaseWindowWrapper.h"

namespace eng {
class Button;
class Text;
class Transform;
}  // namespace eng

class CityWindow : public BaseWindowWrapper<CityWindow> {
public:
    static constexpr std::string_view CLASS_NAME = "CityWindow";
    static constexpr float FLY_RADIUS = 0.75f;
    static constexpr std::string_view FLY_ICON = "diamond_20";

    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;
    // A window torn down while open must not stay on the bus.
    void OnDestroy() override { ClearMsg(); }

    void RefreshCoin();
    // Shown only when the next facility is affordable and the camera does not see its site.
    void RefreshNewFloorTip();
    void OnNextBuildClick();
    void OnBackClick();
    // The back button's centre in screen pixels, for the tutorial's hand.
    eng::Vec3 GetBtnBackPos() const;

    void ShowFlyCoin(const msg::ShowFlyCoin& m);
    // An interface object's centre in the effect's plane on this window (see FxCoinProxy).
    eng::Vec3 PlanePoint(const eng::Transform& t) const;

    eng::Text* txtCoin = nullptr;
    eng::Transform* imgIcon = nullptr;
    eng::Button* btnNewFloor = nullptr;
    eng::Button* btnBack = nullptr;
    eng::Transform* flyRect = nullptr;

private:
    Subscriptions subs_;
};
