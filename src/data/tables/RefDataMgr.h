// Decides which tables the game loads at start and runs that load.
#pragma once

#include <optional>
#include <string>

#include "data/tables/BaseRefDataMgr.h"
#include "engine/core/Routine.h"

#include <string>
#include <vector>
#include "frame/Singleton.h"

class RefDataMgr : public BaseRefDataMgr, public Singleton<RefDataMgr> {
public:
    // The boot routine: skill, box, floor, formation and units, one after another. The shop,
    // sign, task, world and language tables are never loaded.
    eng::Routine Init();
    // The same five tables at once, without a routine (tools and tests).
    void InitBasic();
    void LoadAllNow() { InitBasic(); }

    // The units table as the number formatter reads it, live (a reload is seen): its row count and
    // the suffix of the row with a key.
    static int UnitRows();
    static std::optional<std::string> UnitPart(int key);

    // What the five loaded tables lack for a level to be played, one line per table; empty when whole.
    static std::vector<std::string> CheckPlayable();

    // Empties every record map; only tests and tools start over.
    static void ClearAll();

private:
    // Reports what CheckPlayable finds as damaged data.
    static void ReportUnplayable();
};
