// Stored double texts: any accepted text re-encodes to one that reads back bit for bit.
#include "FuzzSupport.h"
#include "data/save/LocalSave.h"
#include "data/save/NumberText.h"

#include <cmath>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzFreshStore();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto parsed = ParseDouble(text);
    if (parsed) {
        const auto again = ParseDouble(FormatDouble(*parsed));
        FUZZ_CHECK(again);
        // Comparing bytes tells -0.0 from 0.0, which == would not. A NaN only has to stay a NaN,
        // whatever its payload bits.
        FUZZ_CHECK(std::isnan(*parsed) ? std::isnan(*again) : std::memcmp(&*parsed, &*again, sizeof(double)) == 0);
    }

    eng::PrefStore::Current().SetString("Gold", text);
    FuzzErrorCount errors;
    const double read = LocalSave::GetDouble("Gold", 42.0);
    FUZZ_CHECK(errors.Count() == (parsed ? 0 : 1));
    // Only the fallback is compared with ==, as an accepted text may hold a NaN, which never
    // equals itself.
    if (!parsed) FUZZ_CHECK(read == 42.0);
    return 0;
}
