#include "frame/CoDelegator.h"

#include "engine/core/Engine.h"

eng::RoutineHandle CoDelegator::Coroutine(eng::Routine routine, std::string name) {
    return eng::Engine::Routines().Start(&Instance(), std::move(routine), std::move(name));
}

void CoDelegator::StopCoroutineEx(eng::RoutineHandle handle) {
    if (handle) eng::Engine::Routines().Stop(handle);
}

void CoDelegator::StopCoroutineEx(std::string_view name) {
    // Only the host's own routines: other components may use the same names for theirs.
    if (CoDelegator* host = Existing()) eng::Engine::Routines().Stop(host, name);
}

bool CoDelegator::IsRunning(eng::RoutineHandle handle) { return eng::Engine::Routines().IsRunning(handle); }
