// Delivers one pointer event to every live, enabled component of an object, each hook guarded.
#pragma once

#include "engine/core/Component.h"

namespace eng {

class GameObject;

enum class PointerHook { Enter, Exit, Down, Up, Click };

// Components added or removed by a handler do not change who hears this event.
void SendPointerEvent(GameObject* go, PointerHook hook, const PointerEventData& data);

}  // namespace eng
