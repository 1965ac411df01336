// The command line: arguments split at NUL bytes parse to options or to one error line, and
// every parsed level lies in the playable range.
#include "FuzzSupport.h"
#include "app/CommandLine.h"
#include "puzzle/level/LevelInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) args.emplace_back();
        else args.back() += static_cast<char>(data[i]);
    }
    const app::ParseResult r = app::ParseCommandLine(args);
    FUZZ_CHECK(r.options.has_value() == r.error.empty());
    if (r.options) {
        FUZZ_CHECK(r.options->startLevel == -1 ||
                   (r.options->startLevel >= 1 && r.options->startLevel <= LevelInfo::MAX_LEVEL));
        FUZZ_CHECK(r.options->levels == -1 || r.options->levels > 0);
    } else {
        FUZZ_CHECK(r.error.find('\n') == std::string::npos);
    }
    return 0;
}
