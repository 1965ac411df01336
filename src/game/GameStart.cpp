/*
 * Seeds the random sequence before registering components, so a draw made during registration
 * already follows the logged seed.
 */
#include "game/GameStart.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/GameComponents.h"

void StartGame(std::uint64_t seed) {
    eng::Random::Seed(seed);
    eng::Log::InfoF("seed {}", seed);
    RegisterGameComponents();
}

void InstallWorldSystems(eng::Engine& engine) { eng::PhysicsWorld::Install(engine); }
