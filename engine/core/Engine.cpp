/*
 * Drives the frame by interleaving callbacks registered per phase with the scene's own passes, the
 * routine scheduler and the tweens. The scheduler is static and shared rather than owned by an
 * engine, so construction and destruction both clear it and kill the tweens. Removing a system
 * only flags it; the erase happens once no phase is running.
 */
#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"

namespace eng {
namespace {
Engine* g_engine = nullptr;
}  // namespace


Engine::Engine() : scene_(std::make_unique<Scene>()) {
    Time::Reset();
    Routines().Clear();
    TweenManager::Current().KillAll(false);
    TweenManager::Current().Step(0.f, 0.f);
    Scene::SetCurrent(scene_.get());
    g_engine = this;
}

Engine::~Engine() {
    Routines().Clear();
    TweenManager::Current().KillAll(false);
    TweenManager::Current().Step(0.f, 0.f);
    // An engine constructed later may have made its own scene current; that one stays, as does its
    // g_engine below.
    if (Scene::Current() == scene_.get()) Scene::SetCurrent(nullptr);
    scene_.reset();
    if (g_engine == this) g_engine = nullptr;
}

Engine* Engine::Current() { return g_engine; }

RoutineScheduler& Engine::Routines() {
    static RoutineScheduler scheduler;
    return scheduler;
}

namespace {
const char* PhaseName(FramePhase phase) {
    switch (phase) {
        case FramePhase::Input: return "Input";
        case FramePhase::Physics: return "Physics";
        case FramePhase::Render: return "Render";
        case FramePhase::PostRender: return "PostRender";
        case FramePhase::EndOfFrame: return "EndOfFrame";
    }
    return "?";
}
}  // namespace

int Engine::AddSystem(FramePhase phase, std::function<void()> fn, std::string name) {
    if (name.empty()) name = PhaseName(phase);
    systems_.push_back(std::make_unique<System>(System{nextSystemId_, phase, std::move(fn), std::move(name)}));
    return nextSystemId_++;
}

void Engine::RemoveSystem(int id) {
    for (auto& s : systems_)
        if (s->id == id) s->removed = true;
    systemsRemoved_ = true;
    // Inside a phase the erase waits, because RunPhase is indexing systems_ and may be executing
    // the very function being removed.
    if (phaseDepth_ == 0) EraseRemovedSystems();
}

void Engine::EraseRemovedSystems() {
    std::erase_if(systems_, [](const std::unique_ptr<System>& s) { return s->removed; });
    systemsRemoved_ = false;
}

void Engine::RunPhase(FramePhase phase) {
    // Systems added meanwhile wait for the next frame; one removed meanwhile does not run.
    ++phaseDepth_;
    // Counted per phase: a system added during Input for Render still runs this frame, one added
    // for Input does not.
    const size_t n = systems_.size();
    for (size_t i = 0; i < n; ++i) {
        System& s = *systems_[i];
        if (s.phase != phase || s.removed) continue;
        try {
            s.fn();
        } catch (const std::exception& e) {
            Log::ErrorF("Exception in engine system {}: {}", s.name, e.what());
        } catch (...) {
            Log::ErrorF("Exception in engine system {}", s.name);
        }
    }
    // Only the outermost call gets back to depth zero, so a nested Frame cannot erase entries an
    // outer loop still indexes.
    if (--phaseDepth_ == 0 && systemsRemoved_) EraseRemovedSystems();
}

void Engine::Frame(float unscaledDt) {
    // Time moves first, so the steps below read this frame's deltas.
    Time::Advance(unscaledDt);
    RunPhase(FramePhase::Input);
    scene_->RunStarts();
    scene_->RunUpdate();
    Routines().Step();
    TweenManager::Current().Step(Time::deltaTime(), Time::unscaledDeltaTime());
    RunPhase(FramePhase::Physics);
    scene_->RunLateUpdate();
    RunPhase(FramePhase::Render);
    scene_->RunGUI();
    RunPhase(FramePhase::PostRender);
    scene_->EndFrame();
    RunPhase(FramePhase::EndOfFrame);
}

void Engine::InjectFocus(bool focused) {
    focused_ = focused;
    scene_->DeliverFocus(focused);
}

void Engine::InjectQuit() {
    if (quitRequested_) return;
    // Set before delivery, so a quit hook that calls InjectQuit again returns at once.
    quitRequested_ = true;
    scene_->DeliverQuit();
}

}  // namespace eng
