/*
 * Turns a level's queue of enemy colours into formations on the field, one at a time.
 * AddProductList fills the queue and RefreshProduct makes plans; Tick then spawns the oldest plan
 * when the timer runs out, and a plan carries no colours until that moment. Colours that fail to
 * spawn or are handed back return to the front of the queue, and plans are dropped once the queue
 * is empty. Spawned formations sit in viewList, which answers target queries until RemoveFormation
 * recycles them and plans a successor. SetData supplies the spawn point and timing, so it comes
 * before the first Tick.
 */
#include "battle/waves/EnemyView.h"

#include <algorithm>
#include <string>

#include "battle/BossMgr.h"
#include "battle/formations/FormationProxy.h"
#include "battle/units/EnemyProxy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "frame/pool/ObjectPool.h"
#include "frame/bus/TypedBus.h"

namespace {

// Uniform integer with both ends included.
int RangeInclusive(int a, int b) { return eng::Random::Range(a, b + 1); }

// Removes the earliest occurrence of `color`; false when there is none.
bool RemoveFirst(std::vector<ProductType>& queue, ProductType color) {
    auto it = std::find(queue.begin(), queue.end(), color);
    if (it == queue.end()) return false;
    queue.erase(it);
    return true;
}

}  // namespace

// A null object is accepted and leaves both points null; CreateFormation then spawns at the height
// and depth of the origin.
void EnemyView::SetData(eng::GameObject* go) {
    itemGO = go;
    createPoint = go ? go->transform().Find("CreatePoint") : nullptr;
    formationRoot = go ? go->transform().Find("FormationRoot") : nullptr;
    if (go && (!createPoint || !formationRoot)) eng::Log::Error("Enemy object lacks CreatePoint or FormationRoot");
    createDuration = pace_.IsSpecialStage() ? SPECIAL_CREATE_DURATION : NORMAL_CREATE_DURATION;
    // The first formation comes one second after planning starts.
    createTimer = createDuration - 1.f;
}

void EnemyView::AddProductList(const std::vector<ProductType>& list) {
    useColorList.insert(useColorList.end(), list.begin(), list.end());
}

// One plan per started block of 20 colours, capped by formationCount: 45 queued colours give 45 /
// 20 + 1 = 3 plans, and 80 or more give the default cap of 5.
int EnemyView::PlannedCountFor(std::size_t queueLength) const {
    return std::min(formationCount, static_cast<int>(queueLength / 20) + 1);
}

// Appends to the plans already waiting, so a caller that wants a fresh set clears the list first,
// as ReviveReset does.
void EnemyView::RefreshProduct() {
    const int n = PlannedCountFor(useColorList.size());
    for (int i = 0; i < n; ++i) AddCreateData();
}

void EnemyView::AddCreateData() {
    // Row numbers start at 1, and both ends can be drawn. A missing row is logged and adds no
    // plan.
    const int index = RangeInclusive(1, FORMATION_ROWS);
    const RefFormation* row = RefFormation::GetRefFormation(index);
    if (!row) {
        eng::Log::Error("No formation row " + std::to_string(index));
        return;
    }
    waitCreateFormationList.push_back(std::make_shared<FormationData>(row));
}

// The timer stands still while the castle is dead, the field is stopped or no plan waits. It
// restarts from zero after a spawn, so time beyond createDuration is not carried over.
void EnemyView::Tick(float deltaTime) {
    if (pace_.CastleDead() || isStop || waitCreateFormationList.empty()) return;
    createTimer += deltaTime * pace_.RateMul();
    if (createTimer >= createDuration) {
        createTimer = 0.f;
        CreateFormation();
    }
}

// Plans without colours would spawn empty formations, so they go together with the last colour.
// Code that puts colours back later has to add a plan again, as BackColor does when the field is
// empty.
void EnemyView::StopPlanningWhenEmpty() {
    if (!useColorList.empty()) return;
    waitCreateFormationList.clear();
    createTimer = 0.f;
}

void EnemyView::CreateFormation() {
    if (useColorList.empty()) {
        StopPlanningWhenEmpty();
        return;
    }
    // Held by a local shared pointer because GetFormationColor may take the last colours and clear
    // the whole waiting list.
    std::shared_ptr<FormationData> data = waitCreateFormationList.front();
    waitCreateFormationList.erase(waitCreateFormationList.begin());
    GetFormationColor(*data);

    const float x = eng::Random::Range(-createDis, createDis);
    const eng::Vec3 spawn = createPoint ? createPoint->position() : eng::Vec3(0.f);
    const std::string name = "Formation_" + std::to_string(data->refFormation->Index);
    eng::GameObject* go = ObjectPool::Instance().Get("Enemy/Formation", name, formationRoot, false);
    FormationProxy* formation = go ? go->GetComponent<FormationProxy>() : nullptr;
    if (!formation) {
        // Its colours are already out of the queue; give them back so every arrow keeps an enemy.
        if (go) eng::Log::Error(name + " has no formation component");
        // The number of each colour is restored but not the old order: boss colours, which may
        // have come from further back, end up ahead of the soldiers' colours.
        useColorList.insert(useColorList.begin(), data->soliderColorList.begin(), data->soliderColorList.end());
        for (int i = 0; i < data->bossHP && data->bossColor > 0; ++i)
            useColorList.insert(useColorList.begin(), static_cast<ProductType>(data->bossColor));
        return;
    }
    go->transform().SetPosition(eng::Vec3(x, spawn.y, spawn.z));
    go->transform().SetRotation(eng::Quat(1.f, 0.f, 0.f, 0.f));
    // Filled before it joins viewList, so target queries do not meet a formation without its data.
    formation->SetData(this, data);
    viewList.push_back(formation);
}

// Moves colours from the front of the queue to the end of the formation's list, keeping their
// order. A short queue gives what it has, so the formation can end up with fewer than asked.
void EnemyView::TakeColors(FormationData& data, int count) {
    count = std::min<int>(count, static_cast<int>(useColorList.size()));
    data.soliderColorList.insert(data.soliderColorList.end(), useColorList.begin(), useColorList.begin() + count);
    useColorList.erase(useColorList.begin(), useColorList.begin() + count);
}

void EnemyView::GetFormationColor(FormationData& data) {
    const RefFormation& row = *data.refFormation;
    const int n = row.NormalCount;
    const int level = pace_.CurLevel();
    if (row.BossCount > 0) {
        data.bossColor = -1;
        data.bossHP = 0;
        data.extraCount = DROPPED_EXTRA;
        if (level >= BOSS_MIN_LEVEL) {
            // GetBossColor only looks; the queue is unchanged until the loop below takes out one
            // entry per hit point. That has to happen before TakeColors, or the same entries could
            // also go to soldiers.
            auto [color, hp] = GetBossColor(n);
            if (color > 0) {
                data.bossColor = color;
                data.bossHP = hp;
                data.extraCount = 0;
                for (int i = 0; i < hp; ++i) RemoveFirst(useColorList, static_cast<ProductType>(color));
            }
        }
        // With a boss the extra count is 0; without one, three more soldiers fill the gap, so a
        // row with 6 normal soldiers takes 9 colours.
        TakeColors(data, data.extraCount + n);
    } else if (row.SiegeCount > 0) {
        // Whole floors the queue can man: 14 colours give 14 / 3 = 4. Capping the draw by this
        // keeps every rider's place filled; if the total runs short, it is the soldiers after the
        // riders who are missing.
        const int maxFloors = static_cast<int>(useColorList.size()) / SIEGE_FLOOR_COUNT;
        if (maxFloors == 0 || level < SIEGE_MIN_LEVEL) {
            data.extraCount = DROPPED_EXTRA;
            data.siegeFloor = 0;
            TakeColors(data, n + DROPPED_EXTRA);
        } else {
            const int floors = RangeInclusive(1, std::min(maxFloors, 4));
            data.siegeFloor = floors;
            TakeColors(data, n + SIEGE_FLOOR_COUNT * floors);
        }
    } else {
        TakeColors(data, n);
    }
    StopPlanningWhenEmpty();
}

// Counts colours in the first normalCount + 10 entries and picks at random among those seen at
// least five times. With 6 normal soldiers the window is 16; a colour found 7 times there gets 5
// to 7 hit points, one found 12 times gets 5 to 10. Hit points never exceed the count, so the
// caller finds an entry for each.
std::pair<int, int> EnemyView::GetBossColor(int normalCount) const {
    const std::size_t window = std::min<std::size_t>(static_cast<std::size_t>(normalCount) + 10, useColorList.size());
    std::vector<std::pair<ProductType, int>> counts;  // first-appearance order
    for (std::size_t i = 0; i < window; ++i) {
        auto it = std::find_if(counts.begin(), counts.end(), [&](auto& c) { return c.first == useColorList[i]; });
        if (it == counts.end()) counts.emplace_back(useColorList[i], 1);
        else ++it->second;
    }
    std::vector<std::pair<ProductType, int>> candidates;
    for (auto& c : counts) {
        if (c.second >= 5) candidates.push_back(c);
    }
    if (candidates.empty()) return {-1, 0};
    const auto& pick = candidates[eng::Random::Range(0, static_cast<int>(candidates.size()))];
    return {static_cast<int>(pick.first), RangeInclusive(5, std::min(pick.second, 10))};
}

// A formation not in the list is ignored, so a second call for the same one does nothing. Each
// removal plans one successor while colours remain, and an empty field fills the timer so that the
// next running Tick spawns.
void EnemyView::RemoveFormation(FormationProxy* formation) {
    auto it = std::find(viewList.begin(), viewList.end(), formation);
    if (it == viewList.end()) return;
    viewList.erase(it);
    formation->Recycle();
    if (!useColorList.empty()) {
        AddCreateData();
        if (viewList.empty()) createTimer = createDuration;
    }
}

namespace {
// Smaller z counts as nearer. Equal depths compare as neither nearer, which leaves ties in
// viewList order for both the stable sort and the minimum search.
bool Nearer(EnemyProxy* a, EnemyProxy* b) { return a->transform().position().z < b->transform().position().z; }
}  // namespace

std::vector<EnemyProxy*> EnemyView::GetCanShootTargetList(int colorNum, bool canShootOut) {
    std::vector<EnemyProxy*> out;
    for (FormationProxy* formation : viewList) formation->AddShootTargets(colorNum, canShootOut, out);
    std::stable_sort(out.begin(), out.end(), Nearer);
    return out;
}

EnemyProxy* EnemyView::GetCanShootTarget(int colorNum) {
    // The sorted list's head without the sort: the first of the nearest. Asked every frame per slot,
    // so the list is a kept buffer.
    targetScratch_.clear();
    for (FormationProxy* formation : viewList) formation->AddShootTargets(colorNum, false, targetScratch_);
    auto nearest = std::min_element(targetScratch_.begin(), targetScratch_.end(), Nearer);
    return nearest == targetScratch_.end() ? nullptr : *nearest;
}

// Spends leftCount hits on one colour, first on enemies in the field and the rest on the queue:
// with 8 hits and 5 targets, 3 entries leave the queue and 5 enemies are shot. leftCount must not
// be negative, since it becomes a vector size.
void EnemyView::SkillTakeColor(int colorNum, int leftCount, int curIndex) {
    auto targets = GetCanShootTargetList(colorNum, true);
    const int onField = static_cast<int>(targets.size());
    if (leftCount > onField) RemoveColor(colorNum, leftCount - onField);
    if (targets.empty()) return;
    targets.resize(static_cast<std::size_t>(std::min(leftCount, onField)));
    // The message points at this local vector, which dies on return; a handler that needs the
    // targets later must copy them.
    Post(msg::ShootToList{curIndex, &targets, colorNum});
}

// Entries that cannot be found are skipped, while the message carries the count that was asked
// for.
void EnemyView::RemoveColor(int colorNum, int count) {
    for (int i = 0; i < count; ++i) RemoveFirst(useColorList, static_cast<ProductType>(colorNum));
    StopPlanningWhenEmpty();
    Post(msg::SkillMinusCount{count});
}

void EnemyView::BackColor(const std::vector<ProductType>& list) {
    // Each colour goes in front of the one before, so a list of A, B enters the queue as B, A.
    for (ProductType c : list) useColorList.insert(useColorList.begin(), c);
    if (viewList.empty()) {
        AddCreateData();
        createTimer = createDuration;
    }
}

void EnemyView::StopAllEnemy(bool stop) {
    isStop = stop;
    for (FormationProxy* formation : viewList) formation->StopAllEnemy(stop);
}

// Rebuilds the queue after a revive: colours still on the field return to it, then the requested
// pairs are moved to its head. The remaining colours must be read before the formations are
// recycled.
void EnemyView::ReviveReset(const std::vector<std::pair<int, ProductType>>& pairs) {
    waitCreateFormationList.clear();
    std::vector<ProductType> onField;
    for (FormationProxy* formation : viewList) {
        auto part = formation->GetRemainProduct();
        onField.insert(onField.end(), part.begin(), part.end());
    }
    useColorList.insert(useColorList.begin(), onField.begin(), onField.end());
    // Loops over a copy, so a change to viewList during Recycle cannot invalidate the iteration.
    for (FormationProxy* formation : std::vector<FormationProxy*>(viewList)) formation->Recycle();
    viewList.clear();

    std::vector<ProductType> rebuilt;
    for (const auto& [count, color] : pairs) {
        for (int i = 0; i < count; ++i) {
            rebuilt.push_back(color);
            // Takes out the entry that the new head replaces. With a queue of R, G, B, R and a
            // pair asking for two G, one G is removed, the second search finds nothing, and the
            // result is G, G, R, B, R.
            RemoveFirst(useColorList, color);
        }
    }
    rebuilt.insert(rebuilt.end(), useColorList.begin(), useColorList.end());
    useColorList = std::move(rebuilt);
    // Enough for a spawn on the next Tick when createDuration is 7, and one second short of it at
    // normal rate when it is 8.
    createTimer = 7.f;
    RefreshProduct();
    isStop = false;
}

// Counts just the colours that are also in firstFloorColor; with no match the result is the
// product type of value 0.
ProductType EnemyView::GetMostColor(const std::vector<ProductType>& firstFloorColor) const {
    std::vector<std::pair<ProductType, int>> counts;  // first-counted order breaks ties
    for (FormationProxy* formation : viewList) {
        for (ProductType c : formation->GetCanShootColorList()) {
            if (std::find(firstFloorColor.begin(), firstFloorColor.end(), c) == firstFloorColor.end()) continue;
            auto it = std::find_if(counts.begin(), counts.end(), [&](auto& e) { return e.first == c; });
            if (it == counts.end()) counts.emplace_back(c, 1);
            else ++it->second;
        }
    }
    ProductType best = static_cast<ProductType>(0);
    int bestCount = 0;
    for (auto& [c, n] : counts) {
        if (n > bestCount) {
            best = c;
            bestCount = n;
        }
    }
    return best;
}

void EnemyView::WarmUpPools() {
    // High-water marks of the pools over 300 autoplayed levels with seeds 1 and 2, some first reached
    // past level 250. A battle that needs more still instantiates; it only costs memory.
    struct Warm {
        const char* path;
        std::string name;
        int count;
    };
    std::vector<Warm> table = {
        {"Enemy/Unit", "Soldier", 36},
        {"Enemy/Unit", "Siege Vehicle", 3},
        {"Particle", "BloodExplosion", 14},
        {"Particle", "HitNumber", 14},
        {"Particle", "Explosion", 3},
    };
    // One of a kind leaving as the next arrives.
    for (int i = 1; i <= RefFormation::ROW_COUNT; ++i)
        table.push_back({"Enemy/Formation", "Formation_" + std::to_string(i), 2});
    for (int i = 1; i <= BossMgr::BOSS_COUNT; ++i) table.push_back({"Enemy/Unit", "M" + std::to_string(i), 2});
    // Both ends are included, so three floors give four names, Floor0 to Floor3.
    for (int i = 0; i <= SIEGE_FLOOR_COUNT; ++i) table.push_back({"Item/SiegeBroken", "Floor" + std::to_string(i), 3});
    for (const Warm& w : table) ObjectPool::Instance().WarmUp(w.path, w.name, w.count);
}

// Recycles the formations directly, newest first, instead of through RemoveFormation, which could
// plan successors. The timer gets the same one-second lead as in SetData.
void EnemyView::Clear() {
    waitCreateFormationList.clear();
    createTimer = createDuration - 1.f;
    useColorList.clear();
    isStop = false;
    for (auto it = viewList.rbegin(); it != viewList.rend(); ++it) (*it)->Recycle();
    viewList.clear();
}
