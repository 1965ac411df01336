// One task: a persisted counter it watches and the completion flag it writes once the counter is high enough.
#pragma once

#include <string_view>

#include "data/tables/RefTask.h"

enum class TaskState : int { Doing = 0, Complete = 1 };

class TaskInfo {
public:
    static constexpr std::string_view TASK_COMPLETE = "TaskComplete";

    // Refreshes at once, so a counter that already meets the condition completes here.
    explicit TaskInfo(const RefTask& ref);

    // State from the stored flag, then the counter from the store (which may complete the task).
    void Refresh();

    int CurValue() const { return m_curValue; }
    // Completes the task when it was still doing and the value reaches the condition.
    void SetCurValue(int value);

    // Stores the flag, refreshes and sends TaskComplete [task id].
    void CompleteTask();

    int TaskId() const { return refTask.TaskId; }

    RefTask refTask;
    TaskState taskState = TaskState::Doing;

private:
    int m_curValue = 0;
};
