// The scene side of one level's pile: builds its layers, shows the crates one by one, says when taps
// may start, shuffles places for the refresh skill and answers colour queries.
#pragma once

#include <memory>
#include <vector>

#include "data/types/SharedTypes.h"
#include "puzzle/level/LevelData.h"

namespace eng {
class GameObject;
class Transform;
}
class BoxRowLayer;
class BoxView;

class BoxPile {
public:
    static constexpr float DEFAULT_INIT_DURATION = 0.1f;
    static constexpr const char* BATTLE_WINDOW = "BattleWindow";

    BoxPile();
    ~BoxPile();

    // The "Box" object of the level root; layers are parented to it.
    void SetRoot(eng::GameObject* go);
    void SetBoxPile(const LevelData& level);
    BoxRowLayer* GetBoxLayer();

    void SetToShow();
    void ShowLevelInit() { canCountInit = true; }
    void Tick(float deltaTime);
    void InitNext();
    void CheckEnableBasket();
    void UseRefreshProp();

    std::vector<ProductType> GetFirstFloorColor() const;
    eng::Transform* GetMostColorBox(int colorNum) const;
    // Bottom layer first; in each layer Small, Medium, Large.
    std::vector<BoxView*> AllBoxes() const;
    // Crates a tap would take now, top layer first; in each layer Small, Medium, Large.
    std::vector<BoxView*> FreeBoxes() const;
    int BoxCount() const;

    void Clear();

    bool createOver = false;
    bool canCountInit = false;
    float initTimer = 0.f;
    float initDuration = DEFAULT_INIT_DURATION;

    eng::GameObject* itemGO = nullptr;
    eng::Transform* LayerParent = nullptr;
    std::vector<std::unique_ptr<BoxRowLayer>> layerList;  // index 0 = bottom
};
