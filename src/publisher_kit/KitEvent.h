// The kit's public events: the frame's callback slots, whose handlers may be changed from any thread.
#pragma once

#include "frame/bus/CallbackList.h"

namespace Quorrel::Bundles::Internal {

template <class... Args>
using KitEvent = CallbackList<Args...>;

}  // namespace Quorrel::Bundles::Internal
