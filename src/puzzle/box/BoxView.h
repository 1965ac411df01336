// A crate in the pile: its size, colour and place, whether it is free, and its tap, flight and slot life.
#pragma once

#include <optional>
#include <vector>

#include "data/types/SharedTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Tween.h"
#include "frame/PointData.h"
#include "puzzle/level/LevelData.h"

namespace eng {
class BoxCollider;
class Collider;
class MeshRenderer;
}
class BoxRowLayer;
class ItemFlyProxy;

class BoxView : public eng::Component {
public:
    static constexpr float LAYER_HEIGHT = 0.24f;
    static constexpr float SHOW_LIFT = 1.f;
    static constexpr float FLY_HEIGHT = 1.f;
    static constexpr float FLY_SECONDS = 0.3f;
    static constexpr float TAP_SQUASH = 0.25f;
    static constexpr float LAND_SQUASH = 0.35f;
    static constexpr float SQUASH_SECONDS = 0.18f;
    static constexpr const char* TAP_FX = "Dust";
    static constexpr float REFUSED_PITCH = 0.75f;  // the tap's knock, low and dull
    static constexpr const char* BLOCKED_MATERIAL = "Material/Arrow box";
    static constexpr const char* FREE_MATERIAL = "Material/Arrow box_UP";

    std::string_view TypeName() const override { return "BoxView"; }
    void Deserialize(const eng::Json& fields, eng::PrefabContext& ctx) override;
    void Awake() override;
    void OnDestroy() override;

    void OnTriggerEnter(eng::Collider& other, eng::Collider& own) override;
    void OnTriggerExit(eng::Collider& other, eng::Collider& own) override;
    void OnPointerClick(const eng::PointerEventData&) override { OnClick(); }

    // Placement in its layer, colour and a fresh contact record.
    void SetData(BoxRowLayer* layer, const BoxData& boxData);
    const BoxData& data() const { return data_; }
    int LayerIndex() const;

    void SetToShow();
    void ShowInit(bool isLast);
    void EnableBasket(bool enable);
    void CheckEnableBasket();
    // Free for the peel order: none of the recorded blockers still takes part in contacts.
    bool CanUse() const;

    // The player's tap: sends the crate to the first usable slot when the rules allow it.
    void OnClick();
    // One arrow left the bow of the slot holding this crate.
    void ShootOnce();
    // The slot is spent: close, shrink, back to the pool.
    void UseOut();
    void ShrinkAndMove(eng::Transform* row, int index, bool hasChangePos, const PointData& targetPoint);
    // The place the refresh shuffle works from: the recorded one, else where the crate stands.
    PointData CurrentPlace() const;
    void Recycle();
    void ClearData();

    eng::BoxCollider* boxCol() const { return boxCol_; }
    int VisibleArrowCount() const;

    // The size of the model, set on the scene asset.
    BoxType Type = BoxType::Small;

    ItemFlyProxy* flyProxy = nullptr;
    BoxRowLayer* boxLayer = nullptr;
    eng::Transform* arrowTr = nullptr;
    eng::Transform* colorRoot = nullptr;
    eng::Transform* coverTr = nullptr;
    std::vector<eng::MeshRenderer*> upMeshs;

    bool IsInit = false;
    bool IsEnable = true;
    bool isUsed = false;
    bool canEnter = true;
    bool canShakeScale = true;
    std::vector<BoxView*> upBasketList;

    int targetArchery = -1;
    eng::Transform* targetRow = nullptr;
    int childIndex = 0;
    std::optional<PointData> curPoint;

    eng::Tween scaleTweener;  // the pop
    eng::Tween scaleTw;       // the refresh move
    eng::Tween refuseTw;      // the head shake of a tap it cannot take

private:
    static bool IsBox(const eng::Collider& c);
    void Pop();
    // `up` no longer lies on this crate: free once nothing else does.
    void LeftBy(BoxView* up);
    void Squash(float amount);
    void Refuse();
    static void BurstAt(eng::Vec3 point);
    void OnArrive(int slot);

    BoxData data_;
    eng::BoxCollider* boxCol_ = nullptr;
    eng::BoxCollider* triggerCol_ = nullptr;
};
