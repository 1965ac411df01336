// The kit's routine host: starts and stops the kit's multi-frame work on one scene object.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "publisher_kit/SingletonMonoBehavior.h"

namespace Quorrel::Bundles::Internal {

class QvCoDelegator : public SingletonMonoBehavior<QvCoDelegator> {
public:
    static constexpr const char* CLASS_NAME = "QvCoDelegator";

    // Runs the first step at once; the handle is empty when the routine finished in that step.
    static eng::RoutineHandle Coroutine(eng::Routine routine, std::string name = {});
    // Stopping a routine that is not running does nothing.
    static void StopCoroutineEx(eng::RoutineHandle handle);
    static void StopCoroutineEx(std::string_view name);
};

}  // namespace Quorrel::Bundles::Internal
