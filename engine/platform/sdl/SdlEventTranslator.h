// Turns SDL events into platform events: mouse as touch 0, fingers with small ids, the game's keys.
#pragma once

#include <SDL2/SDL_events.h>
#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

#include "engine/platform/PlatformEvent.h"
#include "engine/platform/PortraitFit.h"

namespace eng {

// Sizes at the moment of the event; SDL gives mouse positions in window units and fingers in 0..1
// of the window. Pointer events come out relative to the game area (see PortraitFit).
struct SdlViewMetrics {
    glm::ivec2 window{540, 960};
    glm::ivec2 drawable{540, 960};  // the whole window in pixels
    PixelRect game{{0, 0}, {540, 960}};
};

class SdlEventTranslator {
public:
    void Translate(const SDL_Event& event, const SdlViewMetrics& metrics, std::vector<PlatformEvent>& out);

    // Ends every held pointer with an Up, so losing focus mid-drag leaves nothing stuck down.
    void ReleaseAll(std::vector<PlatformEvent>& out);

private:
    struct Finger {
        std::int64_t sdlId = 0;
        int touchId = 0;
        glm::vec2 lastPosition{0.0f};
    };

    int AcquireTouchId(std::int64_t sdlId, glm::vec2 position);
    Finger* FindFinger(std::int64_t sdlId);

    bool mouseDown = false;
    glm::vec2 mousePosition{0.0f};
    std::vector<Finger> fingers;
};

}  // namespace eng
