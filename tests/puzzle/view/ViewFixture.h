// A live engine with physics over the shipped scene data, the level and play managers booted, and a
// way to hand the level a layout of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "LevelWorld.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "puzzle/level/LevelData.h"

class BoxView;
class EnemyProxy;
class GameView;

class ViewFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Stores `level` as the layout of its level number and makes it the current level.
    void StoreLayout(const LevelData& level);
    // Boots the level, play and view managers as the game does (after StoreLayout, if any).
    void Boot();
    // Starts the level directly and steps until the demand is known and the pile hidden for its show-in.
    void StartAndWaitReady(int level);
    // Lets the crates come in and steps until taps are accepted.
    void ShowAndWaitEnabled();
    void Step(int frames);
    // Steps until `done` or `maxFrames` have passed; true when `done`.
    bool StepUntil(const std::function<bool()>& done, int maxFrames);

    GameView& View();
    // A stand-in enemy in front of the wall that every slot aims at.
    EnemyProxy* StandInTarget();
    std::vector<BoxView*> Layer(int index);

public:
    // A crate record of the layout library's kind, already coloured.
    static BoxData Crate(BoxType type, float x, float z, ProductType colour, float y = 0.f, float rotationY = 0.f);
    static LevelData Layout(int levelId, std::vector<BoxLayer> layers, bool special = false);

protected:

    std::unique_ptr<LevelWorld> world;
    eng::Engine* engine = nullptr;
    eng::LogCapture log;
};
