// Taps on scene objects: the nearest non-trigger collider under touch 0 gets press, release and click hooks.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Physics.h"

namespace eng {

class Collider;
class Engine;

// Runs in FramePhase::Input and reads Input's touch 0, so it must come after the system that calls
// Input::BeginFrame (the platform's event pump). Install it with beginInputFrame = true only where
// nothing else calls Input::BeginFrame (tests, tools); calling it twice a frame loses input edges.
//
// Press: the main camera's ray through the pointer picks the nearest non-trigger collider (within the
// camera's far plane, on eventMask layers); its object's active components get OnPointerDown.
// Release: the pressed object gets OnPointerUp wherever the finger is, and OnPointerClick when the
// ray at release picks the same collider. A point the UI reports as its own is neither a press
// nor a click, so taps on widgets never fall through to the scene.
class ScenePointer {
    struct Token {
        explicit Token() = default;
    };

public:
    static ScenePointer& Install(Engine& engine, bool beginInputFrame = false);
    static ScenePointer* Current();

    // The interface's "is this screen point mine" query (pixels, origin bottom-left, as
    // Input::mousePosition); set by the UI toolkit, nullptr to clear. Shared by every engine.
    static void SetBlockedByUI(std::function<bool(Vec2)> query);
    static bool BlockedByUI(Vec2 screenPoint);

    ScenePointer(Token, Engine& engine, bool beginInputFrame);
    ~ScenePointer();
    ScenePointer(const ScenePointer&) = delete;
    ScenePointer& operator=(const ScenePointer&) = delete;

    std::uint32_t eventMask = Physics::DEFAULT_RAYCAST_LAYERS;

    // The collider pressed and not yet released; nullptr when none.
    Collider* pressed() const;
    // The frame's pointer work (the installed system calls it).
    void Process();

private:
    Collider* Pick(Vec2 screenPoint) const;

    Engine* engine_;
    bool beginInputFrame_;
    Ref<Collider> pressed_;
    Vec2 pressPosition_{0.f};
};

}  // namespace eng
