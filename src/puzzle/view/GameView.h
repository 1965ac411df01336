// The scene side of a level: builds ground, pile, slots, enemies and the hit-point bar from the level's
// layout, tears them down, and works out the order in which the enemies ask for colours.
#pragma once

#include <memory>
#include <vector>

#include "battle/waves/EnemyView.h"
#include "engine/core/GameObject.h"  // HasScene's Ref<GameObject>::Alive needs the whole type
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "puzzle/pile/BoxPile.h"
#include "puzzle/view/HPView.h"
#include "puzzle/view/LevelPaceSource.h"
#include "puzzle/view/VacanciesView.h"

namespace eng {
class Camera;
}
class BoxView;
class GameInfo;
class LevelInfo;

class GameView {
public:
    static constexpr int DisorderRange = 6;
    static constexpr float SHOW_DELAY = 0.1f;

    GameView();
    ~GameView();
    GameView(const GameView&) = delete;
    GameView& operator=(const GameView&) = delete;

    void SetData(LevelInfo* level, GameInfo* game);
    void StartBattle();
    void InitView();
    void Clear();
    // Drops every scene reference without touching the scene (it is already gone).
    void Forget();
    void RestartLevel();
    void ReviveReset();
    void RefreshBox();
    eng::Transform* GetMostColorBox();
    void RefreshBG();

    // Swaps each entry, from the back, with one of the DisorderRange entries before it.
    static void ShuffleDemand(std::vector<ProductType>& list);

    bool HasScene() const { return itemGO.Alive(); }
    eng::Camera* GameCamera() const;
    // The demand is known and the pile is hidden, waiting for its show-in.
    bool DemandReady() const { return demandReady; }

    eng::Ref<eng::GameObject> itemGO;
    eng::Transform* arrowRoot = nullptr;
    eng::Transform* battleCameraPoint = nullptr;
    eng::Transform* bgRoot = nullptr;
    eng::Transform* atkPointRoot = nullptr;
    eng::GameObject* boxGO = nullptr;
    eng::GameObject* areaGO = nullptr;
    eng::GameObject* enemyGO = nullptr;
    eng::GameObject* groundGO = nullptr;

    LevelInfo* levelInfo = nullptr;
    GameInfo* gameInfo = nullptr;
    BoxPile boxPile;
    LevelPaceSource pace;
    std::unique_ptr<EnemyView> enemyView;
    VacanciesView vacanciesView;
    HPView hpView;

    // The peel stages of the last demand computation (crates in the order they became free).
    std::vector<std::vector<BoxView*>> peelStages;
    // Set by a direct start: the level shows itself once ready instead of waiting for the screen mask.
    bool showWhenReady = false;

private:
    // The enemy side of a play, holding the field for the tutorial's first step.
    std::unique_ptr<EnemyView> MakeEnemyView();
    eng::Routine CheckMoveOutBasketArrt(bool isReset);
    void FindChildren();
    void Unbind();

    eng::RoutineHandle demandRoutine;
    bool demandReady = false;
};
