/*
 * Fills a task record from a table row and finds it by task id.
 */
#include "data/tables/RefTask.h"

void RefTask::LoadByLine(const TableRow& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    TaskId = GetInt("TaskId");
    // Without ::, TaskType would name the member.
    TaskType = GetEnum<::TaskType>("TaskType");
    Condition = GetInt("Condition");
}

const RefTask* RefTask::GetRef(int taskId) { return cacheMap.FindOrReport(taskId, "error RefTask key:{}"); }
