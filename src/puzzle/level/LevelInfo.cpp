#include "puzzle/level/LevelInfo.h"

#include <algorithm>
#include <cmath>

#include "data/save/LocalSave.h"
#include "data/tables/RefBox.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "frame/boot/DataFault.h"
#include "frame/bus/TypedBus.h"
#include "puzzle/level/LevelProgressEvents.h"

namespace {

void SendProductCount() { Post(msg::RefreshProductCount{false}); }

// The crate-size row copied into a stored box; the game always reads the live table again.
std::optional<RefBoxRecord> RecordOf(BoxType type) {
    const RefBox* ref = RefBox::GetRefBox(type);
    if (!ref) return std::nullopt;
    return RefBoxRecord{ref->Index, static_cast<int>(ref->BoxType), ref->Count, ref->Length};
}

int CountOf(const std::optional<RefBoxRecord>& r) { return r ? r->Count : 0; }

// A stored layout the scene can build: one turn per layer and a colour on every crate.
bool IsPlayable(const LevelData& d, int level, std::string* why) {
    if (d.LevelID != level) {
        *why = "it belongs to level " + std::to_string(d.LevelID);
        return false;
    }
    if (d.boxStack.empty()) {
        *why = "it has no layers";
        return false;
    }
    if (d.LayerAngleList.size() != d.boxStack.size()) {
        *why = "layer turns do not match the layers";
        return false;
    }
    // The arrows to win are the crates' counts from the live table: a stored total that disagrees
    // would make the level endless or lost for ever. Without a row for every size (a damaged
    // table, which stops the run by itself) the total cannot be known.
    long long total = 0;
    bool known = true;
    for (const auto& layer : d.boxStack)
        for (const auto& box : layer) {
            if (box.ProductType == ProductType::None) {
                *why = "a crate has no colour";
                return false;
            }
            const std::optional<RefBoxRecord> live = RecordOf(box.BoxType);
            known = known && live;
            total += CountOf(live);
        }
    if (known && d.LockCount != total) {
        *why = "its count " + std::to_string(d.LockCount) + " does not add up to its crates' " + std::to_string(total);
        return false;
    }
    return true;
}

}  // namespace

LevelInfo::LevelInfo() {
    // A damaged value is played as the nearest level and left stored until the next win.
    curLevel_ = StoredLevel();
    LoadLibrary();
    InitAll();
}

int LevelInfo::ClampLevel(long long level) { return static_cast<int>(std::clamp<long long>(level, 1, MAX_LEVEL)); }

int LevelInfo::StoredLevel() { return LocalSave::GetIntIn(CUR_LEVEL_KEY, 1, 1, MAX_LEVEL); }

void LevelInfo::SetCurLevel(int level) {
    curLevel_ = ClampLevel(level);
    LocalSave::SetInt(CUR_LEVEL_KEY, curLevel_);
}

void LevelInfo::PlayLevel(int level) { curLevel_ = ClampLevel(level); }

void LevelInfo::LoadLibrary() {
    const std::size_t faultsBefore = DataFault::Lines().size();
    auto library = LocalSave::LoadJson<LayerTypeData>(SaveKey, true);
    if (!library) {
        // A missing or damaged file the loader has named; an empty one it passes over quietly.
        if (DataFault::Lines().size() == faultsBefore)
            DataFault::Report("Layout library Refjson/BoxPileData is empty; levels cannot be played");
        return;
    }
    // A library the generator cannot use in full is rejected part by part, so levels still generate.
    auto& normal = library->NormalBasketLayerTypeList;
    for (size_t s = 0; s < normal.size(); ++s) {
        if (normal[s].empty()) {
            eng::Log::ErrorF("Layout library slot {} has no layouts; slots from {} on are not used", s, s);
            normal.resize(s);
            break;
        }
    }
    if (normal.empty()) {
        DataFault::Report("Layout library Refjson/BoxPileData has no usable layouts; levels cannot be played");
        return;
    }
    if (library->SpecialBasketLayerTypeList.size() < SPECIAL_PILE_COUNT) {
        eng::Log::ErrorF("Layout library has {} special piles, {} needed; special stages play as normal levels",
                         library->SpecialBasketLayerTypeList.size(), SPECIAL_PILE_COUNT);
        library->SpecialBasketLayerTypeList.clear();
    }
    layerTypeData = std::move(*library);
}

void LevelInfo::InitAll() {
    if (levelData && levelData->LevelID == curLevel_) return;
    std::string stored = LocalSave::GetString(LevelKey(curLevel_), "");
    if (!stored.empty()) {
        std::string error;
        auto data = LevelDataFromText(stored, &error);
        if (data && IsPlayable(*data, curLevel_, &error)) {
            levelData = std::move(*data);
            TotalLockCount = levelData->LockCount;
            return;
        }
        // A damaged stored layout would leave the level unplayable: make a fresh one instead.
        eng::Log::ErrorF("Stored layout {} is damaged ({}); generating a new one", LevelKey(curLevel_), error);
    }
    RefreshLevelData();
}

void LevelInfo::RefreshLevelData() {
    rateRank = 1;
    rateMul = 1.f;
    levelData = LevelData{};
    levelData->LevelID = curLevel_;
    TotalLockCount = 0;
    CreateBox();
    // Without a library the level is empty; storing that would keep it empty for ever.
    if (layerTypeData) LocalSave::SetString(LevelKey(curLevel_), ToJsonText(*levelData));
}

bool LevelInfo::IsSpecialLevel(int level) {
    return level - SpecialStartLevel >= 0 && (level - SpecialStartLevel) % SpecialPileInterval == 0;
}

void LevelInfo::CreateBox() {
    if (!layerTypeData || !levelData) {
        if (levelData) levelData->LockCount = TotalLockCount;
        return;
    }
    bool special = IsSpecialLevel(curLevel_) && layerTypeData->SpecialBasketLayerTypeList.size() >= SPECIAL_PILE_COUNT;
    levelData->IsSpecialStage = special;
    if (special)
        CreateSpecialStage();
    else
        CreateNormalLevel();
    levelData->LockCount = TotalLockCount;
}

void LevelInfo::CreateSpecialStage() {
    int pile = ((curLevel_ - SpecialStartLevel) / SpecialPileInterval) % SPECIAL_PILE_COUNT;
    auto& layers = layerTypeData->SpecialBasketLayerTypeList[static_cast<size_t>(pile)];
    for (size_t k = 0; k < layers.size(); ++k) {
        for (BoxData& box : layers[k]) {
            box.refBox = RecordOf(box.BoxType);
            // Deeper layers draw from fewer colours; an empty range gives the first colour, without a draw.
            box.ProductType = static_cast<ProductType>(1 + eng::Random::Range(0, PRODUCT_COLOR_COUNT - static_cast<int>(k)));
            TotalLockCount += CountOf(box.refBox);
        }
        levelData->LayerAngleList.push_back(0.f);
    }
    for (const auto& layer : layers) levelData->boxStack.push_back(layer);
}

int LevelInfo::NormalSlot(int layer, int layerCount, int slotCount) {
    // The top slot is never used and the one below it twice; a one-slot library still makes a level.
    return std::clamp(std::min(slotCount - 2, layerCount - 1 - layer), 0, slotCount - 1);
}

void LevelInfo::CreateNormalLevel() {
    std::vector<ProductType> pool;
    for (int c = 1; c <= PRODUCT_COLOR_COUNT; ++c) pool.push_back(static_cast<ProductType>(c));
    for (int i = 0; i < MINUS_COLOR; ++i) pool.erase(pool.begin() + eng::Random::Range(0, static_cast<int>(pool.size())));

    auto& slots = layerTypeData->NormalBasketLayerTypeList;
    const int slotCount = static_cast<int>(slots.size());
    const int layerCount = curLevel_ == 1 ? FIRST_LEVEL_LAYERS : slotCount;
    if (slotCount == 0) return;
    const int poolSize = static_cast<int>(pool.size());
    std::vector<BoxLayer*> chosen;
    for (int i = 0; i < layerCount; ++i) {
        auto& alternatives = slots[static_cast<size_t>(NormalSlot(i, layerCount, slotCount))];
        BoxLayer& layout = alternatives[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(alternatives.size())))];
        chosen.push_back(&layout);
        for (BoxData& box : layout) {
            box.refBox = RecordOf(box.BoxType);
            // Upper layers draw from fewer colours; an empty range gives the first colour, without a draw.
            box.ProductType = pool[static_cast<size_t>(eng::Random::Range(0, poolSize - i))];
            TotalLockCount += CountOf(box.refBox);
        }
        levelData->boxStack.push_back(layout);
        levelData->LayerAngleList.push_back(static_cast<float>(eng::Random::Range(0, 4) * 90));
    }
    // The layers are the library's own records: a layout chosen twice ends up with the colours of
    // its last (upper) draw in both places, while both still count towards the arrows.
    for (size_t i = 0; i < chosen.size(); ++i) levelData->boxStack[i] = *chosen[i];
}

void LevelInfo::NextLevel() {
    // The new level, its layout and the skills it unlocks are stored together or not at all.
    LocalSave::Group win;
    LevelProgressEvents::LevelCompleted(curLevel_);
    // The last level is played again; progress only ever rises to what this win earns.
    curLevel_ = ClampLevel(static_cast<long long>(curLevel_) + 1);
    if (curLevel_ > StoredLevel()) LocalSave::SetInt(CUR_LEVEL_KEY, curLevel_);
    InitAll();
    Post(msg::CheckSkillUnlock{});
}

int LevelInfo::GetRate() const {
    if (!levelData || levelData->LockCount == 0) return 0;
    float spent = static_cast<float>(levelData->LockCount - TotalLockCount) / static_cast<float>(levelData->LockCount);
    return static_cast<int>(std::floor(spent / 0.05f)) * 5;
}

int LevelInfo::GetBGName() const {
    int bg = curLevel_ % MAX_BG_COUNT;
    return bg == 0 ? MAX_BG_COUNT : bg;
}

void LevelInfo::ResetProductCount() {
    canCountWin = false;
    winTimer = 0.f;
    winDone = false;
    rateRank = 1;
    rateMul = 1.f;
    TotalLockCount = levelData ? levelData->LockCount : 0;
    SendProductCount();
}

void LevelInfo::MinusProduct(int count) {
    TotalLockCount -= count;
    SendProductCount();
    // One win per play: an arrow counted after the win window has opened must not open it (and advance) again.
    if (TotalLockCount <= 0 && !winDone && !canCountWin) {
        canCountWin = true;
        onLastArrow.Invoke();
    }
    int lockCount = levelData ? levelData->LockCount : 0;
    float ratio = lockCount > 0 ? static_cast<float>(TotalLockCount) / static_cast<float>(lockCount) : 0.f;
    if (rateRank == 2 && ratio <= 0.2f) {
        rateRank = 3;
        rateMul = 1.5f;
    } else if (rateRank == 1 && ratio <= 0.5f) {
        rateRank = 2;
        rateMul = 1.25f;
    }
    Post(msg::RefreshEnemyEnter{});
}

void LevelInfo::SkillMinusCount(int count) {
    TotalLockCount -= count;
    SendProductCount();
}

void LevelInfo::Tick(float dt) {
    if (!canCountWin) return;
    winTimer += dt;
    if (winTimer >= winDuration) {
        winTimer = 0.f;
        canCountWin = false;
        winDone = true;
        onWinCountdownEnd.Invoke();
    }
}
