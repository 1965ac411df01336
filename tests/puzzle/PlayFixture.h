// The play model booted through its managers, with a recorder for one message kind.
#pragma once

#include <optional>
#include <vector>

#include "BusRecorder.h"
#include "PuzzleFixture.h"
#include "frame/bus/Send.h"
#include "puzzle/play/GameMgr.h"

class PlayModelTest : public PuzzleFixture {
protected:
    void SetUp() override {
        PuzzleFixture::SetUp();
        InitManagers();
    }
    GameInfo& Game() { return *GameMgr::Instance().info; }
    VacanciesInfo& Slots() { return Game().vacanciesInfo; }
    // Every dispatch of a kind, with its payload's ints.
    void Listen(SendType type) { bus.emplace().Listen({type}); }
    void TearDown() override {
        bus.reset();
        PuzzleFixture::TearDown();
    }
    std::vector<std::vector<int>> Listened() const { return bus ? bus->Values() : std::vector<std::vector<int>>{}; }

private:
    std::optional<BusRecorder> bus;
};
