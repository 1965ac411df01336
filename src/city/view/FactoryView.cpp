/*
 * Turns the facilities' model into buildings under the castle and adds one at each purchase.
 * SetData finds the castle's anchor points, makes a view slot per facility, builds the unlocked
 * ones and then listens to createNewAction, whose handler also goes through CreateFloor. One index
 * serves as slot number, facility number and site number. Clear removes the listener and hands the
 * objects back to the pool, so it belongs before the next SetData on the same view.
 */
#include "city/view/FactoryView.h"

#include <string>

#include "city/factory/FactoryInfo.h"
#include "engine/core/GameObject.h"
#include "frame/pool/ObjectPool.h"

namespace {
eng::Transform* Child(eng::GameObject* go, std::string_view path) { return go ? go->transform().Find(path) : nullptr; }
}  // namespace

FactoryView::~FactoryView() {
    // Nothing is torn down at exit; the scene may already be gone.
    for (auto& v : viewList) v->info = nullptr;
}

void FactoryView::SetData(eng::GameObject* castle, FactoryInfo* factory) {
    itemGO = castle;
    info = factory;
    pointRoot = Child(castle, "PointRoot");
    buildRoot = Child(castle, "BuildRoot");
    castleCameraPoint = Child(castle, "CastleCameraPoint");
    mainCameraPoint = Child(castle, "MainCameraPoint");
    peopleRoot = Child(castle, "PeopleRoot");
    castlePoint = Child(castle, "CastlePoint");
    eng::Transform* unlock = Child(castle, "UnlockUI");
    factoryUI.Bind(unlock ? unlock->gameObject() : nullptr, pointRoot);
    if (!info) return;
    factoryUI.SetInfo(info->GetNextUnlockFloor());

    viewList.clear();
    // Facilities not bought yet get an empty slot too, so CreateFloor can index viewList directly
    // by facility.
    for (int i = 0; i < static_cast<int>(info->infoList.size()); ++i) viewList.push_back(std::make_unique<FacilityView>());
    for (const auto& f : info->infoList)
        if (f->State() == UnlockState::Unlock) CreateFloor(true, f->curIndex);
    info->createNewAction.Add(this, &FactoryView::CreateNew);
}

eng::Transform* FactoryView::GetPoint(int index) const {
    return pointRoot && index >= 0 && index < pointRoot->childCount() ? pointRoot->GetChild(index) : nullptr;
}

void FactoryView::CreateFloor(bool isInit, int index) {
    if (!info || index < 0 || index >= static_cast<int>(viewList.size())) return;
    // Indices count from 0 but building names from 1: index 0 takes "Build_1" and index 14 takes
    // "Build_15".
    const std::string name = "Build_" + std::to_string(index + 1);
    eng::GameObject* go = ObjectPool::Instance().Get("Build", name, buildRoot, false);
    if (!go) return;
    // Each building is made once; later visits take it back from the pool.
    ObjectPool::Instance().ForgetTemplate("Build", name);
    if (eng::Transform* site = GetPoint(index)) {
        go->transform().SetPosition(site->position());
        go->transform().SetRotation(site->rotation());
    }
    go->transform().SetLocalScale(eng::Vec3(1.f));
    viewList[static_cast<std::size_t>(index)]->SetData(go, &info->At(index), peopleRoot);
    // Initial buildings stop here without effects; SetData has already pointed the unlock control
    // at the next facility.
    if (isInit) return;
    viewList[static_cast<std::size_t>(index)]->PlayAppear();
    if (eng::GameObject* fx = ObjectPool::Instance().Get("Particle", "Unlock", nullptr, false))
        fx->transform().SetPosition(go->transform().position());
    factoryUI.SetInfo(info->GetNextUnlockFloor());
    factoryUI.EnterGame();
}

void FactoryView::RefreshCastleUI() {
    factoryUI.RefreshActive();
    for (auto& v : viewList)
        if (v->HasBuilding()) v->RefreshCollectUI();
}

void FactoryView::Clear() {
    if (info) info->createNewAction.Remove(this, &FactoryView::CreateNew);
    for (auto& v : viewList)
        if (v->info) v->Clear();
    // Counts down so that a walker leaving the root while it is recycled does not shift the
    // indices still to be visited.
    if (peopleRoot)
        for (int i = peopleRoot->childCount() - 1; i >= 0; --i)
            ObjectPool::Instance().Recycle(peopleRoot->GetChild(i)->gameObject(), true);
    // info stays set after Clear, but with no slots left CreateFloor returns at its range check.
    viewList.clear();
    // Hides the control while the castle it belongs to is still held; the castle goes back last
    // because the building and walker roots lie beneath it.
    factoryUI.SetInfo(nullptr);
    if (itemGO.Alive()) ObjectPool::Instance().Recycle(itemGO.Get(), false);
    itemGO = nullptr;
    pointRoot = buildRoot = castleCameraPoint = mainCameraPoint = peopleRoot = castlePoint = nullptr;
}
