/*
 * Gives each data test an empty preference store, empty tables and a clear log, and helps it write
 * resource files and read back the errors logged.
 */
#include "DataFixture.h"

#include "data/tables/RefDataMgr.h"
#include "engine/core/PrefStore.h"
#include "engine/core/Resources.h"

void DataFixture::SetUp() {
    eng::PrefStore::SetCurrent(std::make_unique<eng::MemoryPrefStore>());
    RefDataMgr::ClearAll();
    log.Clear();
}

void DataFixture::TearDown() {
    RefDataMgr::ClearAll();
}

void DataFixture::WriteResource(const std::string& path, const std::string& text) {
    root.Write(path, text);
    // Without this, a path that was already asked for could be answered from the cache and not
    // from the new file.
    eng::Resources::ClearCache();
}

void DataFixture::CopyShippedTables() {
    root.CopyShipped(QK_RESOURCES_DIR, "refdata");
    eng::Resources::ClearCache();
}

std::string DataFixture::Errors() const {
    std::string out;
    for (const eng::LogEntry& e : log.Entries())
        if (e.level == eng::LogLevel::Error) out += e.text + "\n";
    return out;
}
