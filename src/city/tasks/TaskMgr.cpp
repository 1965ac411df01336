/*
 * Owns the tasks and refreshes them from the store when a counter message arrives. A sender
 * elsewhere, such as SignMgr, reaches them by storing the counter and posting TaskValueChange
 * itself.
 */
#include "city/tasks/TaskMgr.h"

#include "data/save/LocalSave.h"
#include "engine/core/Log.h"

void TaskMgr::Init() {
    // Destroys the old entries, so pointers handed out by GetTaskInfo do not outlast a new Init.
    taskInfoList.clear();
    for (const RefTask& ref : RefTask::cacheMap) taskInfoList.push_back(std::make_unique<TaskInfo>(ref));
    InitMsg();
}

void TaskMgr::Clear() { ClearMsg(); }

void TaskMgr::InitMsg() {
    if (subs_.Listening()) return;  // subscribed already: the handlers keep their places
    subs_.Clear();
    subs_.Add(Subscribe(this, &TaskMgr::OnTaskValueChange));
}

void TaskMgr::ClearMsg() { subs_.Clear(); }

void TaskMgr::OnTaskValueChange(const msg::TaskValueChange& m) {
    const TaskType type = m.type;
    for (const auto& task : taskInfoList)
        if (task->refTask.TaskType == type) task->Refresh();
}

void TaskMgr::TaskValueChange(TaskType type, int value) {
    // Stored before the message goes out: it carries only the type, and the tasks read the value
    // back from the store.
    LocalSave::SetInt(type, value);
    Post(msg::TaskValueChange{type});
}

TaskInfo* TaskMgr::GetTaskInfo(int taskId) {
    for (const auto& task : taskInfoList)
        if (task->TaskId() == taskId) return task.get();
    return nullptr;
}

bool TaskMgr::TaskHasComplete(int taskId) {
    if (TaskInfo* task = GetTaskInfo(taskId)) return task->taskState == TaskState::Complete;
    eng::Log::ErrorF("taskinfo is null:{}", taskId);
    return false;
}
