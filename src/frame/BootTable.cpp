/*
 * Presets the object pool's boot step and runs the main loop's ticks in fixed order, skipping
 * unset ones.
 */
#include "frame/BootTable.h"

#include "frame/ObjectPool.h"

BootTable::BootTable() {
    (*this)[BootStep::ObjectPool] = [] { ObjectPool::Instance().Init(); };
}

void BootTable::TickMainLoop() const {
    if (tickFactory) tickFactory();
    if (tickGameView) tickGameView();
    if (tickLevel) tickLevel();
}
