/*
 * Ties a facility's object in the scene to its FacilityInfo: the info raises events, the view
 * redraws, and a click goes back as TryCollect. SetData finds the controls, draws the first state
 * and then subscribes; Clear takes the subscriptions off, recycles the object and drops the
 * pointers. The destructor and a repeated SetData also go through Clear, so a view listens to one
 * facility at a time. PlayAppear and CollectShow scale the same transform, so each stops the
 * running tween first.
 */
#include "city/view/FacilityView.h"

#include "city/factory/FacilityInfo.h"
#include "city/view/BuildPeopleProxy.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "frame/ToolMgr.h"
#include "frame/Util.h"
#include "frame/boot/BattleMgr.h"
#include "frame/bus/TypedBus.h"
#include "frame/pool/ObjectPool.h"
#include "frame/sound/SoundMgr.h"
#include "frame/sound/Sounds.h"

namespace {
constexpr float APPEAR_TIME = 0.2f;
constexpr float POP_SCALE = 0.8f;
constexpr float POP_TIME = 0.1f;
constexpr std::string_view CAN_COLLECT = "CanCollect";

// The centre of an interface object; world canvases place it in the world.
eng::Vec3 WidgetWorldCentre(const eng::Transform& t) {
    eng::Canvas* root = nullptr;
    // Corners 0 and 2 are used as opposite ones, so their average is the centre: (0, 0) and (4, 2)
    // give (2, 1). An object without a located canvas falls back to its own position.
    if (auto node = eng::RectLayout::Locate(t, &root); node && root) {
        const auto c = eng::RectLayout::WorldCorners(*root, *node);
        return (c[0] + c[2]) * 0.5f;
    }
    return t.position();
}
}  // namespace

FacilityView::~FacilityView() {
    // Clear resets info, so a view cleared earlier has nothing left to undo here.
    if (info) Clear();
}

// `facility` must not be null, as it is read and subscribed to without a check. The view keeps raw
// pointers to it and to peopleRoot and owns neither.
void FacilityView::SetData(eng::GameObject* go, FacilityInfo* facility, eng::Transform* peopleRoot) {
    // Must come before info is replaced, or the previous facility would keep calling this view.
    if (info) Clear();
    info = facility;
    itemGO = go;
    peopleRoot_ = peopleRoot;
    eng::Transform* collect = go ? go->transform().Find("Collect") : nullptr;
    collectGO = collect ? collect->gameObject() : nullptr;
    collectAnim = Util::GetChildControl<eng::Animator>(go, "Collect");
    imgFill = Util::GetChildControl<eng::UiImage>(go, "Collect/Collect/imgFillBg/imgFill");
    txtNum = Util::GetChildControl<eng::Text>(go, "Collect/Collect/txtnum");
    btnCollect = Util::GetChildControl<eng::Button>(go, "Collect/Collect/btnCollect");
    imgDiamond = go ? go->transform().Find("Collect/Collect/imgDiamond") : nullptr;
    createPoint = go ? go->transform().Find("CreatePoint") : nullptr;

    if (collectAnim) collectAnim->SetBool(CAN_COLLECT, info->CanCollect());
    RefreshGainText();
    RefreshGainRate();
    RefreshCollectUI();

    // Each Add here needs its matching Remove in Clear, since the events hold a pointer to this
    // view.
    info->refreshGainRate.Add(this, &FacilityView::RefreshGainRate);
    info->setCanCollect.Add(this, &FacilityView::SetCanCollect);
    info->createPeople.Add(this, &FacilityView::CreatePeople);
    info->collectShow.Add(this, &FacilityView::CollectShow);
    if (btnCollect) clickId_ = btnCollect->onClick.AddListener([this] { OnCollectClick(); }, this);
}

void FacilityView::Clear() {
    // Done while itemGO still leads to the transform: the tweens' callbacks hold a raw facility
    // pointer and a transform reference, and should not outlive this binding.
    StopTweens();
    // A tween stopped halfway leaves a scale in between, and the pooled object should go back at
    // full size.
    if (itemGO.Alive()) itemGO->transform().SetLocalScale(eng::Vec3(1.f));
    if (info) {
        info->refreshGainRate.Remove(this, &FacilityView::RefreshGainRate);
        info->setCanCollect.Remove(this, &FacilityView::SetCanCollect);
        info->createPeople.Remove(this, &FacilityView::CreatePeople);
        info->collectShow.Remove(this, &FacilityView::CollectShow);
    }
    // An id of 0 stands for no listener, so a button that was never hooked up is left alone.
    if (btnCollect && clickId_) btnCollect->onClick.RemoveListener(clickId_);
    clickId_ = 0;
    if (itemGO.Alive()) ObjectPool::Instance().Recycle(itemGO.Get(), false);
    itemGO = nullptr;
    collectGO = nullptr;
    info = nullptr;
    collectAnim = nullptr;
    imgFill = nullptr;
    txtNum = nullptr;
    btnCollect = nullptr;
    imgDiamond = nullptr;
    createPoint = nullptr;
}

void FacilityView::StopTweens() {
    if (itemGO.Alive()) eng::tween::Kill(itemGO->transform());
}

void FacilityView::PlayAppear() {
    if (!itemGO.Alive()) return;
    StopTweens();
    eng::Transform& t = itemGO->transform();
    t.SetLocalScale(eng::Vec3(0.f));
    FacilityInfo* facility = info;
    // The lambda captures the facility and not the view, and InitCreate waits until the object has
    // reached full size.
    eng::tween::Scale(t, 1.f, APPEAR_TIME).SetEase(eng::Ease::OutBack).OnComplete([facility] {
        if (facility) facility->InitCreate();
    });
}

void FacilityView::RefreshCollectUI() {
    if (!info) return;
    Util::SetExpandActive(collectGO.Get(), BattleMgr::Instance().state == BattleState::Build);
    if (collectAnim) collectAnim->SetBool(CAN_COLLECT, info->CanCollect());
}

void FacilityView::RefreshGainRate() {
    // A collectable facility shows a full bar whatever its rate says.
    if (imgFill && info) imgFill->SetFillAmount(info->CanCollect() ? 1.f : info->GetGainRate());
}

void FacilityView::SetCanCollect() {
    if (collectAnim && info) collectAnim->SetBool(CAN_COLLECT, info->CanCollect());
    RefreshGainText();
}

void FacilityView::RefreshGainText() {
    if (txtNum && info) txtNum->SetText(ToolMgr::Instance().ACNum(info->GetGain()));
}

void FacilityView::CollectShow() {
    RefreshGainRate();
    if (!itemGO.Alive()) return;
    StopTweens();
    eng::Transform& t = itemGO->transform();
    // Shrinks to 0.8 and, once there, grows back to 1. The captured reference names the transform
    // itself, not the local variable, so it stays valid after this method returns for as long as
    // the object lives.
    eng::tween::Scale(t, POP_SCALE, POP_TIME).OnComplete([&t] { eng::tween::Scale(t, 1.f, POP_TIME); });
}

void FacilityView::OnCollectClick() {
    if (!info || !info->CanCollect()) return;
    // Read before TryCollect, so the coins start from where the diamond stood at the click.
    const eng::Vec3 from = imgDiamond ? WidgetWorldCentre(*imgDiamond) : eng::Vec3(0.f);
    info->TryCollect();
    if (SoundMgr* sound = SoundMgr::Existing()) sound->PlaySound(Sounds::COLLECT);
    if (collectAnim) collectAnim->SetBool(CAN_COLLECT, false);
    // The final true marks `from` as a world position, which CityWindow::ShowFlyCoin projects
    // through the main camera.
    Post(msg::ShowFlyCoin{CurrencyType::Diamond, from, FLY_COUNT, true});
}

void FacilityView::CreatePeople() {
    if (!info || !peopleRoot_ || !createPoint) return;
    eng::GameObject* go = ObjectPool::Instance().Get("Build", "BuildPeople", peopleRoot_, false);
    if (!go) return;
    eng::Transform& t = go->transform();
    // At the door, wherever the castle stands.
    t.SetPosition(createPoint->position());
    t.SetRotation(createPoint->rotation());
    t.SetLocalScale(eng::Vec3(1.f));
    // The facility's index goes along because the walker passes it to GetTargetMove when it picks
    // its destination.
    if (auto* walker = go->GetComponent<BuildPeopleProxy>()) walker->StartMove(info->curIndex);
}
