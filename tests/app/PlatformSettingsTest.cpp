// The game's screen settings reach the platform and the run: the boot keeps the screen awake, and the
// window root's frame cap becomes the rate a measured run sleeps to.
#include <gtest/gtest.h>

#include "app/GameRun.h"
#include "game/BootWiring.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "frame/boot/Launch.h"
#include "ui/UIRootTwoD.h"

namespace {

TEST(PlatformSettings, TheBootKeepsTheScreenAwakeAndTheWindowRootSetsTheRunsRate) {
    eng::LogCapture quiet;
    eng::Log::SetSilenced(true);
    eng::HeadlessPlatform platform;
    ASSERT_TRUE(platform.Init({}));
    eng::Engine engine;
    eng::AppConfig config;
    config.targetFrameRate = 0;
    eng::Application application(engine, config);
    ConnectPlatform(platform, application);

    ASSERT_TRUE(platform.ScreenSaverEnabled());
    engine.scene().CreateGameObject("Launch")->AddComponent<Launch>();
    EXPECT_FALSE(platform.ScreenSaverEnabled()) << "the boot object keeps the screen from sleeping";

    UIRootTwoD::EnsureRoot();
    EXPECT_EQ(application.TargetFrameRate(), UIRootTwoD::TargetFrameRate());
    EXPECT_GT(application.TargetFrameRate(), 0);

    DisconnectPlatform();
    eng::Log::SetSilenced(false);
}

}  // namespace
