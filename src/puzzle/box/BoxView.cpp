/*
 * Carries a crate from its place in the pile, through the player's tap and the flight to a slot,
 * back to the object pool. Trigger contacts with crates of higher layers fill upBasketList, and
 * the crate turns free once that list is empty. canEnter splits the work in two: while it is true
 * contacts are recorded and taps ignored, and while it is false the reverse holds. SetData and
 * ShrinkAndMove open that recording phase, SetToShow and the end of the move close it. A tap leads
 * from OnClick through the fly proxy to OnArrive, then ShootOnce uses up the arrows and UseOut
 * ends in ClearData and the pool.
 */
#include "puzzle/box/BoxView.h"

#include <algorithm>

#include "data/tables/RefBox.h"
#include "data/types/GuideStatus.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ScenePointer.h"
#include "engine/render/RenderComponents.h"
#include "frame/pool/ObjectPool.h"
#include "frame/bus/TypedBus.h"
#include "puzzle/box/ItemFlyProxy.h"
#include "puzzle/level/LevelMgr.h"
#include "puzzle/pile/BoxPile.h"
#include "puzzle/pile/BoxRowLayer.h"
#include "puzzle/play/GameMgr.h"
#include "puzzle/view/GameView.h"
#include "puzzle/view/GameViewMgr.h"
#include "frame/sound/SoundMgr.h"
#include "frame/sound/Sounds.h"
#include "battle/feel/Streak.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"

namespace {

// The live table wins over the copy stored with the layout: a stored count of 6 against a table
// row of 8 gives 8. With neither at hand the answer is 0.
int ArrowCountOf(const BoxData& d) {
    if (const RefBox* row = RefBox::GetRefBox(d.BoxType)) return row->Count;
    return d.refBox ? d.refBox->Count : 0;
}

// False while no level is loaded, in which case SetData takes the crate's height from its layer.
bool IsSpecialStage() {
    LevelInfo* info = LevelMgr::Instance().levelInfo.get();
    return info && info->levelData && info->levelData->IsSpecialStage;
}

}  // namespace

// A number outside 0 to 2 is dropped and Type keeps its value, as it does when the field is
// absent.
void BoxView::Deserialize(const eng::Json& fields, eng::PrefabContext&) {
    int type = eng::json::Get<int>(fields, "Type", static_cast<int>(Type));
    if (type >= 0 && type <= 2) Type = static_cast<BoxType>(type);
}

// Keeps the first trigger and the first solid collider it finds. ArrowRoot and ColorRoot may be
// missing from a prefab, so the other methods test both pointers before use.
void BoxView::Awake() {
    flyProxy = gameObject()->GetComponent<ItemFlyProxy>();
    if (!flyProxy) flyProxy = gameObject()->AddComponent<ItemFlyProxy>();
    arrowTr = transform().Find("ArrowRoot");
    colorRoot = transform().Find("ColorRoot");
    for (eng::BoxCollider* c : gameObject()->GetComponents<eng::BoxCollider>()) {
        if (c->isTrigger && !triggerCol_) triggerCol_ = c;
        if (!c->isTrigger && !boxCol_) boxCol_ = c;
    }
}

// Callbacks of the show-in, the move and the closing capture `this`, so their tweens must not
// outlive the crate. The pop and the head shake act on colorRoot and are stopped through their own
// handles.
void BoxView::OnDestroy() {
    eng::tween::Kill(transform());
    if (scaleTweener.Valid()) scaleTweener.Kill();
    if (scaleTw.Valid()) scaleTw.Kill();
    if (refuseTw.Valid()) refuseTw.Kill();
}

// A substring test that minds case: a tag such as "SmallBox" counts as well as "Box".
bool BoxView::IsBox(const eng::Collider& c) { return c.gameObject()->tag().find("Box") != std::string::npos; }

// Without a layer the answer is -1, below every real layer, so such a crate is not taken for a
// blocker by one that has a layer.
int BoxView::LayerIndex() const { return boxLayer ? boxLayer->LayerIndex : -1; }

// Only this crate's trigger meeting another crate's solid collider counts; the engine also pairs
// triggers with triggers and tells the solid side, and both are ignored here.
void BoxView::OnTriggerEnter(eng::Collider& other, eng::Collider& own) {
    if (!own.isTrigger || other.isTrigger || !IsBox(other)) return;
    BoxView* up = other.gameObject()->GetComponent<BoxView>();
    // Only a crate from a higher layer blocks: one in layer 1 records a crate of layer 2 but
    // ignores neighbours in layer 1 and those below. A used crate is already on its way to a slot
    // and must not block what it passes over.
    if (!up || !canEnter || up->isUsed || up->LayerIndex() <= LayerIndex()) return;
    // Each blocker is listed once, because LeftBy erases a single entry.
    if (std::find(upBasketList.begin(), upBasketList.end(), up) != upBasketList.end()) return;
    upBasketList.push_back(up);
    EnableBasket(false);
}

void BoxView::OnTriggerExit(eng::Collider& other, eng::Collider& own) {
    if (!own.isTrigger || other.isTrigger || !IsBox(other)) return;
    // Contacts that end while the pile is still being built or shown say nothing about what is free.
    if (!boxLayer || !boxLayer->boxPile || !boxLayer->boxPile->createOver) return;
    BoxView* up = other.gameObject()->GetComponent<BoxView>();
    // There is no isUsed test here, unlike on entry: a tapped crate is marked used before it flies
    // off, and its leaving is just what frees the crates below.
    if (!up || up->LayerIndex() <= LayerIndex()) return;
    LeftBy(up);
}

// Does nothing for a crate that is not listed, so the contact end and OnArrive may both report the
// same departure. With two blockers the first to leave changes nothing and the second frees the
// crate. The pop waits for canShakeScale, which is off during show-in and moves.
void BoxView::LeftBy(BoxView* up) {
    auto it = std::find(upBasketList.begin(), upBasketList.end(), up);
    if (it == upBasketList.end()) return;
    upBasketList.erase(it);
    if (!upBasketList.empty()) return;
    EnableBasket(true);
    if (canShakeScale) Pop();
}

void BoxView::Pop() {
    if (!colorRoot) return;
    // Pop and Squash share this handle, so a new one stops the other and two tweens never fight
    // over the model's scale.
    if (scaleTweener.Valid()) scaleTweener.Kill();
    eng::Sequence seq = eng::tween::NewSequence();
    seq.Append(eng::tween::Scale(*colorRoot, 1.2f, 0.1f)).Append(eng::tween::Scale(*colorRoot, 1.f, 0.1f));
    scaleTweener = seq;
}

// Flattened and widened, then springing back: the crate answers the finger and the landing.
void BoxView::Squash(float amount) {
    if (!colorRoot) return;
    if (scaleTweener.Valid()) scaleTweener.Kill();
    // TAP_SQUASH of 0.25 starts the model at 1.25 wide and 0.75 high. Only colorRoot is scaled,
    // which leaves the crate's own scale to the show, move and closing tweens.
    colorRoot->SetLocalScale(eng::Vec3(1.f + amount, 1.f - amount, 1.f + amount));
    scaleTweener = eng::tween::Scale(*colorRoot, 1.f, SQUASH_SECONDS).SetEase(eng::Ease::OutBack);
}

// A tap that cannot take the crate still answers: a shake of the head, a dull knock and dust.
void BoxView::Refuse() {
    Streak::Instance().Break();
    SoundMgr::Instance().PlayPitched(Sounds::CRATE_TAP, REFUSED_PITCH);
    BurstAt(transform().position());
    if (!colorRoot) return;
    if (refuseTw.Valid()) refuseTw.Kill();
    // A shake cut short can leave the model tilted, so the next one starts from straight.
    colorRoot->SetLocalEulerAngles(eng::Vec3(0.f));
    refuseTw = eng::tween::NewSequence()
                  .Append(eng::tween::LocalRotate(*colorRoot, eng::Vec3(0.f, 12.f, 0.f), 0.05f))
                  .Append(eng::tween::LocalRotate(*colorRoot, eng::Vec3(0.f, -12.f, 0.f), 0.08f))
                  .Append(eng::tween::LocalRotate(*colorRoot, eng::Vec3(0.f), 0.05f));
    refuseTw.SetTarget(colorRoot);
}

void BoxView::BurstAt(eng::Vec3 point) {
    // The pool may have no effect to give; the burst is then left out.
    if (eng::GameObject* fx = ObjectPool::Instance().Get("Particle", TAP_FX, true)) fx->transform().SetPosition(point);
}

void BoxView::SetData(BoxRowLayer* layer, const BoxData& boxData) {
    boxLayer = layer;
    data_ = boxData;
    // Opened before the crate is activated and placed, so that contacts arising from the placement
    // are recorded.
    canEnter = true;
    targetRow = transform().parent();
    childIndex = transform().GetSiblingIndex();
    gameObject()->SetActive(true);

    const bool special = IsSpecialStage();
    // Normal layers are stacked by index, layer 3 standing at 3 * 0.24 = 0.72; special piles keep
    // the stored height.
    const float y = special ? boxData.Pos.y : static_cast<float>(layer ? layer->LayerIndex : 0) * LAYER_HEIGHT;
    transform().SetLocalPosition(eng::Vec3(boxData.Pos.x, y, boxData.Pos.z));
    transform().SetLocalEulerAngles(eng::Vec3(0.f, boxData.RotationY, 0.f));
    canShakeScale = false;

    upMeshs.clear();
    coverTr = nullptr;
    const int colour = static_cast<int>(boxData.ProductType);
    if (colorRoot) {
        for (int i = 0; i < colorRoot->childCount(); ++i) {
            eng::GameObject* model = colorRoot->GetChild(i)->gameObject();
            // Child 0 is the model of colour 1, child 1 of colour 2 and so on. Colour 0 matches
            // none, which leaves upMeshs empty and coverTr null.
            const bool mine = colour == i + 1;
            model->SetActive(mine);
            if (!mine) continue;
            upMeshs = model->GetComponentsInChildren<eng::MeshRenderer>(true);
            if (model->transform().childCount() > 0) coverTr = model->transform().GetChild(0);
        }
    }
    // The arrows carry the crate's colour in their fletching.
    if (arrowTr) {
        // Colours start at 1, so an uncoloured crate gets the feathers of Box_1.
        const std::string feather = "Material/Box_" + std::to_string(std::clamp(colour, 1, 9));
        for (eng::MeshRenderer* r : arrowTr->gameObject()->GetComponentsInChildren<eng::MeshRenderer>(true))
            if (r->gameObject()->name() == "Feather") r->SetMaterial(feather);
        arrowTr->gameObject()->SetActive(false);
    }
}

void BoxView::SetToShow() {
    eng::tween::Kill(transform());
    transform().SetLocalScale(eng::Vec3(0.f));
    // Ends the recording phase: the blockers found so far stand, and taps are no longer turned
    // away on this account.
    canEnter = false;
}

void BoxView::ShowInit(bool isLast) {
    IsInit = true;
    // The resting height is read before the lift, since the drop has to end there. The crate grows
    // for 0.1 s at SHOW_LIFT above its place, then falls for 0.1 s.
    const float h = transform().position().y;
    EnableBasket(upBasketList.empty());
    eng::Vec3 p = transform().position();
    transform().SetPosition(eng::Vec3(p.x, h + SHOW_LIFT, p.z));
    eng::tween::Kill(transform());
    eng::Sequence seq = eng::tween::NewSequence();
    seq.Append(eng::tween::Scale(transform(), 1.f, 0.1f).SetEase(eng::Ease::Linear))
        .Append(eng::tween::MoveY(transform(), h, 0.1f).SetEase(eng::Ease::InCubic));
    // Ties the sequence to the transform, so that Kill(transform()) elsewhere also stops it.
    seq.SetTarget(&transform());
    seq.OnComplete([this, isLast] {
        canShakeScale = true;
        // The last crate to finish has its layer look at the free state again, since each crate
        // judged its own at the start of its show-in.
        if (isLast && boxLayer) boxLayer->CheckEnableBasket();
    });
}

// Sets the flag that OnClick obeys and the matching look. Colliders stay as they are, so a blocked
// crate still receives taps and can refuse them.
void BoxView::EnableBasket(bool enable) {
    IsEnable = enable;
    for (eng::MeshRenderer* r : upMeshs) r->SetMaterial(enable ? FREE_MATERIAL : BLOCKED_MATERIAL);
}

void BoxView::CheckEnableBasket() { EnableBasket(upBasketList.empty()); }

// Looser than IsEnable: a listed blocker whose solid collider is off, as after OnArrive, no longer
// counts, nor does one without such a collider. An empty list means free.
bool BoxView::CanUse() const {
    return std::none_of(upBasketList.begin(), upBasketList.end(), [](const BoxView* b) {
        return b->boxCol_ && b->boxCol_->enabled();
    });
}

void BoxView::OnClick() {
    if (!GameViewMgr::Instance().CheckCanCtrl() || canEnter) return;
    if (eng::Input::touchCount() > 0 && eng::ScenePointer::BlockedByUI(eng::Input::GetTouch(0).position)) return;
    // The slot is sought before the crate's own state is tested, so with no slot left even a
    // blocked crate answers with the no-space tip.
    const int slot = GameMgr::Instance().GetCanUseArea();
    if (slot == -1) {
        Post(msg::ShowNoSpaceTip{});
        Refuse();
        return;
    }
    if (isUsed) return;
    if (!IsEnable) {
        Refuse();
        return;
    }
    // One guide step swallows the tap; the next takes it as the step's answer and lets the crate
    // go on to fly.
    if (GuideStatus::IsAt(GuideType::NormalGuide, GuideState::Normal_WaitInit)) return;
    if (GuideStatus::IsAt(GuideType::NormalGuide, GuideState::Normal_TipClick)) {
        Post(msg::NextGuide{GuideType::NormalGuide});
        Post(msg::StopAllEnemy{false});
    }

    if (boxLayer) boxLayer->RemoveBox(this);
    // Set before the flight starts, so that a second tap is ignored and no other crate records
    // this one as a blocker.
    isUsed = true;
    targetArchery = slot;
    SoundMgr::Instance().PlaySound(Sounds::CRATE_TAP);
    Streak::Instance().Note(eng::Time::time());
    Squash(TAP_SQUASH);
    BurstAt(transform().position());
    Post(msg::SetArcheryColor{slot, static_cast<int>(data_.ProductType), ArrowCountOf(data_)});

    eng::tween::Kill(transform());
    eng::tween::Rotate(transform(), eng::Vec3(0.f), FLY_SECONDS).SetTarget(&transform());
    flyProxy->FlyTo(GameViewMgr::Instance().GetBoxPoint(slot), FLY_HEIGHT, FLY_SECONDS, false,
                    [this, slot] { OnArrive(slot); });
}

// Runs as the flight's finish action, after the proxy has made the crate a child of the slot's
// point.
void BoxView::OnArrive(int slot) {
    if (arrowTr) {
        arrowTr->gameObject()->SetActive(true);
        for (eng::Transform* a : arrowTr->children()) a->gameObject()->SetActive(true);
    }
    // With its solid collider off this crate stops counting in the CanUse of others; ClearData
    // switches both colliders on again.
    if (boxCol_) boxCol_->SetEnabled(false);
    if (triggerCol_) triggerCol_->SetEnabled(false);
    // A crate in its slot lies on nothing. Its leaving is normally seen on the way; one whose contact
    // ended unseen during the show-in (lifted, then dropped back) would block the crate below for good.
    if (const GameView* view = GameViewMgr::Instance().View())
        for (BoxView* below : view->boxPile.AllBoxes()) below->LeftBy(this);
    if (coverTr) {
        eng::tween::Kill(*coverTr);
        eng::tween::LocalRotate(*coverTr, eng::Vec3(0.f, 0.f, 90.f), 0.1f).SetTarget(coverTr);
    }
    SoundMgr::Instance().PlaySound(Sounds::CRATE_LAND);
    Squash(LAND_SQUASH);
    BurstAt(transform().position());
    // Sent last, when the arrows are showing, because ShootOnce can only hide arrows that are
    // active.
    Post(msg::StartShoot{slot});
}

// Hides the first arrow still active, in child order. Once none is left the call does nothing.
void BoxView::ShootOnce() {
    if (!arrowTr) return;
    for (eng::Transform* a : arrowTr->children()) {
        if (a->gameObject()->activeSelf()) {
            a->gameObject()->SetActive(false);
            return;
        }
    }
}

int BoxView::VisibleArrowCount() const {
    // A hidden root counts as no arrows, whatever state its children are in.
    if (!arrowTr || !arrowTr->gameObject()->activeSelf()) return 0;
    int n = 0;
    for (eng::Transform* a : arrowTr->children()) n += a->gameObject()->activeSelf() ? 1 : 0;
    return n;
}

// The cover closes while the crate shrinks, both in 0.1 s, and the crate goes to the pool when the
// shrinking ends.
void BoxView::UseOut() {
    if (coverTr) {
        eng::tween::Kill(*coverTr);
        eng::tween::LocalRotate(*coverTr, eng::Vec3(0.f), 0.1f).SetTarget(coverTr);
    }
    eng::tween::Kill(transform());
    eng::tween::Scale(transform(), 0.f, 0.1f).SetTarget(&transform()).OnComplete([this] { Recycle(); });
}

PointData BoxView::CurrentPlace() const {
    // ShrinkAndMove records the new place at once but moves the crate 0.3 s later, so a reader in
    // between gets the destination.
    if (curPoint) return *curPoint;
    return PointData(transform().localPosition(), transform().localEulerAngles(), eng::Vec3(1.f));
}

void BoxView::ShrinkAndMove(eng::Transform* row, int index, bool hasChangePos, const PointData& targetPoint) {
    targetRow = row;
    childIndex = index;
    canShakeScale = false;
    if (hasChangePos) curPoint = targetPoint;
    // The crate records contacts at its new place and ignores taps until the sequence completes,
    // 0.6 s later.
    canEnter = true;
    if (scaleTw.Valid()) scaleTw.Kill();
    eng::Sequence seq = eng::tween::NewSequence();
    seq.Append(eng::tween::Scale(transform(), 0.f, 0.3f))
        .AppendCallback([this, hasChangePos] {
            if (hasChangePos && curPoint) {
                transform().SetLocalPosition(curPoint->pos);
                transform().SetLocalEulerAngles(curPoint->euler);
            } else if (targetRow) {
                transform().SetParent(targetRow, false);
                transform().SetSiblingIndex(childIndex);
            }
        })
        .Append(eng::tween::Scale(transform(), 1.f, 0.3f).SetEase(eng::Ease::OutBack));
    seq.OnComplete([this] {
        canEnter = false;
        canShakeScale = true;
    });
    scaleTw = seq;
}

void BoxView::Recycle() {
    // Cleared before it is handed back, so the pool holds a crate without ties to its old layer.
    ClearData();
    ObjectPool::Instance().Recycle(gameObject(), true);
}

void BoxView::ClearData() {
    targetRow = nullptr;
    curPoint.reset();
    IsInit = false;
    IsEnable = true;
    canEnter = true;
    isUsed = false;
    targetArchery = -1;
    // Dropped before the object is deactivated, so a contact end reported from then on stops at
    // the layer test in OnTriggerExit.
    boxLayer = nullptr;
    if (boxCol_) boxCol_->SetEnabled(true);
    if (triggerCol_) triggerCol_->SetEnabled(true);
    if (coverTr) {
        eng::tween::Kill(*coverTr);
        coverTr->SetLocalEulerAngles(eng::Vec3(0.f));
    }
    if (scaleTweener.Valid()) scaleTweener.Kill();
    scaleTweener = eng::Tween();
    if (scaleTw.Valid()) scaleTw.Kill();
    scaleTw = eng::Tween();
    if (colorRoot) colorRoot->SetLocalScale(eng::Vec3(1.f));
    gameObject()->SetActive(false);
    // Stopped before the pose is reset, or a running tween could write over it.
    eng::tween::Kill(transform());
    transform().SetLocalPosition(eng::Vec3(0.f));
    transform().SetLocalEulerAngles(eng::Vec3(0.f));
    transform().SetLocalScale(eng::Vec3(1.f));
    if (arrowTr) {
        for (eng::Transform* a : arrowTr->children()) a->gameObject()->SetActive(false);
    }
    upBasketList.clear();
    // Drops a flight under way without its finish action, so OnArrive does not run for a recycled
    // crate.
    if (flyProxy) flyProxy->StopFly();
}
