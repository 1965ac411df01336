// The task list: one task per row of the task table, refreshed whenever the counter it watches changes.
#pragma once

#include <memory>
#include <vector>

#include "city/tasks/TaskInfo.h"
#include "frame/bus/TypedBus.h"
#include "frame/Singleton.h"

class TaskMgr : public Singleton<TaskMgr> {
public:
    // Builds the list from the rows loaded now (tasks already met complete here), then listens.
    void Init();
    void Clear();

    // Refreshes every task of the message's type.
    void OnTaskValueChange(const msg::TaskValueChange& m);
    // Stores the counter under the type's name and sends TaskValueChange [type].
    void TaskValueChange(TaskType type, int value);

    TaskInfo* GetTaskInfo(int taskId);
    // False, with an error, for an id without a task.
    bool TaskHasComplete(int taskId);

    // In table order; entries keep their address while the list lives.
    std::vector<std::unique_ptr<TaskInfo>> taskInfoList;

private:
    void InitMsg();
    void ClearMsg();

    Subscriptions subs_;
};
