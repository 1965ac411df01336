// The state snapshot of a run: one line "STATE {json}" for scripts, tests and --dump-state.
#pragma once

#include <string>

#include "engine/core/JsonFwd.h"

namespace app {

// Fields of subsystems this build lacks are left out, never faked.
eng::OrderedJson StateSnapshot();
std::string StateLine();

}  // namespace app
