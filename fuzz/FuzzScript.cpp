// Script files: any text parses to commands or to one "script:LINE: message" error, never both.
#include "FuzzSupport.h"
#include "app/ScriptRunner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const app::ScriptParse parsed = app::ParseScript(FuzzText(data, size));
    FUZZ_CHECK(parsed.error.empty() || (parsed.error.rfind("script:", 0) == 0 && parsed.commands.empty()));
    FUZZ_CHECK(parsed.error.find('\n') == std::string::npos);
    return 0;
}
