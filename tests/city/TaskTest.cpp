// Tasks: completion from the counters they watch, at start and on every change, and what it unlocks.
#include "ProgressFixture.h"
#include "city/economy/ScoreMgr.h"
#include "city/shop/ShopMgr.h"
#include "city/sign/SignMgr.h"
#include "city/tasks/TaskMgr.h"
#include "data/save/LocalSave.h"

namespace citytest {
namespace {

using Journal = std::vector<Heard>;

class TaskTest : public ProgressTest {
protected:
    // The id must be in the loaded task list, since the result of GetTaskInfo is used without a
    // check.
    TaskState StateOf(int id) { return TaskMgr::Instance().GetTaskInfo(id)->taskState; }
    // Keeps the order of sending and drops the other messages, so a test can compare completions
    // without listing each counter change and unlock around them.
    std::vector<Heard> Completions() const {
        std::vector<Heard> out;
        for (const Heard& h : heard)
            if (h.type == SendType::TaskComplete) out.push_back(h);
        return out;
    }
};

// The counter is stored before Boot, so no change message ever announces it. The target is
// inclusive: 10 completes the task that asks for 10 and not the one that asks for 11.
TEST_F(TaskTest, ATaskAlreadyMetCompletesWhileTheListIsBuiltAndTheShopUnlocksAtOnce) {
    LocalSave::SetInt(TaskType::BestScore, 10);
    LocalSave::SetInt(ShopMgr::USE_ITEM_ID, 9);
    LoadTables({"5\tTask\t1\tScore {0}"}, {}, {"1\tBestScore\t10", "2\tBestScore\t11"});
    Boot();

    EXPECT_EQ(StateOf(1), TaskState::Complete);
    EXPECT_EQ(StateOf(2), TaskState::Doing);
    EXPECT_TRUE(LocalSave::GetBool("TaskComplete1"));
    // The shop has to be listening before the tasks are built. A completed task does not send
    // again, so item 5 would otherwise miss this message.
    EXPECT_EQ(heard, (Journal{{SendType::TaskComplete, {1}},
                              {SendType::UnLockItemSuccess, {int(ShopItemState::CanUse)}}}));
    EXPECT_EQ(ShopMgr::Instance().GetItemInfo(5)->itemState, ShopItemState::CanUse);
    EXPECT_TRUE(TaskMgr::Instance().TaskHasComplete(1));

    // The next run reads it complete and says nothing.
    Shutdown();
    heard.clear();
    Boot();
    EXPECT_EQ(StateOf(1), TaskState::Complete);
    EXPECT_TRUE(heard.empty());
}

TEST_F(TaskTest, TwoTasksOfOneTypeCompleteAsTheCounterPassesEach) {
    LoadTables({}, {}, {"1\tGameTimes\t3", "2\tGameTimes\t7", "3\tReliveTimes\t1"});
    Boot();
    struct Step {
        int value;
        TaskState first, second;
        Journal completions;
    };
    // The counter jumps from 2 to 5 without ever being 3, so a task completes at its target or
    // beyond. At 7 only the second completes, as the first already has.
    const Step steps[] = {
        {2, TaskState::Doing, TaskState::Doing, {}},
        {5, TaskState::Complete, TaskState::Doing, {{SendType::TaskComplete, {1}}}},
        {6, TaskState::Complete, TaskState::Doing, {}},
        {7, TaskState::Complete, TaskState::Complete, {{SendType::TaskComplete, {2}}}},
        {20, TaskState::Complete, TaskState::Complete, {}},  // complete tasks never send again
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.value);
        heard.clear();
        TaskMgr::Instance().TaskValueChange(TaskType::GameTimes, s.value);
        EXPECT_EQ(LocalSave::GetInt(TaskType::GameTimes), s.value);
        // The change itself is announced first, and any completion it causes comes after it.
        EXPECT_EQ(heard.front(), (Heard{SendType::TaskValueChange, {int(TaskType::GameTimes)}}));
        EXPECT_EQ(StateOf(1), s.first);
        EXPECT_EQ(StateOf(2), s.second);
        // The current value is not capped at the target: at the last step task 2 asks for 7 and
        // reads 20.
        EXPECT_EQ(TaskMgr::Instance().GetTaskInfo(2)->CurValue(), s.value);
        EXPECT_EQ(Completions(), s.completions);
    }
    EXPECT_EQ(StateOf(3), TaskState::Doing);  // another counter
}

// No counter is set through TaskMgr here. The score of 120 passes the target of 100, and the first
// sign-in brings the day count to 1.
TEST_F(TaskTest, CounterWritersOutsideTheTasksFeedThem) {
    LoadTables({}, {"1\tCoin\t10"}, {"1\tBestScore\t100", "2\tSignInDay\t1"});
    Boot();
    ScoreMgr::Instance().Init();
    ScoreMgr::Instance().SetScore(120);
    EXPECT_EQ(StateOf(1), TaskState::Complete);
    SignMgr::Instance().TrySign(1);
    EXPECT_EQ(StateOf(2), TaskState::Complete);
    EXPECT_EQ(Completions(), (Journal{{SendType::TaskComplete, {1}}, {SendType::TaskComplete, {2}}}));
}

TEST_F(TaskTest, AskingAboutAMissingTaskLogsAndSaysNo) {
    Boot();
    EXPECT_TRUE(TaskMgr::Instance().taskInfoList.empty());
    // The question is answered with false and an error, while GetTaskInfo below hands back null
    // for the caller to handle.
    EXPECT_FALSE(TaskMgr::Instance().TaskHasComplete(4));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "taskinfo is null:4"));
    EXPECT_EQ(TaskMgr::Instance().GetTaskInfo(4), nullptr);
}

}  // namespace
}  // namespace citytest
