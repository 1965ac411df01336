// The tutorial's pointing hand: shown over the crate, the facility unlock control or the city's back
// button as the guides move on, hidden while the player has nothing to tap.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "data/types/GuideTypes.h"
#include "engine/core/Math.h"
#include "frame/bus/TypedBus.h"
#include "ui/BaseWindowWrapper.h"

namespace eng {
class Transform;
}

class GuideWindow : public BaseWindowWrapper<GuideWindow> {
public:
    static constexpr std::string_view CLASS_NAME = "GuideWindow";
    static constexpr const char* HAND_PATH = "Root/Click";
    // The interface is laid out 750 units wide at every screen size.
    static constexpr float REFERENCE_WIDTH = 750.f;

    // A viewport point (0..1 each way) as the hand's anchored position at a screen of that size.
    static eng::Vec2 ViewportToAnchored(eng::Vec2 viewport, float screenWidth, float screenHeight);

    void InitCtrl() override;
    void InitMsg() override;
    void ClearMsg() override;

    void SetGuide(const msg::SetGuide& m);

    void ShowHand(bool show);

    eng::Transform* hand = nullptr;

private:
    // Over a world point of the level or the city, through the main camera.
    void PointAtWorld(const std::optional<eng::Vec3>& world);
    // Over a screen point (pixels, origin bottom-left).
    void PointAtScreen(eng::Vec2 screen);
    void PointAtViewport(eng::Vec2 viewport);

    Subscriptions subs_;
};
