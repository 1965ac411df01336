/*
 * Keeps a task in step with its saved counter and saves its completion. Refresh reads the flag
 * before the counter, and SetCurValue completes a task that was still Doing when the value reaches
 * the condition.
 */
#include "city/tasks/TaskInfo.h"

#include <string>

#include "data/save/LocalSave.h"
#include "frame/bus/TypedBus.h"

namespace {
std::string CompleteKey(int taskId) { return std::string(TaskInfo::TASK_COMPLETE) + std::to_string(taskId); }
}  // namespace

TaskInfo::TaskInfo(const RefTask& ref) : refTask(ref) { Refresh(); }

void TaskInfo::Refresh() {
    taskState = LocalSave::GetBool(CompleteKey(TaskId()), false) ? TaskState::Complete : TaskState::Doing;
    SetCurValue(LocalSave::GetIntIn(refTask.TaskType, 0, 0, INT32_MAX));
}

void TaskInfo::SetCurValue(int value) {
    const TaskState before = taskState;
    m_curValue = value;
    if (before == TaskState::Doing && value >= refTask.Condition) CompleteTask();
}

void TaskInfo::CompleteTask() {
    // Stored before Refresh, which then reads Complete; otherwise SetCurValue would call back in
    // here without end.
    LocalSave::SetBool(CompleteKey(TaskId()), true);
    Refresh();
    Post(msg::TaskComplete{TaskId()});
}
