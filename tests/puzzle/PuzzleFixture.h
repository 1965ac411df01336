// A scratch resources root with the shipped tables, a chosen layout library and an in-memory store.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TempResources.h"
#include "puzzle/level/LevelData.h"

class PuzzleFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Replaces the layout library; call before InitManagers.
    void WriteLibrary(const LayerTypeData& library);
    void WriteLibraryText(const std::string& text);
    // Boots the level and play managers the way the game does.
    void InitManagers();

    // A library of `slots` slots with `alternatives` one-crate-per-cell layouts and nine small piles.
    static LayerTypeData MakeLibrary(int slots, int alternatives, int specialPiles = 9);

    TempResources root{"puzzle"};
    bool managersUp = false;
};
