// One layer of the pile: its pooled object and its crates grouped by size (Small, Medium, Large).
#pragma once

#include <array>
#include <vector>

#include "engine/core/Routine.h"
#include "puzzle/level/LevelData.h"

namespace eng {
class GameObject;
class Transform;
}
class BoxPile;
class BoxView;

class BoxRowLayer {
public:
    static constexpr float ENABLE_DELAY = 0.1f;
    static constexpr int SIZE_COUNT = 3;

    // The most crates of each size one pile built from the library can hold: a full normal pile with
    // every layer at its fullest alternative, or the fullest special pile.
    static std::array<int, SIZE_COUNT> LargestPile(const LayerTypeData& library);
    // Parks that many crates of each size, so no later level instantiates one.
    static void WarmUpPool(const LayerTypeData& library);

    BoxRowLayer(BoxPile* pile, eng::GameObject* go);
    ~BoxRowLayer();
    BoxRowLayer(const BoxRowLayer&) = delete;
    BoxRowLayer& operator=(const BoxRowLayer&) = delete;

    // Places the layer and takes one crate from the pool per entry.
    void SetBoxRow(int layerIndex, const BoxLayer& boxes, float angle);
    // Shows the first crate not shown yet; false when every crate is shown.
    bool InitNext(bool isLast);
    // The pile is enabled a moment after a last crate of the top layer has landed.
    void CheckEnableBasket();
    void RemoveBox(BoxView* box);
    void Recycle();

    // Every crate still in the layer: Small, Medium, Large, each in insertion order.
    std::vector<BoxView*> Boxes() const;
    std::vector<BoxView*>& List(BoxType type) { return boxList[static_cast<std::size_t>(type)]; }

    eng::GameObject* ItemGo = nullptr;
    eng::Transform* Trans = nullptr;
    BoxPile* boxPile = nullptr;
    int LayerIndex = 0;
    std::vector<eng::RoutineHandle> delayEnableBaskets;
    std::array<std::vector<BoxView*>, SIZE_COUNT> boxList;

private:
    eng::Routine DelayEnable();
    void StopDelay();
};
