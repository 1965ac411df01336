// A headless engine with the physics world installed, and helpers that place colliders.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

// Sets up a fresh engine and physics world for each test and builds objects with a collider of a
// chosen shape and a log of trigger contacts. A test places objects with Body, advances frames
// with Run, and then reads what Log returns for an object.
enum class Shape { Box, Sphere, Capsule };

// Writes down every contact hook its object hears: "enter Other/own-collider-index".
struct ContactLog : eng::Component {
    // Each entry is the hook and the other object's name, such as "enter Crate".
    std::vector<std::string> calls;
    // Bare pointers from the latest call, to be used only while those colliders exist.
    eng::Collider* lastOther = nullptr;
    eng::Collider* lastOwn = nullptr;
    void OnTriggerEnter(eng::Collider& other, eng::Collider& own) override { Note("enter", other, own); }
    void OnTriggerExit(eng::Collider& other, eng::Collider& own) override { Note("exit", other, own); }

private:
    void Note(const char* what, eng::Collider& other, eng::Collider& own) {
        calls.push_back(std::string(what) + " " + other.gameObject()->name());
        lastOther = &other;
        lastOwn = &own;
    }
};

class PhysicsFixture : public ::testing::Test {
protected:
    PhysicsFixture() : world(eng::PhysicsWorld::Install(engine)) {}

    eng::Collider* AddCollider(eng::GameObject* go, Shape shape, bool trigger) {
        eng::Collider* c = nullptr;
        switch (shape) {
            case Shape::Box: c = go->AddComponent<eng::BoxCollider>(); break;
            case Shape::Sphere: c = go->AddComponent<eng::SphereCollider>(); break;
            case Shape::Capsule: c = go->AddComponent<eng::CapsuleCollider>(); break;
        }
        c->isTrigger = trigger;
        return c;
    }
    // A unit-sized collider (box edge 1, sphere radius 0.5, capsule 0.5 x 2 upright) with a contact log.
    eng::GameObject* Body(const char* name, eng::Vec3 at, Shape shape = Shape::Box, bool trigger = false) {
        eng::GameObject* go = engine.scene().CreateGameObject(name);
        go->transform().SetPosition(at);
        AddCollider(go, shape, trigger);
        go->AddComponent<ContactLog>();
        return go;
    }
    // Dereferences unchecked, so the object must carry a ContactLog, as the ones from Body do.
    static ContactLog& Log(eng::GameObject* go) { return *go->GetComponent<ContactLog>(); }
    void Run(int frames = 1, float dt = 1.f / 60) {
        for (int i = 0; i < frames; ++i) engine.Frame(dt);
    }

    // Must stay declared before world: members are built in this order, and Install needs a
    // finished engine.
    eng::Engine engine;
    eng::PhysicsWorld& world;
};

}  // namespace physics_test
