// Which level the player is on, its layout (generated once, then stored), arrows left and the win countdown.
#pragma once

#include "frame/bus/CallbackList.h"
#include <optional>
#include <string>

#include "puzzle/level/LevelData.h"

class LevelInfo {
public:
    static constexpr int MAX_BG_COUNT = 5;
    static constexpr int SpecialStartLevel = 6;
    static constexpr int SpecialPileInterval = 3;
    static constexpr int MINUS_COLOR = 2;
    static constexpr int SPECIAL_PILE_COUNT = 9;
    static constexpr int FIRST_LEVEL_LAYERS = 4;
    static constexpr const char* SaveKey = "BoxPileData";
    static constexpr const char* ColorMapData = "ColorMapData";
    static constexpr const char* CUR_LEVEL_KEY = "CUR_LEVEL";
    // Levels are 1..MAX_LEVEL everywhere (flags, the store, advancing), so no level sum can overflow.
    static constexpr int MAX_LEVEL = 99999;

    LevelInfo();

    int CurLevel() const { return curLevel_; }
    // Plays `level` and stores it as the player's progress.
    void SetCurLevel(int level);
    // Plays `level` without touching the stored progress; a win of it stores at most level + 1.
    void PlayLevel(int level);
    // The stored progress, brought into 1..MAX_LEVEL.
    static int StoredLevel();
    static int ClampLevel(long long level);

    void InitAll();
    void RefreshLevelData();
    void CreateBox();
    void NextLevel();
    int GetRate() const;
    int GetBGName() const;
    void ResetProductCount();
    void MinusProduct(int count);
    void SkillMinusCount(int count);
    void Tick(float dt);

    static bool IsSpecialLevel(int level);
    // The library slot a normal pile of `layerCount` layers takes its layer `layer` (0 = bottom) from.
    static int NormalSlot(int layer, int layerCount, int slotCount);
    static std::string LevelKey(int level) { return std::string(ColorMapData) + std::to_string(level); }

    std::optional<LevelData> levelData;
    // Empty when the library could not be loaded or failed its checks.
    std::optional<LayerTypeData> layerTypeData;
    int TotalLockCount = 0;
    bool canCountWin = false;
    float winTimer = 0.f;
    bool winDone = false;  // the win window has opened in this play
    float winDuration = 3.f;
    int rateRank = 1;
    float rateMul = 1.f;

    // Raised when the win countdown ends: the window layer opens the win window and closes the battle window.
    static inline ActionList onWinCountdownEnd;
    // Raised on every spent arrow that leaves the level empty: the battle window plays its win effect.
    static inline ActionList onLastArrow;

private:
    void LoadLibrary();
    void CreateSpecialStage();
    void CreateNormalLevel();

    int curLevel_ = 1;
};
