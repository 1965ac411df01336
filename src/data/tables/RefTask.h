// One task: the counter it watches and the value that completes it (the task table ships without rows).
#pragma once

#include "data/tables/RefBase.h"
#include "data/tables/RefCache.h"

class RefTask : public RefBase {
public:
    static constexpr std::string_view TYPE_NAME = "RefTask";
    std::string_view GetFirstKeyName() const override { return "TaskId"; }
    std::string_view TypeName() const override { return TYPE_NAME; }
    void LoadByLine(const TableRow& _value, int _line) override;

    // Logs "error RefTask key:" and gives nullptr when there is no such row.
    static const RefTask* GetRef(int taskId);

    int TaskId = 0;
    ::TaskType TaskType = ::TaskType::Nothing;
    int Condition = 0;

    static inline RefCache<int, RefTask> cacheMap;
};
