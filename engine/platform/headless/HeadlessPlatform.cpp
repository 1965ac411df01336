// Headless platform: a fixed-size surface and an injected event queue.
#include "engine/platform/headless/HeadlessPlatform.h"

namespace eng {

bool HeadlessPlatform::Init(const PlatformConfig& config) {
    // Each side falls back on its own, so 0 by 800 becomes 540 by 800.
    size = {config.width > 0 ? config.width : 540, config.height > 0 ? config.height : 960};
    pending.clear();
    return true;
}

// Drains the whole queue in injection order. The size changes here rather than in Inject, so it
// stays in step with the events the caller has received; after several resizes the last one holds.
void HeadlessPlatform::PollEvents(std::vector<PlatformEvent>& out) {
    while (!pending.empty()) {
        if (const auto* resize = std::get_if<ResizeEvent>(&pending.front())) {
            size = {resize->width, resize->height};
        }
        out.push_back(pending.front());
        pending.pop_front();
    }
}

void HeadlessPlatform::Shutdown() { pending.clear(); }

void HeadlessPlatform::Inject(const PlatformEvent& event) { pending.push_back(event); }

}  // namespace eng
