// The play model booted through its managers, with a recorder for one message kind.
#pragma once

#include <optional>
#include <vector>

#include "PuzzleFixture.h"
#include "frame/Send.h"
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
    void Listen(SendType type) {
        listened_.clear();
        listener_ = type;
        Send::RegisterMsg(type, MakeCallback(this, &PlayModelTest::Record));
    }
    void TearDown() override {
        if (listener_) Send::UnregisterMsg(*listener_, MakeCallback(this, &PlayModelTest::Record));
        PuzzleFixture::TearDown();
    }
    void Record(const Payload& p) {
        std::vector<int> ints;
        for (size_t i = 0; i < p.Size(); ++i)
            ints.push_back(p.At(i).kind() == MsgValue::Kind::Bool ? p.GetBool(i) : p.GetInt(i));
        listened_.push_back(ints);
    }
    std::vector<std::vector<int>> listened_;
    std::optional<SendType> listener_;
};
