// The castle on its island: the fifteen sites, the buildings of the bought facilities, the unlock
// control and the walkers, bound to the facilities' model.
#pragma once

#include <memory>
#include <vector>

#include "city/view/FacilityView.h"
#include "city/view/FactoryUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace eng {
class Transform;
}  // namespace eng
class FactoryInfo;

class FactoryView {
public:
    static constexpr int SITE_COUNT = 15;

    FactoryView() = default;
    FactoryView(const FactoryView&) = delete;
    FactoryView& operator=(const FactoryView&) = delete;
    ~FactoryView();

    void SetData(eng::GameObject* castle, FactoryInfo* factory);
    // Unbinds everything and returns the buildings, walkers and castle to the pool.
    void Clear();
    bool HasScene() const { return itemGO.Alive(); }

    // Builds facility `index`'s building on its site; a fresh purchase also grows it in and moves
    // the unlock control on to the next site.
    void CreateFloor(bool isInit, int index);
    void RefreshCastleUI();

    eng::Transform* GetPoint(int index) const;

    eng::Ref<eng::GameObject> itemGO;
    FactoryInfo* info = nullptr;
    eng::Transform* pointRoot = nullptr;
    eng::Transform* buildRoot = nullptr;
    eng::Transform* castleCameraPoint = nullptr;
    eng::Transform* mainCameraPoint = nullptr;
    eng::Transform* peopleRoot = nullptr;
    eng::Transform* castlePoint = nullptr;
    FactoryUI factoryUI;
    std::vector<std::unique_ptr<FacilityView>> viewList;

private:
    void CreateNew(bool isInit, int index) { CreateFloor(isInit, index); }
};
