// Stored level layouts: a decoded layout writes back to a text that decodes to the same text.
#include "FuzzSupport.h"
#include "puzzle/level/LevelData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzFreshStore();
    std::string error;
    const auto layout = LevelDataFromText(FuzzText(data, size), &error);
    FUZZ_CHECK(layout || !error.empty());
    if (layout) {
        const std::string text = ToJsonText(*layout);
        const auto again = LevelDataFromText(text, &error);
        FUZZ_CHECK(again && ToJsonText(*again) == text);
    }
    return 0;
}
