#include "BattleFixture.h"

#include "battle/BattleComponents.h"
#include "engine/anim/AnimComponents.h"
#include "engine/core/CoreComponents.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/physics/PhysicsComponents.h"
#include "frame/ObjectPool.h"

void BattleFixture::SetUp() {
    eng::RegisterCoreComponents();
    eng::RegisterAnimComponents();
    eng::RegisterPhysicsComponents();
    RegisterBattleComponents();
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
    eng::Resources::ClearCache();
}

void BattleFixture::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) engine->Frame(dt);
}
