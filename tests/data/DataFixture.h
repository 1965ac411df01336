// A scratch resource root, an in-memory preference store, empty record maps and a log capture per test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TempResources.h"
#include "engine/core/Log.h"

class DataFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes `text` to <root>/<path> (folders made as needed) and forgets cached resources.
    void WriteResource(const std::string& path, const std::string& text);
    // Copies the shipped tables into the scratch root.
    void CopyShippedTables();
    // Error entries captured so far, one per line, for failure messages.
    std::string Errors() const;

    TempResources root{"data"};
    eng::LogCapture log;
};
