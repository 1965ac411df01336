// A component that writes every lifecycle hook it receives into a shared journal, for order tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace enginetest {

using Journal = std::vector<std::string>;
using J = Journal;

class Probe : public eng::Component {
public:
    Probe(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}
    std::string_view TypeName() const override { return "Probe"; }

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnGUI() override { Note("OnGUI"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationFocus(bool focused) override { Note(focused ? "Focus(true)" : "Focus(false)"); }
    void OnApplicationQuit() override { Note("Quit"); }

    void Note(std::string_view hook) { journal_.push_back(label_ + "." + std::string(hook)); }
    const std::string& label() const { return label_; }

private:
    Journal& journal_;
    std::string label_;
};

// Only the lifecycle edges, no per-frame hooks: the scene never visits it per frame.
class EdgeProbe : public eng::Component {
public:
    EdgeProbe(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}
    void Awake() override { journal_.push_back(label_ + ".Awake"); }
    void Start() override { journal_.push_back(label_ + ".Start"); }
    void OnEnable() override { journal_.push_back(label_ + ".OnEnable"); }
    void OnDisable() override { journal_.push_back(label_ + ".OnDisable"); }

private:
    Journal& journal_;
    std::string label_;
};

// Steps frames of 1/60 s on a fresh engine.
class EngineFixture {
public:
    void Step(int frames = 1, float dt = 1.f / 60.f) {
        for (int i = 0; i < frames; ++i) engine.Frame(dt);
    }
    // Entries written since the last call.
    Journal Take() {
        Journal out = std::move(journal);
        journal.clear();
        return out;
    }
    eng::GameObject* Make(const std::string& name, eng::Transform* parent = nullptr) {
        return engine.scene().CreateGameObject(name, parent);
    }

    eng::Engine engine;
    Journal journal;
};

}  // namespace enginetest
