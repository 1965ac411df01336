/*
 * Places the tutorial's hand according to the step a guide has reached. World targets are
 * projected through the main camera and screen targets are divided by the screen size, so both
 * arrive at PointAtViewport as viewport points and are scaled there to layout units. The targets
 * are asked of CityHooks and may be absent, in which case the hand keeps its last position.
 */
#include "city/guide/GuideWindow.h"

#include "city/CityHooks.h"
#include "city/guide/GuideMgr.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

eng::Vec2 GuideWindow::ViewportToAnchored(eng::Vec2 viewport, float screenWidth, float screenHeight) {
    if (screenWidth <= 0.f) return eng::Vec2(0.f);
    // Both axes use the same scale, layout width over screen width, so the height in units varies
    // with the screen's shape. On a 1500 x 3000 screen the viewport point (0.5, 0.5) becomes x =
    // 0.5 * 750 = 375 and y = 0.5 * 3000 * 750 / 1500 = 750.
    return eng::Vec2(viewport.x * REFERENCE_WIDTH, viewport.y * screenHeight * REFERENCE_WIDTH / screenWidth);
}

void GuideWindow::InitCtrl() {
    hand = transform().Find(HAND_PATH);
    // The window carries on without its hand: ShowHand and the pointing methods check for null and
    // do nothing.
    if (!hand) eng::Log::Error(std::string("GuideWindow lacks ") + HAND_PATH);
}

void GuideWindow::InitMsg() {
    if (subs_.Listening()) return;  // subscribed already: the handlers keep their places
    subs_.Clear();
    subs_.Add(Subscribe(this, &GuideWindow::SetGuide));
}

void GuideWindow::ClearMsg() { subs_.Clear(); }

void GuideWindow::SetGuide(const msg::SetGuide& m) {
    const GuideType type = m.guide;
    // The step is read from GuideMgr and not from the message, so the hand follows where the guide
    // stands when the message is handled.
    switch (GuideMgr::Instance().GetState(type)) {
        case GuideState::Normal_WaitInit:
        case GuideState::Normal_WaitFinish:
        case GuideState::Build_ClickToBuild:
        case GuideState::Build_WaitChange: ShowHand(false); break;
        case GuideState::Normal_TipClick:
            ShowHand(true);
            PointAtWorld(CityHooks::Ask(CityHooks::Get().mostColorBox));
            break;
        case GuideState::Build_ClickUnlock:
            ShowHand(true);
            PointAtWorld(CityHooks::Ask(CityHooks::Get().unlockControl));
            break;
        case GuideState::Build_ClickBack:
            ShowHand(true);
            // Already a point of the screen: no camera in between.
            if (auto p = CityHooks::Ask(CityHooks::Get().backButton); p) PointAtScreen(eng::Vec2(*p));
            break;
        default: break;  // finish steps leave the hand as it is
    }
}

void GuideWindow::ShowHand(bool show) {
    if (hand) hand->gameObject()->SetActive(show);
}

void GuideWindow::PointAtWorld(const std::optional<eng::Vec3>& world) {
    const eng::Camera* cam = eng::Camera::main();
    if (!hand || !world || !cam) return;
    const eng::Vec3 v = cam->WorldToViewportPoint(*world);
    // Only x and y are needed to place the hand; the projected depth is dropped.
    PointAtViewport(eng::Vec2(v.x, v.y));
}

void GuideWindow::PointAtScreen(eng::Vec2 screen) {
    const eng::Vec2 size = eng::Input::screenSize();
    // Both sizes are divisors below, so a screen without area leaves the hand where it is.
    if (size.x <= 0.f || size.y <= 0.f) return;
    // Divides each axis by its own size: pixel (375, 400) on a 750 x 1600 screen gives (0.5,
    // 0.25).
    PointAtViewport(screen / size);
}

void GuideWindow::PointAtViewport(eng::Vec2 viewport) {
    if (!hand) return;
    hand->EnsureRect().anchoredPosition = ViewportToAnchored(viewport, static_cast<float>(eng::Input::screenWidth()),
                                                             static_cast<float>(eng::Input::screenHeight()));
}
