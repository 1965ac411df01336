// The save store's file: any bytes as prefs.db open (or are moved aside) without a crash, and the
// store then reads, writes and lists like a fresh one.
#include "FuzzSupport.h"
#include "engine/storage/SqlitePrefStore.h"

#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (eng::Log::SetSilenced(true), true);
    (void)quiet;
    const std::filesystem::path& dir = FuzzScratch();
    std::ofstream(dir / "prefs.db", std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                            static_cast<std::streamsize>(size));
    eng::SqlitePrefStore store(dir);
    for (const auto& [key, value] : store.All()) (void)store.HasKey(key);
    (void)store.GetInt("CUR_LEVEL");
    store.SetInt("CUR_LEVEL", 3);
    FUZZ_CHECK(store.GetInt("CUR_LEVEL") == 3);
    store.Save();
    return 0;
}
