/*
 * Starts routines under one host object and stops them by handle, or by that host and a name; with
 * no host, starting returns an empty handle and stopping by name does nothing.
 */
#include "publisher_kit/QvCoDelegator.h"

#include "engine/core/Engine.h"

namespace Quorrel::Bundles::Internal {

eng::RoutineHandle QvCoDelegator::Coroutine(eng::Routine routine, std::string name) {
    QvCoDelegator* host = Instance();
    if (!host) return {};
    return eng::Engine::Routines().Start(host, std::move(routine), std::move(name));
}

void QvCoDelegator::StopCoroutineEx(eng::RoutineHandle handle) {
    if (handle) eng::Engine::Routines().Stop(handle);
}

void QvCoDelegator::StopCoroutineEx(std::string_view name) {
    if (QvCoDelegator* host = Existing()) eng::Engine::Routines().Stop(host, name);
}

}  // namespace Quorrel::Bundles::Internal
