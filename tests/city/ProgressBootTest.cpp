// The game's own wiring: the shop comes up before the tasks, so a task met at start unlocks at once, and
// the window prefabs find their classes.
#include "ProgressFixture.h"
#include "city/shop/ShopMgr.h"
#include "city/sign/SignMgr.h"
#include "city/tasks/TaskMgr.h"
#include "data/save/LocalSave.h"
#include "frame/boot/BootTable.h"
#include "engine/core/ComponentRegistry.h"
#include "game/BootWiring.h"
#include "game/GameComponents.h"

namespace citytest {
namespace {

TEST_F(ProgressTest, TheWiredBootStepsInitialiseShopTasksAndSignInInTheirOrder) {
    LocalSave::SetInt(TaskType::BestScore, 50);
    LocalSave::SetInt(ShopMgr::USE_ITEM_ID, 9);
    LoadTables({"5\tTask\t1\tScore {0}"}, {"1\tCoin\t10"}, {"1\tBestScore\t50"});
    BootTable boot;
    WireBoot(boot);
    for (BootStep step : {BootStep::ShopMgr, BootStep::TaskMgr, BootStep::SignMgr}) ASSERT_TRUE(boot[step]);
    for (int i = static_cast<int>(BootStep::GradeMgr); i <= static_cast<int>(BootStep::SignMgr); ++i)
        if (const auto& step = boot.steps[static_cast<std::size_t>(i)]) step();

    EXPECT_EQ(TaskMgr::Instance().GetTaskInfo(1)->taskState, TaskState::Complete);
    EXPECT_EQ(ShopMgr::Instance().GetItemInfo(5)->itemState, ShopItemState::CanUse);
    EXPECT_EQ(SignMgr::Instance().GetSignInfo(1)->signState, SignState::CanSign);
}

TEST(ProgressWiringTest, TheGameRegistersTheShopAndSignWindowClasses) {
    RegisterGameComponents();
    for (const char* type : {"ShopWindow", "SignWindow"}) EXPECT_NE(eng::ComponentRegistry::Find(type), nullptr) << type;
}

}  // namespace
}  // namespace citytest
