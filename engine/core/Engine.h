// The engine's frame: owns the scene and runs every phase of a frame in its fixed order.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

namespace eng {

// Where engine modules (input, physics, rendering) hook into the frame.
enum class FramePhase {
    Input,       // before any component update: platform events, scripted input, pointer routing
    Physics,     // after routines and tweens: collision step and trigger events
    Render,      // after late update: draw the scene
    PostRender,  // after the GUI pass: present, screenshots
    EndOfFrame,  // after deferred destruction
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();
    Scene& scene() { return *scene_; }
    static RoutineScheduler& Routines();

    // One frame: time, input, Start, Update, routines, tweens, physics, LateUpdate, render, GUI, destroy.
    void Frame(float unscaledDt);

    // `name` labels the system in error logs; the phase name when empty.
    int AddSystem(FramePhase phase, std::function<void()> fn, std::string name = {});
    void RemoveSystem(int id);

    void InjectFocus(bool focused);
    // The last focus delivered (a run starts focused).
    bool Focused() const { return focused_; }
    // Delivers the quit hooks once and marks the run as ending.
    void InjectQuit();
    bool QuitRequested() const { return quitRequested_; }

private:
    void RunPhase(FramePhase phase);
    void EraseRemovedSystems();
    struct System {
        int id;
        FramePhase phase;
        std::function<void()> fn;
        std::string name;
        bool removed = false;
    };
    std::unique_ptr<Scene> scene_;
    // Boxed, so a system added while a phase runs moves none; removed ones are erased once no phase runs.
    std::vector<std::unique_ptr<System>> systems_;
    int phaseDepth_ = 0;
    bool systemsRemoved_ = false;
    int nextSystemId_ = 1;
    bool quitRequested_ = false;
    bool focused_ = true;
};

}  // namespace eng
