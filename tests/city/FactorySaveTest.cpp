// Production timers reach the store only when the boot component saves (focus loss, quit), and the
// next run's bars resume from there.
#include <functional>
#include <memory>

#include "FactoryFixture.h"
#include "city/factory/FactoryMgr.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "frame/boot/Launch.h"

namespace citytest {
namespace {

// Runs the shared factory manager inside real engine frames, with the boot table cut down to that
// one step and its tick.
class FactorySaveTest : public FactoryTest {
protected:
    void SetUp() override {
        FactoryTest::SetUp();
        // The purchases must be stored before the engine boots, since the manager reads them in
        // Init.
        StoreBought(3);
        Launch::Boot() = BootTable{};
        Launch::Boot()[BootStep::FactoryMgr] = [] { FactoryMgr::Instance().Init(); };
        // The tick passes the same STEP as the engine frame and reports being outside the city, so
        // just the bars advance.
        Launch::Boot().tickFactory = [] { FactoryMgr::Instance().Tick(STEP, false); };
        engine = std::make_unique<eng::Engine>();
        engine->scene().CreateGameObject("Launch")->AddComponent<Launch>();
    }
    void TearDown() override {
        // The engine goes first, so no frame or boot callback can reach the manager while it is
        // taken down. Dropping info keeps the next test from passing its null check on leftovers.
        engine.reset();
        FactoryMgr::Instance().Clear();
        FactoryMgr::Instance().info.reset();
        Launch::Boot() = BootTable{};
        FactoryTest::TearDown();
    }
    void Seconds(float s) {
        // The small slack keeps rounding from adding a frame: 40 seconds are 160 frames of 0.25.
        for (float t = 0; t < s - 1e-4f; t += STEP) engine->Frame(STEP);
    }
    static float Timer(const FactoryMgr& m, int i) { return m.info->infoList[static_cast<std::size_t>(i)]->GainTimer(); }

    static constexpr float STEP = 0.25f;
    std::unique_ptr<eng::Engine> engine;
};

TEST_F(FactorySaveTest, FocusLossAndQuitEachStoreEveryTimerAndARestartResumesThem) {
    const struct {
        const char* name;
        std::function<void(eng::Engine&)> save;
    } cases[] = {
        {"focus lost", [](eng::Engine& e) { e.InjectFocus(false); }},
        {"quit", [](eng::Engine& e) { e.InjectQuit(); }},
    };
    // Holds what the last save stored. It starts at zero because nothing has been saved before the
    // first case.
    float saved[3] = {0, 0, 0};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one run, so the timers stand near 40 s and then 80 s, both short of the
        // shortest period of 180 s, and no bar fills and resets.
        Seconds(40);
        const FactoryMgr& live = FactoryMgr::Instance();
        ASSERT_TRUE(live.info);
        // Until the save, a crash would restart every bar from the last saved point.
        FactoryMgr crashed;
        crashed.Init();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Timer(crashed, i), saved[i]) << i;
        // The stale copy is cleared before the save, leaving the live manager to write the timers.
        crashed.Clear();

        c.save(*engine);
        FactoryMgr restarted;
        restarted.Init();
        for (int i = 0; i < 3; ++i) {
            // Without this check, two timers stuck at zero would count as a match.
            EXPECT_GT(Timer(live, i), 0.f);
            EXPECT_EQ(Timer(restarted, i), Timer(live, i)) << i;
            saved[i] = Timer(live, i);
        }
        // The facility still for sale keeps nothing.
        EXPECT_EQ(Timer(restarted, 3), 0.f);
        restarted.Clear();
    }
}

TEST_F(FactorySaveTest, RegainingFocusStoresNothing) {
    Seconds(20);
    engine->InjectFocus(true);
    FactoryMgr restarted;
    restarted.Init();
    // The live bars have run for 20 seconds, yet a new manager finds zeros, so gaining focus did
    // not save.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Timer(restarted, i), 0.f) << i;
    restarted.Clear();
}

}  // namespace
}  // namespace citytest
