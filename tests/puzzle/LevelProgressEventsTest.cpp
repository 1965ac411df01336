// A won level and a fallen castle reach the publisher kit's analytics with the level and the share spent.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "PuzzleFixture.h"
#include "data/save/LocalSave.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "publisher_kit/KitInstall.h"
#include "publisher_kit/SDKBundle.h"
#include "publisher_kit/services/KitServices.h"
#include "puzzle/level/LevelMgr.h"
#include "puzzle/play/GameMgr.h"

namespace {

namespace kit = Quorrel::Bundles::Internal;
namespace svc = Quorrel::Bundles::Internal::kitsvc;

class LevelProgressEventsTest : public PuzzleFixture {
protected:
    void SetUp() override {
        PuzzleFixture::SetUp();
        // Kit state is reached through static calls, so it is reset both here and in TearDown;
        // otherwise one test's events could show up in the next.
        kit::ResetPublisherKit();
        kitDir = root / "kit";
        std::filesystem::create_directories(kitDir);
        LocalSave::SetDataFolder(kitDir);
        svc::KitServices::SetDataDir(kitDir);
        engine = std::make_unique<eng::Engine>();
        kit::SDKBundle::SetSettings(kit::SDKBundleSettings{});
        kit::KitOptions o;
        o.dataDir = kitDir;
        o.headless = true;
        o.installerName = "com.android.vending";  // progression is reported for store installs
        kit::InstallPublisherKit(engine->scene(), o);
        // 120 frames of 1/60 s give the kit two seconds to settle. Events recorded in that time
        // are dropped by ClearRecent, because the tests compare whole lists and would fail on a
        // stray entry.
        for (int frame = 0; frame < 120; ++frame) engine->Frame(1.f / 60.f);
        svc::KitServices::Events().ClearRecent();
        InitManagers();
    }
    void TearDown() override {
        // The managers are cleared while the engine still exists; the kit is reset last, after the
        // scene it was installed into has gone.
        PuzzleFixture::TearDown();
        engine.reset();
        kit::ResetPublisherKit();
    }
    std::vector<std::string> Design() { return svc::KitServices::Events().Names("analytics", "design"); }

    std::filesystem::path kitDir;
    std::unique_ptr<eng::Engine> engine;
};

TEST_F(LevelProgressEventsTest, WinReportsTheLevelThenItsTotal) {
    Send::SendMsg(SendType::NextLevel, {});
    EXPECT_EQ(Design(), (std::vector<std::string>{"Game_Success:1"}));
    EXPECT_EQ(svc::KitServices::Events().Names("attribution"), (std::vector<std::string>{"level_Total_Count"}));
}

TEST_F(LevelProgressEventsTest, FallReportsTheLevelAndTheShareSpent) {
    LevelInfo& info = *LevelMgr::Instance().levelInfo;
    info.levelData->LockCount = 40;
    info.TotalLockCount = 29;  // 27.5 % spent
    // One hit point against a hit of 2 makes the castle fall. 40 - 29 = 11 locks are spent, which
    // is 27.5 %, yet 25 is expected: the share is reported in steps coarser than one percent.
    GameMgr::Instance().info->hpInfo.SetCurHP(1);
    Send::SendMsg(SendType::MinusHP, {MsgValue(2)});
    EXPECT_EQ(Design(), (std::vector<std::string>{"Game_Failed:1:25"}));
}

}  // namespace
