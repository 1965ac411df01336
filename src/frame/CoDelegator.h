// The routine host: multi-frame work of every manager runs here, started and stopped by static calls.
#pragma once

#include <string_view>

#include "frame/RoutineHost.h"

class CoDelegator : public RoutineHost<CoDelegator> {
public:
    static constexpr std::string_view CLASS_NAME = "CoDelegator";
};
