// The shop, sign-in and task managers booted in their order over tables written to a scratch
// resources root, a fresh save store, a fixed calendar, and a journal of their messages and logs.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "BusRecorder.h"
#include "TempResources.h"
#include "engine/core/Log.h"
#include "frame/bus/Send.h"

namespace citytest {

// Rows of one table, cells separated by tabs; the field line comes from the test.
struct TableText {
    std::string fields;
    std::vector<std::string> rows;
};

class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes and loads the three tables; a table left empty keeps its field line only.
    void LoadTables(const std::vector<std::string>& shopRows, const std::vector<std::string>& signRows,
                    const std::vector<std::string>& taskRows);
    // Wallet, shop, tasks and sign-in initialised in the boot's order.
    void Boot();
    // Managers let go of the bus (again harmless), as a run that ends would leave them.
    void Shutdown();

    static std::chrono::local_days Date(int year, unsigned month, unsigned day);
    // The calendar the sign-in reads as today.
    std::chrono::local_days today = Date(2026, 12, 26);

    TempResources resources{"progress"};
    BusRecorder bus;
    std::vector<Heard>& heard = bus.heard;
    eng::LogCapture log;

private:
    void Write(const std::string& name, const std::string& fields, const std::vector<std::string>& rows);
};

}  // namespace citytest
