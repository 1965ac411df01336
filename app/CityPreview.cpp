#include "app/CityPreview.h"

#include "city/view/CityWindow.h"
#include "city/view/FactoryViewMgr.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "frame/CoDelegator.h"
#include "frame/boot/BattleMgr.h"
#include "frame/bus/TypedBus.h"
#include "ui/WindowMgr.h"
#include "ui/windows/MainWindow.h"

namespace app {
namespace {

constexpr float CITY_FOV = 20.f;
constexpr float CAMERA_GLIDE = 0.6f;  // the camera's glide to the castle point, and a little

// A plain camera on the castle point, standing in for the camera rig.
void PlaceCamera() {
    eng::Transform* point = FactoryViewMgr::Instance().GetCastleCameraPoint();
    eng::Scene* scene = eng::Scene::Current();
    if (!point || !scene || eng::Camera::main()) return;
    eng::GameObject* go = scene->CreateGameObject("CityPreviewCamera");
    go->SetTag("MainCamera");
    auto* cam = go->AddComponent<eng::Camera>();
    cam->fieldOfView = CITY_FOV;
    cam->farClipPlane = 200.f;
    go->transform().SetPosition(point->position());
    go->transform().SetRotation(point->rotation());
}

eng::Routine Open(bool collect) {
    co_await eng::NextFrame{};
    if (!FactoryViewMgr::Instance().View() || !FactoryViewMgr::Instance().View()->HasScene()) {
        eng::Log::Warning("--city: the first level's tutorial comes before the city");
        co_return;
    }
    // What the main window's city button does; the camera glides over and opens the city window.
    BattleMgr::Instance().SwitchState(BattleState::Build);
    WindowMgr::Instance().CloseWindow<MainWindow>();  // its title and buttons would stay over the city
    Post(msg::EnterCastle{});
    const bool rig = eng::Camera::main() != nullptr;
    if (rig) Post(msg::CameraToIdle{true});
    else PlaceCamera();
    co_await eng::WaitSeconds{CAMERA_GLIDE};
    WindowMgr::Instance().OpenWindow<CityWindow>();  // a second open of an open window does nothing
    if (!collect) co_return;
    co_await eng::WaitSeconds{static_cast<float>(CityPreview::COLLECT_AT)};
    if (FactoryView* view = FactoryViewMgr::Instance().View())
        for (auto& f : view->viewList)
            if (f->HasBuilding()) f->OnCollectClick();
}

}  // namespace

void CityPreview::Install() {
    const bool collect = collect_;
    enterGame_ = Subscribe<msg::EnterGame>([collect] { CoDelegator::Coroutine(Open(collect), "CityPreview"); });
}

}  // namespace app
