// The events file: each line carries the game time, the UTC wall-clock time and the run's session
// id, and the file rotates into two old files past its limit, so it never grows without bound.
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <sstream>

#include "TempDir.h"
#include "engine/core/Json.h"
#include "publisher_kit/services/EventLog.h"

namespace {

namespace fs = std::filesystem;
using Quorrel::Bundles::Internal::kitsvc::EventLog;

std::vector<eng::Json> JsonLines(const fs::path& file) {
    std::vector<eng::Json> out;
    std::istringstream in(ReadAll(file));
    for (std::string line; std::getline(in, line);) out.push_back(eng::Json::parse(line));
    return out;
}

TEST(EventLogTest, LinesCarryWallClockTimeAndOneSessionIdPerRun) {
    TempDir dir;
    std::string firstSession;
    const std::string before = EventLog::WallClockNow();
    for (int run = 0; run < 2; ++run) {
        EventLog log(dir.Path());
        log.Append("analytics", "design", "run" + std::to_string(run), {});
        if (run == 0) firstSession = log.SessionId();
        else EXPECT_NE(log.SessionId(), firstSession);
    }
    const std::vector<eng::Json> lines = JsonLines(dir / "events.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    const std::regex iso(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
    for (const eng::Json& line : lines) {
        ASSERT_TRUE(std::regex_match(line["wallTime"].get<std::string>(), iso)) << line.dump();
        EXPECT_TRUE(line["time"].is_number());
        EXPECT_EQ(line["session"].get<std::string>().size(), 16u);
    }
    EXPECT_EQ(lines[0]["session"], firstSession);
    EXPECT_NE(lines[0]["session"], lines[1]["session"]);
    // The wall clock is now, in UTC: between two readings taken around the runs (ISO 8601 texts of
    // one length compare as times, across midnight too).
    const std::string after = EventLog::WallClockNow();
    for (const eng::Json& line : lines) {
        EXPECT_LE(before, line["wallTime"].get<std::string>());
        EXPECT_LE(line["wallTime"].get<std::string>(), after);
    }
}

TEST(EventLogTest, PastTheLimitTheFileRotatesKeepingTwoOldFiles) {
    TempDir dir;
    constexpr std::uintmax_t LIMIT = 2000;
    // A run that starts on a file left nearly full by the previous one rotates as soon as it must.
    WriteAll(dir / "events.jsonl", std::string(LIMIT - 10, 'x') + "\n");
    {
        EventLog log(dir.Path(), LIMIT);
        for (int i = 0; i < 200; ++i) log.Append("analytics", "design", "event" + std::to_string(i), {{"i", i}});
    }
    std::vector<int> seen;
    for (const char* name : {"events.jsonl.2", "events.jsonl.1", "events.jsonl"}) {
        ASSERT_TRUE(fs::exists(dir / name)) << name;
        EXPECT_LE(fs::file_size(dir / name), LIMIT) << name;
        for (const eng::Json& line : JsonLines(dir / name)) seen.push_back(line["fields"]["i"]);
    }
    EXPECT_FALSE(fs::exists(dir / "events.jsonl.3"));
    // The newest events survive, in order and without a gap, ending with the last one.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 199);
    for (std::size_t k = 1; k < seen.size(); ++k) EXPECT_EQ(seen[k], seen[k - 1] + 1);
}

// Folders where the old files go (made by hand, or by another program) stay as they are, and the
// log still keeps to its bound.
TEST(EventLogTest, FoldersInTheOldFilesPlacesNeverLetTheLogGrowPastItsLimit) {
    constexpr std::uintmax_t LIMIT = 2000;
    const std::vector<std::vector<const char*>> cases = {{"events.jsonl.1"}, {"events.jsonl.2"}, {"events.jsonl.1", "events.jsonl.2"}};
    for (const auto& folders : cases) {
        TempDir dir;
        for (const char* f : folders) dir.Write(fs::path(f) / "keep.txt", "mine");
        {
            EventLog log(dir.Path(), LIMIT);
            for (int i = 0; i < 200; ++i) log.Append("analytics", "design", "event" + std::to_string(i), {{"i", i}});
        }
        SCOPED_TRACE(folders.size() == 2 ? "both" : folders[0]);
        for (const char* name : {"events.jsonl", "events.jsonl.1", "events.jsonl.2"})
            if (fs::is_regular_file(dir / name)) {
                EXPECT_LE(fs::file_size(dir / name), LIMIT) << name;
            }
        for (const char* f : folders) EXPECT_EQ(ReadAll(dir / f / "keep.txt"), "mine");
        // The last event is always in the current file.
        const std::vector<eng::Json> lines = JsonLines(dir / "events.jsonl");
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back()["fields"]["i"], 199);
    }
}

}  // namespace
