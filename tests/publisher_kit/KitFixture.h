// A headless engine with a fixed step, an in-memory preference store, a scratch data folder and
// the kit's local services, fresh for every test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"
#include "data/save/LocalSave.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PrefStore.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "publisher_kit/KitInstall.h"
#include "publisher_kit/SDKBundle.h"
#include "publisher_kit/services/KitServices.h"
#include "publisher_kit/services/LocalAdNetwork.h"

namespace kit_test {

namespace kit = Quorrel::Bundles::Internal;
namespace svc = Quorrel::Bundles::Internal::kitsvc;

// Gives each kit test a fresh headless engine, predictable local services and helpers that move
// time on by whole frames. SetUp resets the kit, points storage at a scratch folder and selects
// quiet services; a test may then change the settings or services before it calls Install().
// RunFor and RunUntil measure unscaled time, so they also end while the game's time scale is zero.
inline constexpr float STEP = 1.f / 60.f;
inline constexpr const char* STORE_INSTALLER = "com.android.vending";

// Local services that answer at known times and never fail unless a test says so.
inline svc::LocalServicesSettings QuietServices() {
    svc::LocalServicesSettings s;
    s.ads.initSeconds = 0.2f;
    // A fill rate of 1 and a failure rate of 0 take chance out of loading for all three formats.
    for (svc::AdFormatSettings* f : {&s.ads.interstitial, &s.ads.rewarded, &s.ads.banner}) {
        f->loadSeconds = 0.25f;
        f->fillRate = 1.f;
        f->failureRate = 0.f;
    }
    s.ads.interstitialSeconds = 1.f;
    s.ads.rewardedSeconds = 2.f;
    s.ads.closeAfterSeconds = 0.f;
    s.consent.updateSeconds = 0.3f;
    s.consent.formRequired = false;
    s.socialInitSeconds = 0.5f;
    return s;
}

class KitFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Reset before anything is set, because the kit keeps static state that would carry over
        // from an earlier test and overwrite nothing set below.
        kit::ResetPublisherKit();
        eng::Log::SetSilenced(true);
        eng::PrefStore::SetCurrent(std::make_unique<eng::MemoryPrefStore>());
        LocalSave::SetDataFolder(dataDir);
        svc::KitServices::SetDataDir(dataDir);
        eng::Random::Seed(1234);
        engine = std::make_unique<eng::Engine>();
        kit::SDKBundle::SetSettings(kit::SDKBundleSettings{});
        UseServices(QuietServices());
    }
    void TearDown() override {
        // The engine and its scene go first, while the kit's static state still stands; the reset
        // then clears that state.
        engine.reset();
        kit::ResetPublisherKit();
    }

    void UseServices(const svc::LocalServicesSettings& s) {
        // Install() passes this copy on in its options, so a test that wants other services must
        // call this before it installs the kit.
        services = s;
        svc::KitServices::UseLocal(s);
    }
    // Installs the kit as the program does, with the fixture's services.
    eng::GameObject* Install(std::string installer = {}) {
        kit::KitOptions o;
        o.dataDir = dataDir;
        o.headless = true;
        o.services = services;
        o.installerName = std::move(installer);
        return kit::InstallPublisherKit(engine->scene(), o);
    }

    void Frame(float dt = STEP) { engine->Frame(dt); }
    void RunFor(double seconds, float dt = STEP) {
        // The small allowance keeps rounding in the summed frame times from adding a frame: three
        // steps of 1/60 s end at about 0.05, just past the shortened mark.
        double end = eng::Time::unscaledTime() + seconds - 1e-6;
        while (eng::Time::unscaledTime() < end) engine->Frame(dt);
    }
    // Runs until `done` holds, at most `limit` seconds; false on time-out.
    template <class F>
    bool RunUntil(F&& done, double limit = 30.0, float dt = STEP) {
        double end = eng::Time::unscaledTime() + limit;
        // The condition is tested before the first frame, so one that already holds costs no time.
        // A time-out is noticed only after a frame has passed the limit.
        while (!done()) {
            if (eng::Time::unscaledTime() > end) return false;
            engine->Frame(dt);
        }
        return true;
    }

    svc::LocalAdNetwork& Ads() { return *svc::KitServices::LocalAds(); }
    svc::EventLog& Events() { return svc::KitServices::Events(); }
    double Now() const { return eng::Time::unscaledTime(); }

    TempDir scratch{"kit"};
    // Members are initialised in declaration order, so scratch must stay above this line, which
    // reads its path.
    const std::filesystem::path dataDir = scratch.Path();
    std::unique_ptr<eng::Engine> engine;
    svc::LocalServicesSettings services;
    eng::LogCapture log;
};

}  // namespace kit_test
