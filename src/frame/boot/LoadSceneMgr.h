// Changes scenes behind the Loading state, at once or over frames with progress on the bus.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "frame/boot/GameState.h"
#include "frame/Singleton.h"

class LoadSceneMgr : public Singleton<LoadSceneMgr> {
public:
    void Init() {}
    void Clear() {}

    // Loading first, then the scene (at once when `syn`, else on the routine host), then `nextState`.
    void LoadScene(std::string_view sceneName, GameState nextState, bool syn);

private:
    static eng::Routine LoadSceneAsync(std::string sceneName, GameState nextState);
};
