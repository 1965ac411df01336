// The layout library as shipped text: whatever it holds, the level model loads it and generates
// a first, a normal and a special level without a crash, or reports it as damaged data.
#include "FuzzSupport.h"
#include "data/tables/RefDataMgr.h"
#include "frame/boot/DataFault.h"
#include "puzzle/level/LevelInfo.h"

#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzFreshStore();
    static const bool tables = [] {
        eng::Resources::SetRoot(QK_RESOURCES_DIR);
        RefDataMgr::Instance().InitBasic();
        return true;
    }();
    (void)tables;
    const std::filesystem::path& root = FuzzScratch();
    std::filesystem::create_directories(root / "Refjson");
    std::ofstream(root / "Refjson" / "BoxPileData.txt", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    eng::Resources::SetRoot(root);
    eng::Resources::ClearCache();
    DataFault::Clear();
    for (int level : {1, 7, 6}) {
        eng::PrefStore::Current().SetInt(LevelInfo::CUR_LEVEL_KEY, level);
        LevelInfo info;
        FUZZ_CHECK(info.levelData && info.levelData->LevelID == level);
        if (!info.layerTypeData) FUZZ_CHECK(DataFault::Any());
        info.NextLevel();
    }
    return 0;
}
