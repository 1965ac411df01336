#include "app/BootWiring.h"

#include "data/lang/LanguageMgr.h"
#include "data/tables/RefDataMgr.h"
#include "frame/BootTable.h"

namespace app {

// Subsystems not built yet leave their slots empty; the boot skips them.
void WireBoot(BootTable& boot) {
    // The tables also hand the units suffixes to the number formatter once loaded.
    boot.loadTables = [] { return RefDataMgr::Instance().Init(); };
    boot[BootStep::LanguageMgr] = [] { LanguageMgr::Instance().Init(); };
    // ObjectPool is the frame's own step and is filled already.
}

}  // namespace app
