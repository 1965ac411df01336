// One facility's building in the city: its production bar, gain label and collect button, its
// walkers, and the pops of a purchase and a collection.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace eng {
class Animator;
class Button;
class Text;
class Transform;
class UiImage;
}  // namespace eng
class FacilityInfo;

class FacilityView {
public:
    static constexpr int FLY_COUNT = 10;  // diamonds that fly to the counter per collection

    FacilityView() = default;
    FacilityView(const FacilityView&) = delete;
    FacilityView& operator=(const FacilityView&) = delete;
    ~FacilityView();

    // `peopleRoot` receives the walkers this building sends out.
    void SetData(eng::GameObject* go, FacilityInfo* facility, eng::Transform* peopleRoot);
    // Unbinds and returns the building to the pool.
    void Clear();
    bool HasBuilding() const { return itemGO.Alive(); }

    // A fresh purchase: the building grows in, then sends its first walker.
    void PlayAppear();
    // The collect interface shows only in the city.
    void RefreshCollectUI();
    // What the collect button does; nothing while the bar fills.
    void OnCollectClick();
    void CreatePeople();

    FacilityInfo* info = nullptr;
    eng::Ref<eng::GameObject> itemGO;
    eng::Ref<eng::GameObject> collectGO;
    eng::Animator* collectAnim = nullptr;
    eng::UiImage* imgFill = nullptr;
    eng::Text* txtNum = nullptr;
    eng::Button* btnCollect = nullptr;
    eng::Transform* imgDiamond = nullptr;
    eng::Transform* createPoint = nullptr;

private:
    void RefreshGainRate();
    void SetCanCollect();
    void CollectShow();
    void RefreshGainText();
    void StopTweens();

    eng::Transform* peopleRoot_ = nullptr;
    int clickId_ = 0;
};
