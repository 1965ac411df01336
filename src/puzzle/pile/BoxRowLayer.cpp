/*
 * Works out how many crates the pool needs and runs one layer of the pile. SetBoxRow fills the
 * size lists from the pool, InitNext reveals them in list order, and CheckEnableBasket starts a
 * short wait after which the owning pile enables the crates of every layer. RemoveBox takes a
 * crate off the lists but leaves its object where it is, so Recycle searches the children as well
 * as the lists. Pending waits use this object, so both Recycle and the destructor stop them.
 */
#include "puzzle/pile/BoxRowLayer.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "frame/CoDelegator.h"
#include "frame/pool/ObjectPool.h"
#include "puzzle/box/BoxView.h"
#include "puzzle/level/LevelInfo.h"
#include "puzzle/pile/BoxPile.h"

namespace {
const char* SizeName(BoxType t) {
    switch (t) {
        case BoxType::Small: return "Small";
        case BoxType::Medium: return "Medium";
        case BoxType::Large: return "Large";
    }
    return "Small";
}
}  // namespace

// Sums over the normal layers, then takes the maximum with each special pile, because a level uses
// one kind or the other. Two normal layers with at most 4 and 3 Small crates give 7; a special
// pile with 9 Small raises that to 9.
std::array<int, BoxRowLayer::SIZE_COUNT> BoxRowLayer::LargestPile(const LayerTypeData& library) {
    auto count = [](const BoxLayer& layer) {
        std::array<int, SIZE_COUNT> n{};
        for (const BoxData& b : layer) {
            const auto i = static_cast<std::size_t>(b.BoxType);
            // A size outside the three known ones is left out of the count instead of writing past
            // the array.
            if (i < n.size()) ++n[i];
        }
        return n;
    };
    std::array<int, SIZE_COUNT> most{};
    // The first level's few layers take a subset of the slots a full pile takes.
    const auto& slots = library.NormalBasketLayerTypeList;
    const int slotCount = static_cast<int>(slots.size());
    for (int layer = 0; layer < slotCount; ++layer) {
        std::array<int, SIZE_COUNT> fullest{};
        for (const BoxLayer& alternative : slots[static_cast<std::size_t>(LevelInfo::NormalSlot(layer, slotCount, slotCount))]) {
            const auto n = count(alternative);
            // Each size takes its own maximum. Alternatives of 3 Small with 1 Large and 1 Small
            // with 2 Large count as 3 Small and 2 Large, which may be more than either needs but
            // is never too few.
            for (std::size_t i = 0; i < n.size(); ++i) fullest[i] = std::max(fullest[i], n[i]);
        }
        for (std::size_t i = 0; i < most.size(); ++i) most[i] += fullest[i];
    }
    for (const auto& pile : library.SpecialBasketLayerTypeList) {
        std::array<int, SIZE_COUNT> total{};
        for (const BoxLayer& layer : pile) {
            const auto n = count(layer);
            for (std::size_t i = 0; i < n.size(); ++i) total[i] += n[i];
        }
        for (std::size_t i = 0; i < most.size(); ++i) most[i] = std::max(most[i], total[i]);
    }
    return most;
}

void BoxRowLayer::WarmUpPool(const LayerTypeData& library) {
    const auto most = LargestPile(library);
    for (std::size_t i = 0; i < most.size(); ++i) {
        const auto size = static_cast<BoxType>(i);
        // The pool name must stay the same as the one SetBoxRow builds, or the parked crates would
        // not be the ones it asks for.
        ObjectPool::Instance().WarmUp("Box", std::string("Box_") + SizeName(size), most[i]);
    }
}

BoxRowLayer::BoxRowLayer(BoxPile* pile, eng::GameObject* go)
    : ItemGo(go), Trans(go ? &go->transform() : nullptr), boxPile(pile) {}

BoxRowLayer::~BoxRowLayer() { StopDelay(); }

void BoxRowLayer::SetBoxRow(int layerIndex, const BoxLayer& boxes, float angle) {
    // Trans is null whenever ItemGo is, so this check covers both; the layer then stays empty.
    if (!ItemGo) return;
    ItemGo->SetActive(true);
    Trans->SetAsLastSibling();
    LayerIndex = layerIndex;
    Trans->SetLocalPosition(eng::Vec3(0.f));
    Trans->SetLocalEulerAngles(eng::Vec3(0.f, angle, 0.f));
    for (const BoxData& data : boxes) {
        // The stored table row is a copy that may be stale; the crate's own size is what counts.
        const BoxType size = data.BoxType;
        const std::string name = std::string("Box_") + SizeName(size);
        eng::GameObject* go = ObjectPool::Instance().Get("Box", name, Trans, false);
        BoxView* box = go ? go->GetComponent<BoxView>() : nullptr;
        if (!box) {
            if (go) eng::Log::Error(name + " has no BoxView");
            continue;
        }
        box->SetData(this, data);
        // The order of insertion is also the order in which InitNext reveals crates of one size.
        List(size).push_back(box);
    }
}

bool BoxRowLayer::InitNext(bool isLast) {
    for (auto& list : boxList) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i]->IsInit) continue;
            // The flag goes to the last crate of each size list, not just the last of the layer. A
            // top layer with 2 Small and 3 Large crates flags the second Small and the third
            // Large, so up to three crates can carry it.
            list[i]->ShowInit(isLast && i + 1 == list.size());
            return true;
        }
    }
    return false;
}

void BoxRowLayer::CheckEnableBasket() {
    // Every call waits on its own, so the pile opens 0.1 s after the first flagged crate; enabling
    // again later changes nothing. The handles are kept so no wait outlives this layer.
    std::erase_if(delayEnableBaskets, [](eng::RoutineHandle h) { return !CoDelegator::IsRunning(h); });
    delayEnableBaskets.push_back(CoDelegator::Coroutine(DelayEnable(), "BoxRowLayer.DelayEnable"));
}

eng::Routine BoxRowLayer::DelayEnable() {
    co_await eng::WaitSeconds{ENABLE_DELAY};
    if (boxPile) boxPile->CheckEnableBasket();
}

void BoxRowLayer::StopDelay() {
    for (eng::RoutineHandle h : delayEnableBaskets) CoDelegator::StopCoroutineEx(h);
    delayEnableBaskets.clear();
}

// Searches every size list, so the caller need not know the size. It returns right after the
// erase, which invalidates the iterator; a crate that is not listed changes nothing.
void BoxRowLayer::RemoveBox(BoxView* box) {
    for (auto& list : boxList) {
        auto it = std::find(list.begin(), list.end(), box);
        if (it != list.end()) {
            list.erase(it);
            return;
        }
    }
}

std::vector<BoxView*> BoxRowLayer::Boxes() const {
    std::vector<BoxView*> out;
    for (const auto& list : boxList) out.insert(out.end(), list.begin(), list.end());
    return out;
}

void BoxRowLayer::Recycle() {
    // Stopped first, so no wait can enable the pile once its crates are going back.
    StopDelay();
    for (auto& list : boxList) {
        for (BoxView* box : list) box->Recycle();
        list.clear();
    }
    // A crate tapped moments ago still rides with the layer until it lands; it goes back too.
    if (Trans) {
        // Gathered before recycling, so the walk over the children is finished before any Recycle
        // can change that list.
        std::vector<BoxView*> strays;
        for (eng::Transform* c : Trans->children())
            if (BoxView* b = c->gameObject()->GetComponent<BoxView>()) strays.push_back(b);
        for (BoxView* b : strays) b->Recycle();
    }
    // The layer object goes back after its crates. ItemGo and Trans keep their values, so this
    // layer must not be used again; BoxPile::Clear destroys it right afterwards.
    if (ItemGo) ObjectPool::Instance().Recycle(ItemGo, true);
}
