// Cost per event of the kit's reporting calls, from the facade to the line in "events.jsonl".
#include <benchmark/benchmark.h>

#include <memory>

#include "TempDir.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PrefStore.h"
#include "publisher_kit/FBMgr.h"
#include "publisher_kit/KitInstall.h"
#include "publisher_kit/QvLog.h"
#include "publisher_kit/SDKBundle.h"
#include "publisher_kit/services/KitServices.h"

namespace {

namespace kit = Quorrel::Bundles::Internal;
namespace svc = Quorrel::Bundles::Internal::kitsvc;

// Started services writing into a scratch folder; the kit's debug log on or off.
class Services {
public:
    // Order matters here: the reset clears what an earlier benchmark left in the kit, the data
    // folder and local settings are chosen before the services are initialised, and two frames run
    // before timing so start-up work is not counted. The chosen log level is applied last, after
    // that set-up.
    explicit Services(kit::QvLogLevel level) {
        kit::ResetPublisherKit();
        eng::Log::SetSilenced(true);
        eng::PrefStore::SetCurrent(std::make_unique<eng::MemoryPrefStore>());
        svc::KitServices::SetDataDir(dir_.Path());
        svc::LocalServicesSettings s;
        s.socialInitSeconds = 0.f;
        svc::KitServices::UseLocal(s);
        engine_ = std::make_unique<eng::Engine>();
        svc::KitServices::Analytics().Initialize("", "");
        svc::KitServices::Attribution().Initialize("", "");
        kit::Analytics::FBMgr::Instance().Init();
        engine_->Frame(1.f / 60.f);
        engine_->Frame(1.f / 60.f);
        kit::QvLog::Initialize(level);
    }
    // The engine goes first, while the kit it ran with is still set up. The members are destroyed
    // after this body, so the scratch folder outlives both steps.
    ~Services() {
        engine_.reset();
        kit::ResetPublisherKit();
    }

private:
    TempDir dir_{"kit-bench"};
    std::unique_ptr<eng::Engine> engine_;
};

// Arg(1) gives DEBUG and Arg(0) gives ERROR; any nonzero argument would count as DEBUG.
kit::QvLogLevel LevelOf(const benchmark::State& state) {
    return state.range(0) ? kit::QvLogLevel::DEBUG : kit::QvLogLevel::ERROR;
}

void BM_DesignEventFromValues(benchmark::State& state) {
    Services services(LevelOf(state));
    // Built once outside the loop, so the measured time covers the tracking call and not the
    // making of its arguments.
    const std::vector<svc::EventValue> values{"level", 12, 3.5f};
    for (auto _ : state) kit::SDKBundle::TrackCustomEvent("minutes_thousand", values);
    state.SetItemsProcessed(state.iterations());
}

void BM_AttributionEventWithProperties(benchmark::State& state) {
    Services services(LevelOf(state));
    const svc::EventFields props{{"level", 12}, {"mode", "normal"}, {"revives", 1}};
    for (auto _ : state) kit::SDKBundle::TrackSingularCustomEvent("level_Total_Count", &props);
    state.SetItemsProcessed(state.iterations());
}

void BM_SocialAppEvent(benchmark::State& state) {
    Services services(LevelOf(state));
    // The arguments are written in the call itself, so any conversion they need is part of the
    // measured time.
    for (auto _ : state) kit::SDKBundle::TrackFaceBookCustomEvent("level_win", "level", 12);
    state.SetItemsProcessed(state.iterations());
}

// The argument is 1 with the kit's debug log on (the default level), 0 with errors only.
BENCHMARK(BM_DesignEventFromValues)->Arg(1)->Arg(0);
BENCHMARK(BM_AttributionEventWithProperties)->Arg(1)->Arg(0);
BENCHMARK(BM_SocialAppEvent)->Arg(1)->Arg(0);

}  // namespace

BENCHMARK_MAIN();
