// Stored date-time texts: an accepted text re-encodes to one that reads back the same.
#include "FuzzSupport.h"
#include "data/save/DateTimeText.h"
#include "data/save/LocalSave.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzFreshStore();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto parsed = ParseDateTime(text);
    if (parsed) {
        const std::string formatted = FormatDateTime(*parsed);
        // Values are compared, not texts, so the input may be spelled differently from the
        // formatted form.
        FUZZ_CHECK(ParseDateTime(formatted) == parsed);
    }

    const DateTime fallback = MakeDateTime(2026, 1, 1);
    // Stored as a raw string, so malformed text reaches GetDateTime too. A rejected text must
    // count exactly one error and return the fallback.
    eng::PrefStore::Current().SetString("LastSignedTime", text);
    FuzzErrorCount errors;
    const DateTime read = LocalSave::GetDateTime("LastSignedTime", fallback);
    FUZZ_CHECK(errors.Count() == (parsed ? 0 : 1));
    FUZZ_CHECK(read == (parsed ? *parsed : fallback));
    return 0;
}
