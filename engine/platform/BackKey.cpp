// The back handler slot.
#include "engine/platform/BackKey.h"

namespace eng {

BackKey::Handler& BackKey::Current() {
    static Handler handler;
    return handler;
}

void BackKey::SetHandler(Handler handler) { Current() = std::move(handler); }

void BackKey::Press() {
    // A copy: the handler may replace itself (a window closing hands back to the one below).
    if (Handler handler = Current()) handler();
}

}  // namespace eng
