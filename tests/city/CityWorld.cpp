/*
 * Gives every city test a world of its own, with real assets and tables but an in-memory save, a
 * fixed random seed and a fixed screen. A test first writes its save with Store, then starts the
 * managers over it with Boot, then moves time with Run. Watched bus messages are copied into sent,
 * which Sent counts. The managers are singletons, so teardown has to empty them by hand before the
 * engine goes.
 */
#include "CityWorld.h"

#include <fmt/format.h>

#include "city/CityHooks.h"
#include "city/economy/CurrencyMgr.h"
#include "city/factory/FactoryMgr.h"
#include "city/view/CityComponents.h"
#include "city/view/CityWindow.h"
#include "city/view/FactoryViewMgr.h"
#include "data/save/LocalSave.h"
#include "data/tables/RefDataMgr.h"
#include "data/types/GuideStatus.h"
#include "engine/anim/AnimComponents.h"
#include "engine/core/Camera.h"
#include "engine/core/CoreComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/PrefStore.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "frame/FrameComponents.h"
#include "frame/boot/BattleMgr.h"
#include "frame/pool/ObjectPool.h"
#include "ui/UiWindowComponents.h"
#include "ui/WindowMgr.h"

namespace citytest {

void CityWorld::SetUp() {
    eng::Log::SetSilenced(true);
    eng::Resources::SetRoot(QK_RESOURCES_DIR);
    eng::Resources::ClearCache();
    eng::PrefStore::SetCurrent(std::make_unique<eng::MemoryPrefStore>());
    eng::Random::Seed(7);
    eng::Time::Reset();
    eng::Input::Reset();
    eng::Input::SetScreenSize(750, 1334);
    eng::RegisterCoreComponents();
    RegisterFrameComponents();
    eng::RegisterAnimComponents();
    eng::RegisterPhysicsComponents();
    eng::RegisterRenderComponents();
    RegisterUiWindowComponents();
    RegisterCityComponents();
    engine = std::make_unique<eng::Engine>();
    WindowMgr::Instance().Clear();
    ObjectPool::Instance().Clear();
    ObjectPool::Instance().Init();
    RefDataMgr::Instance().LoadAllNow();
    BattleMgr::Instance().state = BattleState::Main;
    for (SendType t : WATCHED)
        Send::RegisterMsg(t, BroadcastCallBack(this, static_cast<std::uintptr_t>(t),
                                               [this, t](const Payload& p) { sent.emplace_back(t, p); }));
}

void CityWorld::TearDown() {
    // Recording stops first, so nothing sent during teardown is kept. Owner and type identify the
    // listener, so an empty callback is enough to remove it.
    for (SendType t : WATCHED) Send::UnregisterMsg(t, BroadcastCallBack(this, static_cast<std::uintptr_t>(t), nullptr));
    // An open window leaves the bus only when it closes; the scene's teardown runs no hooks.
    WindowMgr::Instance().CloseWindow<CityWindow>();
    WindowMgr::Instance().Clear();
    FactoryViewMgr::Instance().Clear();
    if (FactoryView* v = FactoryViewMgr::Instance().View()) v->Clear();
    FactoryMgr::Instance().Clear();
    CurrencyMgr::Instance().Clear();
    ObjectPool::Instance().Clear();
    eng::TweenManager::Current().KillAll(false);
    engine.reset();
    // A test's hook may refer to its local variables, which are gone by now.
    DataHooks::Get().guideStep.Swap(nullptr);
    CityHooks::Get().isClosest.Swap(nullptr);
    BattleMgr::Instance().state = BattleState::Main;
    eng::Time::Reset();
    eng::Input::Reset();
    eng::Log::SetSilenced(false);
}

// Must come before Boot, as the managers read the save when they start. Store(3, {1}) marks 0 to 2
// as bought, 3 as next for sale and 1 as full; with all 15 bought nothing is for sale.
void CityWorld::Store(int bought, std::vector<int> full, double diamonds) {
    for (int i = 0; i < bought; ++i) LocalSave::SetString(fmt::format("FACILITY_INFO_{}_UNLOCK_STATE", i), "Unlock");
    if (bought < 15) LocalSave::SetString(fmt::format("FACILITY_INFO_{}_UNLOCK_STATE", bought), "WaitUnlock");
    for (int i : full) LocalSave::SetInt(fmt::format("FACILITY_INFO_{}_CAN_COLLECT", i), 1);
    LocalSave::SetDouble("DIAMOND", diamonds);
}

void CityWorld::Boot(bool inCity) {
    CurrencyMgr::Instance().Init();
    FactoryMgr::Instance().Init();
    // Set before the view starts, so its panels come up in the right state.
    if (inCity) BattleMgr::Instance().state = BattleState::Build;
    FactoryViewMgr::Instance().Init();
    // There is no camera point while the city is unbuilt, and then no camera is made.
    if (eng::Transform* point = FactoryViewMgr::Instance().GetCastleCameraPoint()) {
        eng::GameObject* cam = engine->scene().CreateGameObject("Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<eng::Camera>()->fieldOfView = 20.f;
        cam->transform().SetPosition(point->position());
        cam->transform().SetRotation(point->rotation());
    }
    Run(0.05f);
}

void CityWorld::Run(float seconds, float step) {
    // The small allowance keeps rounding in the running sum from adding a step. A length between
    // steps is rounded up to a whole one.
    for (float t = 0; t < seconds - 1e-5f; t += step) {
        FactoryMgr::Instance().Tick(step, BattleMgr::Instance().state == BattleState::Build);
        engine->Frame(step);
    }
}

// Valid only once Boot has made a view.
FactoryView& CityWorld::View() { return *FactoryViewMgr::Instance().View(); }

int CityWorld::Sent(SendType type) const {
    int n = 0;
    for (const auto& [t, p] : sent) n += t == type;
    return n;
}

}  // namespace citytest
