/*
 * Builds the pile from level data, reveals it crate by crate and answers queries about it.
 * SetBoxPile appends the layers bottom first and sets the pace; once ShowLevelInit has been
 * called, Tick drives InitNext until no hidden crate is left and InitBoxFinish is posted. The
 * layers call back into CheckEnableBasket, which sets createOver; until then FreeBoxes returns
 * nothing. Clear must run before another pile is built, or the new layers would land on top of the
 * old ones.
 */
#include "puzzle/pile/BoxPile.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "frame/pool/ObjectPool.h"
#include "frame/bus/TypedBus.h"
#include "frame/WindowOpener.h"
#include "puzzle/box/BoxView.h"
#include "puzzle/pile/BoxRowLayer.h"

// Defined here, where BoxRowLayer is a complete type, because unique_ptr needs that to delete the
// layers.
BoxPile::BoxPile() = default;
BoxPile::~BoxPile() = default;

void BoxPile::SetRoot(eng::GameObject* go) {
    itemGO = go;
    LayerParent = go ? &go->transform() : nullptr;
}

void BoxPile::SetBoxPile(const LevelData& level) {
    const auto& stack = level.boxStack;
    const std::size_t n = stack.size();
    for (std::size_t j = 0; j < n; ++j) {
        BoxRowLayer* layer = GetBoxLayer();
        // A special pile is stored top first, so its last layer is the bottom one.
        const std::size_t source = level.IsSpecialStage ? n - 1 - j : j;
        // Angles follow the build order j, not the stored order, and a missing one counts as 0. In
        // a special pile of 9, j = 0 takes layer 8 of the stack but angle 0 of the list.
        const float angle = j < level.LayerAngleList.size() ? level.LayerAngleList[j] : 0.f;
        layer->SetBoxRow(static_cast<int>(j), stack[source], angle);
    }
    const int total = BoxCount();
    // Spreads the reveal over about a second: 40 crates give 0.025 s each. Tick shows at most one
    // crate per call, so frames longer than that stretch it.
    initDuration = total > 0 ? 1.f / static_cast<float>(total) : DEFAULT_INIT_DURATION;
}

BoxRowLayer* BoxPile::GetBoxLayer() {
    eng::GameObject* go = ObjectPool::Instance().Get("Game", "layer", LayerParent, false);
    layerList.push_back(std::make_unique<BoxRowLayer>(this, go));
    return layerList.back().get();
}

void BoxPile::SetToShow() {
    for (BoxView* box : AllBoxes()) box->SetToShow();
}

void BoxPile::Tick(float deltaTime) {
    if (!canCountInit) return;
    initTimer += deltaTime;
    if (initTimer >= initDuration) {
        initTimer = 0.f;
        InitNext();
    }
}

void BoxPile::InitNext() {
    for (std::size_t i = 0; i < layerList.size(); ++i) {
        // The first layer with a hidden crate shows it and ends the step, so the pile fills from
        // the bottom up. The flag tells the layer whether it is the top one.
        if (layerList[i]->InitNext(i + 1 == layerList.size())) return;
    }
    // Reached one step after the last crate was shown, or on the first step of an empty pile.
    canCountInit = false;
    Post(msg::InitBoxFinish{});
}

void BoxPile::CheckEnableBasket() {
    const bool first = !createOver;
    createOver = true;
    for (auto& layer : layerList)
        for (BoxView* box : layer->Boxes()) box->CheckEnableBasket();
    // The top layer enables the pile up to three times; the window opens on the first.
    if (first) FrameWindows::Open(BATTLE_WINDOW);
}

void BoxPile::UseRefreshProp() {
    for (auto& layer : layerList) {
        for (auto& list : layer->boxList) {
            for (int index = static_cast<int>(list.size()) - 1; index >= 0; --index) {
                const int idx = eng::Random::Range(0, index + 1);
                BoxView* a = list[static_cast<std::size_t>(index)];
                BoxView* b = list[static_cast<std::size_t>(idx)];
                // Both places are read before either crate moves, since each is sent to the
                // other's. Swaps stay within one size list of one layer, so a crate only takes the
                // place of another of its size; the list order itself does not change.
                const PointData placeA = a->CurrentPlace();
                const PointData placeB = b->CurrentPlace();
                a->ShrinkAndMove(layer->Trans, a->childIndex, true, placeB);
                b->ShrinkAndMove(layer->Trans, b->childIndex, true, placeA);
            }
        }
    }
}

// Reads the top layer, the last in the list, and returns each colour once, in the order first met.
std::vector<ProductType> BoxPile::GetFirstFloorColor() const {
    std::vector<ProductType> out;
    if (layerList.empty()) return out;
    for (BoxView* box : layerList.back()->Boxes()) {
        const ProductType c = box->data().ProductType;
        if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    }
    return out;
}

// Returns the first match from the top layer down, without comparing how many crates each colour
// has; null when there is none.
eng::Transform* BoxPile::GetMostColorBox(int colorNum) const {
    for (auto it = layerList.rbegin(); it != layerList.rend(); ++it)
        for (BoxView* box : (*it)->Boxes())
            if (static_cast<int>(box->data().ProductType) == colorNum) return &box->transform();
    return nullptr;
}

std::vector<BoxView*> BoxPile::AllBoxes() const {
    std::vector<BoxView*> out;
    for (const auto& layer : layerList) {
        auto part = layer->Boxes();
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

std::vector<BoxView*> BoxPile::FreeBoxes() const {
    std::vector<BoxView*> out;
    if (!createOver) return out;
    for (auto it = layerList.rbegin(); it != layerList.rend(); ++it)
        for (BoxView* box : (*it)->Boxes())
            if (box->IsEnable && !box->isUsed && !box->canEnter) out.push_back(box);
    return out;
}

int BoxPile::BoxCount() const {
    int n = 0;
    for (const auto& layer : layerList)
        for (const auto& list : layer->boxList) n += static_cast<int>(list.size());
    return n;
}

void BoxPile::Clear() {
    createOver = false;
    canCountInit = false;
    initTimer = 0.f;
    // Must come before the list is cleared: destroying a layer stops its waits but returns nothing
    // to the pool.
    for (auto it = layerList.rbegin(); it != layerList.rend(); ++it) (*it)->Recycle();
    layerList.clear();
}
