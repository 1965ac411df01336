/*
 * Draws the city's interface from the currency and factory managers and turns its buttons into
 * messages and state changes. InitCtrl finds the controls, OnPreOpen fills them, and the
 * subscriptions from InitMsg keep them current until ClearMsg. Coin flights take their own path:
 * ShowFlyCoin moves flyRect to the start point, and PlanePoint converts interface positions into
 * the effect's units on this window. Controls are checked for null before use, since a lookup may
 * find nothing.
 */
#include "city/view/CityWindow.h"

#include "city/CityHooks.h"
#include "city/economy/CurrencyMgr.h"
#include "city/factory/FactoryMgr.h"
#include "city/guide/GuideWindow.h"
#include "city/view/FxCoinProxy.h"
#include "data/types/GuideStatus.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "frame/bus/TypedBus.h"
#include "frame/ToolMgr.h"
#include "frame/Util.h"
#include "frame/boot/BattleMgr.h"
#include "frame/pool/ObjectPool.h"

void CityWindow::InitCtrl() {
    txtCoin = Util::GetChildControl<eng::Text>(gameObject(), "Root/Coin/Text");
    imgIcon = transform().Find("Root/Coin/imgIcon");
    btnNewFloor = Util::GetChildControl<eng::Button>(gameObject(), "Root/btnNew");
    btnBack = Util::GetChildControl<eng::Button>(gameObject(), "Root/btnBack");
    flyRect = transform().Find("Root/Fly");
    // The button listeners are not part of subs_, so ClearMsg leaves them in place.
    if (btnNewFloor) btnNewFloor->onClick.AddListener([this] { OnNextBuildClick(); }, this);
    if (btnBack) btnBack->onClick.AddListener([this] { OnBackClick(); }, this);
}

void CityWindow::OnPreOpen() {
    RefreshCoin();
    RefreshNewFloorTip();
}

void CityWindow::InitMsg() {
    if (subs_.Listening()) return;  // subscribed already: the handlers keep their places
    subs_.Clear();
    // The balance also decides whether the next facility is affordable, so the pointer button is
    // refreshed along with the counter.
    subs_.Add(Subscribe<msg::DiamondChange>([this] {
        RefreshCoin();
        RefreshNewFloorTip();
    }));
    subs_.Add(Subscribe<msg::CameraClosetChange>([this] { RefreshNewFloorTip(); }));
    subs_.Add(Subscribe<msg::FloorUnlock>([this] { RefreshNewFloorTip(); }));
    subs_.Add(Subscribe(this, &CityWindow::ShowFlyCoin));
}

void CityWindow::ClearMsg() { subs_.Clear(); }

void CityWindow::RefreshCoin() {
    if (txtCoin) txtCoin->SetText(ToolMgr::Instance().ACNum(CurrencyMgr::Instance().Diamond()));
}

void CityWindow::RefreshNewFloorTip() {
    if (!btnNewFloor) return;
    Util::SetExpandActive(btnNewFloor->gameObject(),
                          FactoryMgr::Instance().IsLastFloorCanUnlock() && !CityHooks::IsClosest());
}

void CityWindow::OnNextBuildClick() { Post(msg::CameraToLastLockFloor{}); }

void CityWindow::OnBackClick() {
    if (GuideStatus::IsGuide(GuideType::BuildGuide)) {
        // While the build tutorial runs, only its own step leaves the city, or a purchase it waits
        // for that the player cannot pay: the hand goes, the step stays for a later visit.
        if (GuideStatus::IsAt(GuideType::BuildGuide, GuideState::Build_ClickUnlock) &&
            !FactoryMgr::Instance().IsLastFloorCanUnlock()) {
            if (GuideWindow* guide = GuideWindow::Instance()) guide->ShowHand(false);
        } else {
            if (!GuideStatus::IsAt(GuideType::BuildGuide, GuideState::Build_ClickBack)) return;
            Post(msg::NextGuide{GuideType::BuildGuide});
        }
    }
    // The state is Main before ExitCastle goes out, so its listeners already read the new state.
    BattleMgr::Instance().SwitchState(BattleState::Main);
    CloseWindow();
    Post(msg::ExitCastle{});
}

eng::Vec3 CityWindow::GetBtnBackPos() const {
    if (!btnBack) return eng::Vec3(0.f);
    const eng::Rect r = eng::RectLayout::ScreenRect(btnBack->transform());
    // Corner plus half the size: a rect at x 100 with width 80 has its centre at 140.
    return eng::Vec3(r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0.f);
}

eng::Vec3 CityWindow::PlanePoint(const eng::Transform& t) const {
    // The object and the window have different local frames, so the point goes through the canvas:
    // out by the object's matrix, then in by the inverse of the window's. If either cannot be
    // located, the result is the plane's origin.
    const auto node = eng::RectLayout::Locate(t);
    const auto self = eng::RectLayout::Locate(transform());
    if (!node || !self) return eng::Vec3(0.f);
    const eng::Vec2 c = node->rect.Min() + node->rect.Size() * 0.5f;
    const eng::Vec4 canvas = node->toCanvas * eng::Vec4(c.x, c.y, 0.f, 1.f);
    const eng::Vec4 local = glm::inverse(self->toCanvas) * canvas;
    return eng::Vec3(local.x, local.y, 0.f) / FxCoinProxy::UNIT;
}

void CityWindow::ShowFlyCoin(const msg::ShowFlyCoin& m) {
    eng::Vec3 start = m.from;
    // Without fromWorld the sender's position is used as it stands, so it must already be in this
    // window's effect plane.
    if (m.fromWorld && flyRect && flyRect->rect()) {
        if (const eng::Camera* cam = eng::Camera::main()) {
            const eng::Vec3 v = cam->WorldToViewportPoint(start);
            const eng::Vec2 screen = eng::Input::screenSize();
            const float width = eng::Canvas::REFERENCE_WIDTH;
            // Viewport fractions become canvas units: the width is fixed and the height follows
            // the screen's shape. If the reference width were 1000, a 500 by 1000 screen would
            // turn (0.5, 0.25) into (500, 500). A zero screen width gives y 0 instead of a
            // division by zero.
            flyRect->rect()->anchoredPosition = {v.x * width, screen.x > 0 ? v.y * screen.y * width / screen.x : 0.f};
        }
        // Read back after the move, so that start and end are in the same frame. With no main
        // camera, flyRect starts the flight from where it already is.
        start = PlanePoint(*flyRect);
    }
    // Other currencies, or a window without the icon, send the coins to the plane's origin.
    const eng::Vec3 end = m.currency == CurrencyType::Diamond && imgIcon ? PlanePoint(*imgIcon) : eng::Vec3(0.f);
    for (int i = 0; i < m.count; ++i) {
        eng::GameObject* go = ObjectPool::Instance().Get("Particle", "FxFly", &transform(), false);
        auto* fx = go ? go->GetComponent<FxCoinProxy>() : nullptr;
        if (!fx) continue;
        fx->SetData(FLY_ICON);
        fx->Spawn(start, end, FLY_RADIUS, 1.f);
    }
}
