// A platform with no window and no GL: fixed size, events only from what the caller injects.
#pragma once

#include <deque>

#include "engine/platform/Platform.h"

namespace eng {

class HeadlessPlatform final : public Platform {
public:
    bool Init(const PlatformConfig& config) override;
    void PollEvents(std::vector<PlatformEvent>& out) override;
    void SwapBuffers() override {}
    glm::ivec2 DrawableSize() const override { return size; }
    glm::ivec2 WindowSize() const override { return size; }
    bool HasGL() const override { return false; }
    void Shutdown() override;

    // Queued for the next PollEvents; a ResizeEvent also changes the reported size then.
    void Inject(const PlatformEvent& event);

private:
    glm::ivec2 size{540, 960};
    std::deque<PlatformEvent> pending;
};

}  // namespace eng
