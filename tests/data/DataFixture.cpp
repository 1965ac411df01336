#include "DataFixture.h"

#include <unistd.h>

#include <fstream>

#include "data/tables/RefDataMgr.h"
#include "engine/core/PrefStore.h"
#include "engine/core/Resources.h"

namespace fs = std::filesystem;

void DataFixture::SetUp() {
    root = fs::temp_directory_path() / ("qk_data_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root);
    eng::Resources::SetRoot(root);
    eng::PrefStore::SetCurrent(std::make_unique<eng::MemoryPrefStore>());
    RefDataMgr::ClearAll();
    log.Clear();
}

void DataFixture::TearDown() {
    RefDataMgr::ClearAll();
    eng::Resources::SetRoot(QK_RESOURCES_DIR);
    std::error_code ec;
    fs::remove_all(root, ec);
}

void DataFixture::WriteResource(const std::string& path, const std::string& text) {
    const fs::path file = root / path;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    eng::Resources::ClearCache();
}

void DataFixture::CopyShippedTables() {
    fs::copy(fs::path(QK_RESOURCES_DIR) / "refdata", root / "refdata", fs::copy_options::recursive);
    eng::Resources::ClearCache();
}

std::string DataFixture::Errors() const {
    std::string out;
    for (const eng::LogEntry& e : log.Entries())
        if (e.level == eng::LogLevel::Error) out += e.text + "\n";
    return out;
}
