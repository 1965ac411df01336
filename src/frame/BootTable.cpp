#include "frame/BootTable.h"

#include "frame/ObjectPool.h"

BootTable::BootTable() {
    (*this)[BootStep::ObjectPool] = [] { ObjectPool::Instance().Init(); };
}
