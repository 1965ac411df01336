// A scene singleton that runs multi-frame work: the game's and the publisher kit's routine hosts.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "frame/SingletonMonoBehavior.h"

// All operations are static: callers never hold the host. Each Host type has its own object.
template <class Host>
class RoutineHost : public SingletonMonoBehavior<Host> {
public:
    // Runs the routine's first step at once on the host (made if the scene lacks one); the handle is
    // empty when the routine finished in that step, or when there is no scene to host it.
    static eng::RoutineHandle Coroutine(eng::Routine routine, std::string name = {}) {
        if (!eng::Scene::Current()) return {};
        return eng::Engine::Routines().Start(&Host::Instance(), std::move(routine), std::move(name));
    }
    // Stopping a routine that already ended, or was never started, does nothing.
    static void StopCoroutineEx(eng::RoutineHandle handle) {
        if (handle) eng::Engine::Routines().Stop(handle);
    }
    // Every running routine of that name on the host; other components may use the same names.
    static void StopCoroutineEx(std::string_view name) {
        if (Host* host = Host::Existing()) eng::Engine::Routines().Stop(host, name);
    }
    static bool IsRunning(eng::RoutineHandle handle) { return eng::Engine::Routines().IsRunning(handle); }
};
