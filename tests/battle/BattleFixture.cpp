/*
 * Gives each battle test a new engine, an emptied pool and a fixed random seed, and clears the
 * pool again before the engine is destroyed.
 */
#include "BattleFixture.h"

#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "frame/pool/ObjectPool.h"
#include "game/GameComponents.h"

void BattleFixture::SetUp() {
    RegisterGameComponents();
    engine = std::make_unique<eng::Engine>();
    ObjectPool::Instance().Clear();
    ObjectPool::Instance().Init();
    eng::Random::Seed(3);
}

void BattleFixture::TearDown() {
    ObjectPool::Instance().Clear();
    engine.reset();
}

void BattleFixture::WritePrefab(const std::string& path, const std::string& json) {
    root.Write("Prefab/" + path + ".prefab.json", json);
    // Makes the next load read the JSON just written, not a cached prefab.
    eng::Resources::ClearCache();
}

void BattleFixture::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) engine->Frame(dt);
}
