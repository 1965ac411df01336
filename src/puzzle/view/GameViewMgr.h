// Owns the level's scene side and connects it to the bus: builds a play, answers the slots' and the
// tutorial's questions about the field, and ticks the pile's show-in and the enemies' spawn clock.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "battle/archers/TargetFinder.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "frame/bus/TypedBus.h"
#include "frame/Singleton.h"
#include "puzzle/view/LevelSounds.h"

namespace eng {
class Transform;
}
class BoxView;
class EnemyProxy;
class GameView;

// Also the slots' target finder: the enemies of the level in play.
class GameViewMgr : public Singleton<GameViewMgr>, public TargetFinder {
public:
    static constexpr float BIND_DELAY = 0.1f;
    static constexpr const char* CLICK_LAYER = "ClickTrigger";

    // Answers GetCanShootTarget instead of the level's enemies when set (tests drive slots this way).
    using TargetOverride = std::function<EnemyProxy*(int colorNum)>;

    GameViewMgr();
    ~GameViewMgr() override;

    void Init();
    void Clear();
    // Forgets the scene part without touching it: for a scene that has already been torn down.
    void Shutdown();
    void Tick(float deltaTime);

    // Plays level `level` at once, without the main screen or the screen mask (the --level start).
    void StartLevel(int level);

    // The nearest enemy of `colorNum` that no arrow is reserved for; none while no level is in play.
    EnemyProxy* GetCanShootTarget(int colorNum);
    void SetTargetFinder(TargetOverride finder) { targetOverride_ = std::move(finder); }

    EnemyProxy* FindTarget(int colorNum) override { return GetCanShootTarget(colorNum); }
    eng::Ref<EnemyProxy> Reserve(EnemyProxy& target) override;
    void Release(const eng::Ref<EnemyProxy>& target) override;

    eng::Transform* GetArrowRoot() const;
    // Taps are taken only once the pile is complete.
    bool CheckCanCtrl() const;
    eng::Transform* GetBoxPoint(int index) const;
    eng::Transform* GetBattleCameraPoint() const;
    eng::Transform* GetMostColorBox();

    // A tap at a screen pixel (origin bottom-left) through the level camera on the click layer.
    bool TapScreen(eng::Vec2 screenPoint);
    // Where a crate shows on screen through the level camera (pixels, origin bottom-left).
    eng::Vec2 ScreenPointOf(const BoxView& box) const;
    // Crates a tap would take now: top layer first, then Small, Medium, Large.
    std::vector<BoxView*> FreeBoxes() const;

    GameView* View() const { return gameView.get(); }

    // Asks for the rewarded advertisement that opens a slot (PuzzleHooks::unlockAd).
    void RequestUnlockAd(std::function<void()> onSuccess);

    std::unique_ptr<GameView> gameView;
    eng::RoutineHandle initGameView;

private:
    eng::Routine InitGameView();
    void Bind();
    void InitMsg();
    void ClearMsg();

    void OnStartBattle();
    void OnShowLevelInit();
    void OnStopAllEnemy(const msg::StopAllEnemy& m);
    void OnBackColor(const msg::BackColor& m);
    void OnSetNewLevel();
    void OnRestartLevel();
    void OnInitBoxFinish();
    void OnSkillTakeColor(const msg::SkillTakeColor& m);
    void OnShootToList(const msg::ShootToList& m);
    void OnRemoveColor(const msg::RemoveColor& m);
    void OnExitBattle();
    void OnBattleToCastle();
    void OnCheckEnemyTarget(const msg::CheckEnemyTarget& m);
    void OnShowNoSpaceTip();

    TargetOverride targetOverride_;
    LevelSounds sounds_;
    Subscriptions subs_;
};
