// A fresh engine per test with the frame's process-wide state put back to its start.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "frame/bus/BroadcastCallBack.h"
#include "frame/boot/GameStateMgr.h"
#include "frame/boot/Launch.h"
#include "frame/pool/ObjectPool.h"
#include "frame/bus/Send.h"
#include "JournalWindows.h"

namespace frametest {

using ::Journal;
using ::JournalWindows;

class FrameTest : public ::testing::Test {
protected:
    FrameTest() {
        Send::ResetForTests();
        GameStateMgr::ResetForTests();
        Launch::Boot() = BootTable{};
        ObjectPool::Instance().Clear();
    }
    ~FrameTest() override {
        Send::ResetForTests();
        Launch::Boot() = BootTable{};
    }

    void Step(int frames = 1, float dt = 1.f / 60.f) {
        for (int i = 0; i < frames; ++i) engine.Frame(dt);
    }
    Journal Take() {
        Journal out = std::move(journal);
        journal.clear();
        return out;
    }
    // Notes every delivery of `type` in the journal as "msg <name>".
    void Listen(SendType type, const std::string& name) {
        Send::RegisterMsg(type, BroadcastCallBack(this, static_cast<std::uintptr_t>(type),
                                                  [this, name](const Payload&) { journal.push_back("msg " + name); }));
    }

    Journal journal;
    JournalWindows windows{journal};
    eng::Engine engine;
    eng::LogCapture log;
};

}  // namespace frametest
