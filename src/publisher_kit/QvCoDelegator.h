// The kit's routine host: starts and stops the kit's multi-frame work on an object of its own.
#pragma once

#include <string_view>

#include "frame/RoutineHost.h"

namespace Quorrel::Bundles::Internal {

class QvCoDelegator : public RoutineHost<QvCoDelegator> {
public:
    static constexpr std::string_view CLASS_NAME = "QvCoDelegator";
};

}  // namespace Quorrel::Bundles::Internal
