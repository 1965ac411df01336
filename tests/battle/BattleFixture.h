// A scratch resources root for battle prefabs, a live engine and the object pool.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "TempResources.h"
#include "engine/core/Engine.h"

class BattleFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Writes resources/Prefab/<path>.prefab.json.
    void WritePrefab(const std::string& path, const std::string& json);
    void Step(int frames, float dt = 1.f / 60.f);

    TempResources root{"battle"};
    std::unique_ptr<eng::Engine> engine;
};
