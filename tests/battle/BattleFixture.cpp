#include "BattleFixture.h"

#include <unistd.h>

#include <fstream>

#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "frame/ObjectPool.h"
#include "game/GameComponents.h"

namespace fs = std::filesystem;

void BattleFixture::SetUp() {
    root = fs::temp_directory_path() / ("qk_battle_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root);
    eng::Resources::SetRoot(root);
    RegisterGameComponents();
    engine = std::make_unique<eng::Engine>();
    ObjectPool::Instance().Clear();
    ObjectPool::Instance().Init();
    eng::Random::Seed(3);
}

void BattleFixture::TearDown() {
    ObjectPool::Instance().Clear();
    engine.reset();
    eng::Resources::SetRoot(QK_RESOURCES_DIR);
    fs::remove_all(root);
}

void BattleFixture::WritePrefab(const std::string& path, const std::string& json) {
    const fs::path file = root / "Prefab" / (path + ".prefab.json");
    fs::create_directories(file.parent_path());
    std::ofstream(file) << json;
    eng::Resources::ClearCache();
}

void BattleFixture::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) engine->Frame(dt);
}
