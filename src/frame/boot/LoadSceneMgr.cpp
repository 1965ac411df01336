#include "frame/boot/LoadSceneMgr.h"

#include "engine/core/Scene.h"
#include "frame/CoDelegator.h"
#include "frame/boot/GameStateMgr.h"
#include "frame/bus/TypedBus.h"

namespace {
void LoadNow(std::string_view sceneName) {
    if (eng::Scene* scene = eng::Scene::Current()) scene->LoadScene(sceneName);
}
}  // namespace

void LoadSceneMgr::LoadScene(std::string_view sceneName, GameState nextState, bool syn) {
    GameStateMgr::Instance().SwitchState(GameState::Loading);
    if (syn) {
        LoadNow(sceneName);
        GameStateMgr::Instance().SwitchState(nextState);
        return;
    }
    CoDelegator::Coroutine(LoadSceneAsync(std::string(sceneName), nextState), "LoadSceneAsync");
}

eng::Routine LoadSceneMgr::LoadSceneAsync(std::string sceneName, GameState nextState) {
    // The engine builds a scene file in one go; the load lands one frame after it begins, the way a
    // background load finishes later, so the loading window always hears at least one progress report.
    float progress = 0.f;
    while (progress < 1.f) {
        Post(msg::LoadingProgress{progress});
        co_await eng::NextFrame{};
        LoadNow(sceneName);
        progress = 1.f;
    }
    GameStateMgr::Instance().SwitchState(nextState);
}
