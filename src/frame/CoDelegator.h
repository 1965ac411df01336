// The routine host: multi-frame work of every manager runs here, started and stopped by static calls.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "frame/SingletonMonoBehavior.h"

class CoDelegator : public SingletonMonoBehavior<CoDelegator> {
public:
    static constexpr std::string_view CLASS_NAME = "CoDelegator";

    // Runs the routine's first step at once on the host (made if the boot object lacks one).
    static eng::RoutineHandle Coroutine(eng::Routine routine, std::string name = {});
    // Stopping a routine that already ended, or was never started, does nothing.
    static void StopCoroutineEx(eng::RoutineHandle handle);
    // Every running routine of that name on the host.
    static void StopCoroutineEx(std::string_view name);
    static bool IsRunning(eng::RoutineHandle handle);
};
