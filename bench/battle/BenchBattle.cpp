// Frame cost of the busiest battle, headless: five formations on the field, all seven slots open and
// loaded, enemies kept coming. Only Engine::Frame is timed and its heap allocations counted; the
// top-up between frames is not.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "AllocationSites.h"
#include "LevelWorld.h"

#include <time.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "battle/formations/FormationProxy.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/RenderSystem.h"
#include "frame/bus/Send.h"
#include "puzzle/level/LevelMgr.h"
#include "puzzle/play/GameMgr.h"
#include "puzzle/view/GameView.h"
#include "puzzle/view/GameViewMgr.h"

namespace {

constexpr float DT = 1.f / 60.f;
constexpr int LEVEL = 9;           // a special stage: bosses, siege vehicles, faster marching
constexpr int FORMATIONS = 5;
constexpr int SLOTS = VacanciesInfo::MAX_ARCHERY;
constexpr int CRATE_ARROWS = 8;    // a large crate
constexpr std::size_t QUEUE_FLOOR = 80;

// CPU time of this thread: a frame the scheduler interrupted on a busy machine does not count the wait.
double ThreadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

class Battle {
public:
    Battle() : world(9), engine(&world.engine()) { world.Boot(); }

    // Builds the level, opens every slot and runs until the field is full and the archers busy.
    // `atTheZone`: formations spawn just short of the firing zone, so targets never run out.
    bool Start(bool atTheZone) {
        GameViewMgr::Instance().StartLevel(LEVEL);
        for (int i = 0; i < 600 && !GameViewMgr::Instance().CheckCanCtrl(); ++i) engine->Frame(DT);
        if (!GameViewMgr::Instance().CheckCanCtrl()) return false;
        if (eng::Transform* spawn = View().enemyView->createPoint; spawn && atTheZone) {
            const eng::Vec3 p = spawn->position();
            spawn->SetPosition(eng::Vec3(p.x, p.y, FormationProxy::ENTER_Z + 0.2f));
        }
        // The castle never falls and the level never ends while we measure.
        Info().hpInfo.SetCurHP(1 << 30);
        LevelMgr::Instance().levelInfo->TotalLockCount += 1 << 30;
        // Slot 4 waits for its advertisement; each opening lets the next one wait.
        for (int i = 4; i < SLOTS; ++i) Info().vacanciesInfo.infoList[static_cast<std::size_t>(i)].Unlock();
        for (int i = 0; i < 60 * 30; ++i) {
            TopUp();
            engine->Frame(DT);
        }
        return static_cast<int>(View().enemyView->viewList.size()) >= FORMATIONS - 1;
    }

    // Between frames: enemies keep coming, emptied slots get a fresh crate's arrows.
    void TopUp() {
        EnemyView& enemies = *View().enemyView;
        // Every slot's colour twice, then a run of six of one colour so bosses find theirs in the
        // queue's near future.
        while (enemies.useColorList.size() < QUEUE_FLOOR) {
            for (int k = 0; k < 2 * SLOTS; ++k) enemies.useColorList.push_back(static_cast<ProductType>(k % SLOTS + 1));
            enemies.useColorList.insert(enemies.useColorList.end(), 6, static_cast<ProductType>(nextColour + 1));
            nextColour = (nextColour + 1) % SLOTS;
        }
        if (static_cast<int>(enemies.viewList.size()) < FORMATIONS) {
            if (enemies.waitCreateFormationList.empty()) enemies.RefreshProduct();
            enemies.createTimer = enemies.createDuration;
        }
        for (VacanciesItemInfo& slot : Info().vacanciesInfo.infoList) {
            if (slot.inUse || slot.State != UnlockState::Unlock) continue;
            // The tap's two messages, without the crate's 0.3 s flight.
            Send::SendMsg(SendType::SetArcheryColor, {slot.curIndex, slot.curIndex + 1, CRATE_ARROWS});
            Send::SendMsg(SendType::StartShoot, {slot.curIndex});
        }
    }

    GameView& View() { return *GameViewMgr::Instance().View(); }
    GameInfo& Info() { return *GameMgr::Instance().info; }

    LevelWorld world;
    eng::Engine* engine;
    int nextColour = 0;
};

void BattleFrames(benchmark::State& state, bool atTheZone) {
    Battle battle;
    if (!battle.Start(atTheZone)) {
        state.SkipWithError("the battle did not fill up");
        return;
    }
    double formations = 0, shooting = 0, arrows = 0, units = 0, bosses = 0, vehicles = 0, loosed = 0, allocations = 0;
    std::array<int, SLOTS> ammo{};
    std::vector<double> wall;
    wall.reserve(static_cast<std::size_t>(state.max_iterations));
    double wallSum = 0;
    const bool sites = AllocationSites::Wanted();
    for (auto _ : state) {
        battle.TopUp();
        for (const VacanciesItemInfo& s : battle.Info().vacanciesInfo.infoList)
            ammo[static_cast<std::size_t>(s.curIndex)] = s.ammoCount;
        if (sites) AllocationSites::Start();
        const std::uint64_t a0 = AllocationCounter::Count();
        const double c0 = ThreadSeconds();
        const auto t0 = std::chrono::steady_clock::now();
        battle.engine->Frame(DT);
        const auto t1 = std::chrono::steady_clock::now();
        const double c1 = ThreadSeconds();
        allocations += static_cast<double>(AllocationCounter::Count() - a0);
        if (sites) AllocationSites::Stop();
        state.SetIterationTime(c1 - c0);
        wall.push_back(std::chrono::duration<double>(t1 - t0).count());
        wallSum += wall.back();

        GameView& view = battle.View();
        formations += static_cast<double>(view.enemyView->viewList.size());
        for (const FormationProxy* f : view.enemyView->viewList) {
            units += static_cast<double>(f->enemyList.size());
            for (const EnemyProxy* e : f->enemyList) {
                bosses += e->enemyType() == EnemyType::Boss ? 1 : 0;
                vehicles += e->enemyType() == EnemyType::Siege ? 1 : 0;
            }
        }
        for (const VacanciesItemInfo& s : battle.Info().vacanciesInfo.infoList) {
            shooting += s.isShooting ? 1 : 0;
            loosed += std::max(0, ammo[static_cast<std::size_t>(s.curIndex)] - s.ammoCount);
        }
        arrows += static_cast<double>(view.arrowRoot->childCount());
    }
    const double n = static_cast<double>(state.iterations());
    if (sites) AllocationSites::Print(stderr, n, 20);
    std::nth_element(wall.begin(), wall.begin() + static_cast<std::ptrdiff_t>(wall.size() / 2), wall.end());
    state.counters["wall_us"] = wallSum / n * 1e6;
    state.counters["wall_median_us"] = wall.empty() ? 0.0 : wall[wall.size() / 2] * 1e6;
    state.counters["allocs_per_frame"] = allocations / n;
    state.counters["formations"] = formations / n;
    state.counters["slots_aiming"] = shooting / n;
    state.counters["arrows_flying"] = arrows / n;
    state.counters["arrows_loosed_per_s"] = loosed / (n * DT);
    state.counters["units_in_formations"] = units / n;
    state.counters["bosses"] = bosses / n;
    state.counters["vehicles"] = vehicles / n;
    state.counters["objects"] = static_cast<double>(battle.engine->scene().ObjectCount());
}
// Every slot open and loaded, five formations standing in the firing zone: the most the archers can shoot.
void BM_BusiestBattleFrame(benchmark::State& state) { BattleFrames(state, true); }
BENCHMARK(BM_BusiestBattleFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(6000);

// The same from the shipped spawn point: formations march in and the archers wait for them.
void BM_MarchingBattleFrame(benchmark::State& state) { BattleFrames(state, false); }
BENCHMARK(BM_MarchingBattleFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(6000);

// One look-up of the main camera in that scene: a boss's hit-point bar makes it every frame to face the
// camera, and it walks every object of the scene, the pooled ones included.
void BM_MainCameraLookupInBattle(benchmark::State& state) {
    Battle battle;
    if (!battle.Start(true)) {
        state.SkipWithError("the battle did not fill up");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(eng::Camera::main());
    state.counters["objects"] = static_cast<double>(battle.engine->scene().ObjectCount());
}
BENCHMARK(BM_MainCameraLookupInBattle)->Unit(benchmark::kMicrosecond);

// What a drawn frame of that battle costs the CPU before the GPU: collecting meshes, effects and
// world UI into the draw lists and batching them, on the null backend. The simulation runs between
// the timed collections, untimed.
void BM_BusiestBattleCollection(benchmark::State& state) {
    Battle battle;
    if (!battle.Start(true)) {
        state.SkipWithError("the battle did not fill up");
        return;
    }
    eng::HeadlessPlatform platform;
    platform.Init({});
    eng::Renderer renderer;
    renderer.Init(platform);
    eng::RenderSystem system(renderer, platform);
    system.Attach(*battle.engine);
    system.SetPrepareOnDemand(true);
    for (auto _ : state) {
        state.PauseTiming();
        battle.TopUp();
        battle.engine->Frame(DT);
        state.ResumeTiming();
        system.PrepareNow();
    }
    state.counters["instances"] = system.LastStats().instances;
    state.counters["sceneDrawCalls"] = system.LastStats().sceneDrawCalls;
}
BENCHMARK(BM_BusiestBattleCollection)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
