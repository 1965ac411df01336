// The headless level world with the shipped window prefabs and the window layer connected, a journal
// of the bus messages the screens send, and the screens' hooks under the test's control.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LevelWorld.h"
#include "frame/bus/SendType.h"
#include "ui/WindowMgr.h"

class ScreenFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Boots the level, play and view managers (the level scene answers the transitions).
    void BootLevel();
    void Step(float seconds);
    bool StepUntil(const std::function<bool()>& done, float maxSeconds);
    bool IsOpen(const std::string& name) const { return WindowMgr::Instance().IsOpen(name); }
    std::vector<std::string> Open() const { return WindowMgr::Instance().openList; }

    // The watched messages sent since the last call, by name; Sent() also restarts the counts.
    std::vector<std::string> Sent();
    int SentCount(SendType type) const;

    std::unique_ptr<LevelWorld> world;
    std::vector<std::string> sent_;
    std::vector<SendType> sentTypes_;
};
