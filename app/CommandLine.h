// The binary's flags: parsing with one-line errors, and the help text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    std::int64_t frames = -1;
    double seconds = -1.0;
    std::uint64_t seed = 0;
    bool seedGiven = false;
    std::string dataDir;
    std::string resourcesDir;
    std::string scriptFile;
    std::string recordFile;  // the run's input, written as a script that replays it
    std::string installerName;  // empty: the local services' setting
    bool autoplay = false;
    int levels = -1;
    int startLevel = -1;
    std::string screenshotFile;
    double screenshotAt = 1.0;
    std::string textAreasFile;  // with the screenshot: where its texts are, for the contrast check
    bool dumpState = false;
    bool dumpPrefs = false;
    bool authorLayouts = false;
    bool help = false;
    bool quiet = false;
    std::string city;  // "view" or "collect": show the city after the boot
};

struct ParseResult {
    std::optional<Options> options;
    std::string error;  // one line, set when options is empty
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::string HelpText();

}  // namespace app
