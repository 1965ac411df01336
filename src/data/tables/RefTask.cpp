#include "data/tables/RefTask.h"

void RefTask::LoadByLine(const TableRow& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    TaskId = GetInt("TaskId");
    TaskType = GetEnum<::TaskType>("TaskType");
    Condition = GetInt("Condition");
}

const RefTask* RefTask::GetRef(int taskId) {
    if (const RefTask* ref = cacheMap.Find(taskId)) return ref;
    eng::Log::Error(fmt::format("error RefTask key:{}", taskId));
    return nullptr;
}
