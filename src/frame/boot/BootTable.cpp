/*
 * Binds the object pool's initialisation to its boot step and runs the per-frame hooks.
 */
#include "frame/boot/BootTable.h"

#include "frame/pool/ObjectPool.h"

BootTable::BootTable() {
    (*this)[BootStep::ObjectPool] = [] { ObjectPool::Instance().Init(); };
}

void BootTable::TickMainLoop() const {
    if (tickFactory) tickFactory();
    if (tickGameView) tickGameView();
    if (tickLevel) tickLevel();
}
