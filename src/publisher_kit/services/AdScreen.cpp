/*
 * Runs a local full-screen advertisement in two timed phases: a countdown, then an optional delay
 * before it closes itself. Open() builds the object, keeps it across scene loads and hands it to
 * the UI hook; Update() advances the phases and raises onCountdownDone before any automatic
 * Close().
 */
#include "publisher_kit/services/AdScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "publisher_kit/services/KitHooks.h"

namespace Quorrel::Bundles::Internal::kitsvc {

AdScreen* AdScreen::Open(Kind kind, float countdownSeconds, float closeAfterSeconds, Hooks hooks) {
    eng::Scene* scene = eng::Scene::Current();
    if (!scene) return nullptr;
    eng::GameObject* go = scene->CreateGameObject(OBJECT_NAME);
    scene->DontDestroyOnLoad(go);
    AdScreen* screen = go->AddComponent<AdScreen>();
    screen->kind_ = kind;
    // A negative countdown becomes 0, so the first Update() finishes it.
    screen->remaining_ = countdownSeconds > 0.f ? countdownSeconds : 0.f;
    screen->countdown_ = screen->remaining_;
    screen->closeAfter_ = closeAfterSeconds;
    screen->hooks_ = std::move(hooks);
    current_ = screen;
    if (const auto& present = KitHooks::Get().presentAdScreen) present(*screen);
    return screen;
}

void AdScreen::OnGUI() {
    if (closed_) return;
    if (const auto& draw = KitHooks::Get().drawAdScreen) draw(*this);
}

AdScreen* AdScreen::Current() {
    AdScreen* s = current_.Get();
    return s && s->IsOpen() ? s : nullptr;
}

void AdScreen::Update() {
    if (closed_) return;
    // Advertisements run in real time: a paused game does not stop them.
    float dt = eng::Time::unscaledDeltaTime();
    if (!countdownDone_) {
        remaining_ -= dt;
        if (remaining_ > 0.f) return;
        remaining_ = 0.f;
        countdownDone_ = true;
        if (hooks_.onCountdownDone) hooks_.onCountdownDone();
        // The callback may itself have closed the screen.
        if (closed_) return;
        // The frame that ends the countdown adds nothing to the closing delay.
        dt = 0.f;
    }
    // A negative delay leaves the screen open until Close() is called.
    if (closeAfter_ < 0.f) return;
    sinceDone_ += dt;
    if (sinceDone_ + 1e-6f >= closeAfter_) Close();
}

void AdScreen::Close() {
    if (closed_) return;
    closed_ = true;
    // With closed_ set and the hooks emptied first, a Close() made from inside onClosed returns at
    // once.
    auto onClosed = std::move(hooks_.onClosed);
    hooks_ = {};
    if (onClosed) onClosed();
    eng::Destroy(gameObject());
}

}  // namespace Quorrel::Bundles::Internal::kitsvc
