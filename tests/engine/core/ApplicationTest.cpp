// The headless run loop: fixed steps, stop limits, and platform events reaching components.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <map>

#include "Probe.h"
#include "engine/core/Application.h"
#include "engine/core/QuitSignal.h"
#include "engine/core/Time.h"

using namespace enginetest;
using eng::AppConfig;
using eng::Application;

namespace {

// Plays back focus and quit events at given frames (counted before the frame runs).
class ScriptedHost : public eng::AppHost {
public:
    // Keys are zero-based poll numbers, so at[2] runs on the third poll, when two frames are done.
    // A handler's return value becomes the result of PollEvents, and false asks the application to
    // stop.
    std::map<int, std::function<bool(eng::Engine&)>> at;
    int polls = 0;
    int presents = 0;
    bool PollEvents(eng::Engine& engine) override {
        // The counter moves on after the lookup, so the first poll looks for key 0. A poll without
        // an entry returns true and the run goes on.
        auto it = at.find(polls++);
        return it == at.end() || it->second(engine);
    }
    void Present(eng::Engine&) override { ++presents; }
};

class ApplicationTest : public ::testing::Test {
protected:
    eng::Engine engine;
    Journal journal;
    // The initialiser uses engine and journal, so both must stay declared above it.
    Probe* probe = engine.scene().CreateGameObject("P")->AddComponent<Probe>(journal, "p");
    int Quits() const { return static_cast<int>(std::count(journal.begin(), journal.end(), "p.Quit")); }
    int Updates() const { return static_cast<int>(std::count(journal.begin(), journal.end(), "p.Update")); }
};

// A negative limit is switched off, while zero is a real limit that allows no frame at all.
struct LimitCase {
    const char* name;
    std::int64_t frames;
    double seconds;
    int expectedFrames;
};

class LimitTest : public ApplicationTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(LimitTest, StopsAtTheLimitThroughTheQuitPath) {
    AppConfig cfg;
    cfg.maxFrames = GetParam().frames;
    cfg.maxSeconds = GetParam().seconds;
    Application app(engine, cfg);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.Frames(), GetParam().expectedFrames);
    EXPECT_EQ(Updates(), GetParam().expectedFrames);
    // Time is static and shared by the whole test program. The count has to match this run alone,
    // so frames of an earlier test must not carry over.
    EXPECT_EQ(eng::Time::frameCount(), GetParam().expectedFrames);
    // Without a frame no step was ever taken, so the zero cases expect a delta of 0 instead of
    // 1/60.
    EXPECT_FLOAT_EQ(eng::Time::deltaTime(), GetParam().expectedFrames ? 1.f / 60.f : 0.f);
    EXPECT_EQ(Quits(), 1);
    EXPECT_FALSE(app.Tick());  // over is over
}

// Seconds turn into frames through the 1/60 step: 2.0 s is 120 frames and 0.5 s is 30. With both
// limits set the nearer one wins: 30 frames come before 2.0 s, and 0.5 s comes before 300 frames.
INSTANTIATE_TEST_SUITE_P(Limits, LimitTest,
                         ::testing::Values(LimitCase{"Frames", 10, -1.0, 10}, LimitCase{"Seconds", -1, 2.0, 120},
                                           LimitCase{"FramesFirst", 30, 2.0, 30}, LimitCase{"SecondsFirst", 300, 0.5, 30},
                                           LimitCase{"ZeroFrames", 0, -1.0, 0}, LimitCase{"ZeroSeconds", -1, 0.0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ApplicationTest, PlatformEventsReachComponentsAndQuitEndsTheRunAtOnce) {
    ScriptedHost host;
    host.at[2] = [](eng::Engine& e) {
        e.InjectFocus(false);
        return true;
    };
    host.at[3] = [](eng::Engine& e) {
        e.InjectFocus(true);
        return true;
    };
    // Key 5 is the sixth poll, so five frames have run and been presented. The handler returns
    // true, which leaves the injected quit as the sole reason to stop.
    host.at[5] = [](eng::Engine& e) {
        e.InjectQuit();
        return true;
    };
    Application app(engine, AppConfig{});
    // The application gets a pointer to a local, so the host is declared first and outlives it.
    app.SetHost(&host);
    app.Run();
    EXPECT_EQ(app.Frames(), 5);  // no frame after the quit arrived
    EXPECT_EQ(host.presents, 5);
    EXPECT_EQ(Quits(), 1);
    // The journal also holds the updates and the quit, so the entries are filtered by prefix
    // before the order is compared.
    J focus;
    for (const auto& e : journal)
        if (e.rfind("p.Focus", 0) == 0) focus.push_back(e);
    EXPECT_EQ(focus, (J{"p.Focus(false)", "p.Focus(true)"}));
}

TEST_F(ApplicationTest, APlatformThatWantsToStopGetsTheQuitHooksOnce) {
    ScriptedHost host;
    host.at[4] = [](eng::Engine&) { return false; };  // the window was closed
    Application app(engine, AppConfig{});
    app.SetHost(&host);
    app.Run();
    EXPECT_EQ(app.Frames(), 4);
    EXPECT_EQ(Quits(), 1);
    EXPECT_TRUE(engine.QuitRequested());
}

TEST_F(ApplicationTest, StopWhenAndRequestQuitEndTheRunToo) {
    Application app(engine, AppConfig{});
    // The predicate turns true once the seventh update is in the journal, and no eighth frame may
    // follow.
    app.SetStopWhen([&] { return Updates() == 7; });
    app.Run();
    EXPECT_EQ(app.Frames(), 7);
    // The first engine has already been through its quit, so single ticks are tried on a fresh
    // one.
    eng::Engine second;
    Application again(second, AppConfig{});
    EXPECT_TRUE(again.Tick());
    // The request is noticed by the next Tick, which returns false and leaves the frame count at
    // 1.
    again.RequestQuit();
    EXPECT_FALSE(again.Tick());
    EXPECT_EQ(again.Frames(), 1);
}

TEST_F(ApplicationTest, MeasuredStepsAreClamped) {
    AppConfig cfg;
    cfg.fixedStep = false;
    cfg.targetFrameRate = 0;
    cfg.maxDelta = 1e-6f;  // any real frame takes longer than this
    cfg.maxFrames = 3;
    Application app(engine, cfg);
    app.Run();
    // Just the upper bound is checked, so a measured step shorter than the clamp passes too.
    EXPECT_LE(eng::Time::unscaledDeltaTime(), 1e-6f);
    EXPECT_EQ(app.Frames(), 3);
}

}  // namespace

// SIGINT and SIGTERM: the first ends the loop through the quit path (one quit), a second ends the
// process at once with 128 + the signal.
TEST_F(ApplicationTest, AStopSignalQuitsOnceThroughTheQuitPathAndASecondEndsAtOnce) {
    for (const int sig : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(sig);
        eng::Engine run;
        Journal heard;
        run.scene().CreateGameObject("P")->AddComponent<Probe>(heard, "p");
        ScriptedHost host;
        // std::raise runs the handler before it returns, so the signal is already recorded when
        // this poll ends. Returning true makes sure the stop comes from the signal and not from
        // the host.
        host.at[3] = [sig](eng::Engine&) {
            std::raise(sig);
            return true;
        };
        Application app(run, AppConfig{});
        app.SetHost(&host);
        eng::QuitSignal::Install();
        EXPECT_EQ(app.Run(), 0);
        EXPECT_EQ(eng::QuitSignal::Received(), sig);
        eng::QuitSignal::Uninstall();
        EXPECT_EQ(app.Frames(), 3) << "the frame of the signal does not run";
        EXPECT_EQ(std::count(heard.begin(), heard.end(), "p.Quit"), 1);

        // The statement runs in a child process, so its exit does not take the test program down.
        // If the second raise came back, _Exit(0) would report 0 and fail the check; expected are
        // 130 for SIGINT (2) and 143 for SIGTERM (15).
        EXPECT_EXIT(
            {
                eng::QuitSignal::Install();
                std::raise(sig);
                std::raise(sig);
                std::_Exit(0);
            },
            ::testing::ExitedWithCode(128 + sig), "");
    }
}
