/*
 * Turns touch 0 into press, release and click hooks on scene colliders, once per input frame.
 * Install registers Process with the engine, and Process handles a release before a press, keeping
 * the pressed collider in pressed_ between frames. The UI query is a process-wide slot that can be
 * set before any pointer exists.
 */
#include "engine/physics/ScenePointer.h"

#include <memory>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/PointerEvents.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"

namespace eng {
namespace {
// Does not own the pointer; the lambda registered in Install does.
ScenePointer* g_pointer = nullptr;

std::function<bool(Vec2)>& Blocker() {
    static std::function<bool(Vec2)> query;
    return query;
}

}  // namespace

ScenePointer& ScenePointer::Install(Engine& engine, bool beginInputFrame) {
    if (g_pointer && g_pointer->engine_ == &engine) {
        // A repeat call for the same engine only updates the flag, so Process is not registered
        // twice.
        g_pointer->beginInputFrame_ = beginInputFrame;
        return *g_pointer;
    }
    auto pointer = std::make_shared<ScenePointer>(Token{}, engine, beginInputFrame);
    g_pointer = pointer.get();
    // The captured shared_ptr keeps the pointer alive as long as the engine holds this system.
    engine.AddSystem(FramePhase::Input, [pointer] { pointer->Process(); });
    return *pointer;
}

ScenePointer* ScenePointer::Current() { return g_pointer; }

void ScenePointer::SetBlockedByUI(std::function<bool(Vec2)> query) { Blocker() = std::move(query); }

bool ScenePointer::BlockedByUI(Vec2 screenPoint) {
    auto& query = Blocker();
    return query && query(screenPoint);
}

ScenePointer::ScenePointer(Token, Engine& engine, bool beginInputFrame)
    : engine_(&engine), beginInputFrame_(beginInputFrame) {}

ScenePointer::~ScenePointer() {
    // An older pointer going away must not clear a newer one installed for another engine.
    if (g_pointer == this) g_pointer = nullptr;
}

Collider* ScenePointer::pressed() const { return pressed_.Get(); }

Collider* ScenePointer::Pick(Vec2 screenPoint) const {
    Camera* cam = Camera::main();
    if (!cam) return nullptr;
    RaycastHit hit;
    if (!Physics::Raycast(cam->ScreenPointToRay(screenPoint), cam->farClipPlane, eventMask, hit, false)) return nullptr;
    return hit.collider;
}

void ScenePointer::Process() {
    if (beginInputFrame_) Input::BeginFrame();
    Vec2 pos = Input::mousePosition();
    // Input keeps one edge per finger per frame, so a release and a press never share a frame
    // for touch 0; the release of an earlier press is handled first all the same.
    if (Input::GetMouseButtonUp(0)) {
        // A canceled touch still ends the press with Up, but must not count as a click.
        bool canceled = false;
        for (int i = 0; i < Input::touchCount(); ++i) {
            const Touch& t = Input::GetTouch(i);
            if (t.fingerId == 0 && t.phase == TouchPhase::Canceled) canceled = true;
        }
        Ref<Collider> was = pressed_;
        // Cleared before any hook runs, so a hook that asks pressed() sees no press.
        pressed_.Reset();
        if (Collider* c = was.Get()) {
            PointerEventData data{0, pos, pressPosition_};
            SendPointerEvent(c->gameObject(), PointerHook::Up, data);
            if (!canceled && !BlockedByUI(pos)) {
                // Picked after the Up hook, so the click test sees the scene as that hook left it.
                Collider* now = Pick(pos);
                if (now && Ref<Collider>(now) == was) SendPointerEvent(now->gameObject(), PointerHook::Click, data);
            }
        }
    }
    if (Input::GetMouseButtonDown(0)) {
        // Dropped before the early returns, so a press on the UI or on empty space leaves nothing
        // for the later release to act on.
        pressed_.Reset();
        if (BlockedByUI(pos)) return;
        Collider* c = Pick(pos);
        if (!c) return;
        pressed_ = Ref<Collider>(c);
        pressPosition_ = pos;
        SendPointerEvent(c->gameObject(), PointerHook::Down, PointerEventData{0, pos, pos});
    }
}

}  // namespace eng
