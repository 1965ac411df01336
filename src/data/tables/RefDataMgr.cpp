/*
 * Loads five record maps one after another and then looks in them for damage that would keep a
 * level from being played. Init does this as a coroutine and InitBasic with plain calls, and both
 * end in ReportUnplayable, which hands each line from CheckPlayable to DataFault. The maps are
 * static members of the record classes, so there is one shared set, and CheckPlayable judges
 * whatever it holds at that moment.
 */
#include "data/tables/RefDataMgr.h"

#include "data/lang/RefLanguage.h"
#include "data/tables/RefBox.h"
#include "data/tables/RefFloor.h"
#include "data/tables/RefFormation.h"
#include "data/tables/RefShop.h"
#include "data/tables/RefSign.h"
#include "data/tables/RefSkill.h"
#include "data/tables/RefTask.h"
#include "data/tables/RefUnits.h"
#include "data/tables/RefWorld.h"
#include "frame/boot/DataFault.h"

#include <cmath>

#include <fmt/format.h>

int RefDataMgr::UnitRows() { return static_cast<int>(RefUnits::cacheMap.size()); }

// Gives a copy of the suffix, so the caller's text does not depend on the record staying in the
// map.
std::optional<std::string> RefDataMgr::UnitPart(int key) {
    const RefUnits* ref = RefUnits::GetRef(key);
    if (!ref) return std::nullopt;
    return ref->Part;
}

eng::Routine RefDataMgr::Init() {
    eng::Log::Info(tabletext::INIT_START);
    // Each load ends before the next starts, so the tables fill in this order.
    co_await Co_LoadGeneric(RefSkill::cacheMap);
    co_await Co_LoadGeneric(RefBox::cacheMap);
    co_await Co_LoadGeneric(RefFloor::cacheMap);
    co_await Co_LoadGeneric(RefFormation::cacheMap);
    co_await Co_LoadGeneric(RefUnits::cacheMap);
    // Must follow the last load: a map still waiting for its rows could be taken for a damaged
    // table.
    ReportUnplayable();
    eng::Log::Info(tabletext::INIT_END);
}

// Repeats the table list of Init, so a table added to one belongs in the other too.
void RefDataMgr::InitBasic() {
    LoadGeneric(RefSkill::cacheMap);
    LoadGeneric(RefBox::cacheMap);
    LoadGeneric(RefFloor::cacheMap);
    LoadGeneric(RefFormation::cacheMap);
    LoadGeneric(RefUnits::cacheMap);
    ReportUnplayable();
}

std::vector<std::string> RefDataMgr::CheckPlayable() {
    std::vector<std::string> out;
    auto damaged = [&out](std::string_view table, const std::string& what) {
        out.push_back(fmt::format("Table {} is damaged: {}; levels cannot be played", table, what));
    };
    // A missing table was named by the loader already; a table read to nothing is named here.
    auto empty = [&](std::string_view table, std::size_t rows) {
        // True for a missing table as well, so the row checks are skipped in both cases, but only
        // a table that was found adds a line.
        if (rows == 0 && LocalAssetMgr::FoundRefData(table)) damaged(table, "no rows could be read");
        return rows == 0;
    };
    // Numbers no design would use: a huge count or price is damage that would soft-lock a level or the city.
    auto outside = [](double v, double lo, double hi) { return !std::isfinite(v) || v < lo || v > hi; };
    // Stops at the first bad row, so a table with many bad rows still adds one line.
    auto firstBad = [&](std::string_view table, const auto& map, auto bad) {
        for (std::size_t i = 0; i < map.size(); ++i)
            if (bad(map.At(i))) {
                damaged(table, fmt::format("row {} holds a number out of range", map.KeyAt(i)));
                return;
            }
    };
    if (!empty("skill", RefSkill::cacheMap.size()))
        firstBad("skill", RefSkill::cacheMap,
                 [&](const RefSkill& r) { return outside(r.DefaultCount, 0, 1000) || outside(r.UnlockLevel, 0, 99999); });
    if (!empty("box", RefBox::cacheMap.size())) {
        std::string missing;
        for (BoxType type : {BoxType::Small, BoxType::Medium, BoxType::Large}) {
            const RefBox* row = RefBox::GetRefBox(type);
            if (!row || row->Count <= 0) missing += (missing.empty() ? "" : ", ") + std::string(*EnumName(type));
        }
        if (!missing.empty()) damaged("box", "no arrows for crate size " + missing);
        else firstBad("box", RefBox::cacheMap, [&](const RefBox& r) { return outside(r.Count, 1, 64) || outside(r.Length, 0, 16); });
    }
    // The bounds themselves pass: a cost of 0 or 1e12 is accepted. NaN compares false with both
    // bounds, so only the isfinite test catches it.
    if (!empty("floor", RefFloor::cacheMap.size()))
        firstBad("floor", RefFloor::cacheMap,
                 [&](const RefFloor& r) { return outside(r.UnlockCost, 0, 1e12) || outside(r.SecondIncome, 0, 1e9); });
    if (!empty("formation", RefFormation::cacheMap.size())) {
        std::string missing;
        // Without rows 3 and 9 the line reads "rows 3, 9 are missing".
        for (int i = 1; i <= RefFormation::ROW_COUNT; ++i)
            if (!RefFormation::GetRefFormation(i)) missing += (missing.empty() ? "" : ", ") + std::to_string(i);
        if (!missing.empty()) damaged("formation", "rows " + missing + " are missing");
        else
            firstBad("formation", RefFormation::cacheMap, [&](const RefFormation& r) {
                // The sum is reached only after the three ranges hold, so it is at most 100 + 10 +
                // 10 = 120. A row with no enemies counts as damage.
                return outside(r.NormalCount, 0, 100) || outside(r.BossCount, 0, 10) || outside(r.SiegeCount, 0, 10) ||
                       r.NormalCount + r.BossCount + r.SiegeCount == 0;
            });
    }
    // Only emptiness matters here; the call is made for the line it may add.
    empty("units", RefUnits::cacheMap.size());
    return out;
}

void RefDataMgr::ReportUnplayable() {
    for (const std::string& line : CheckPlayable()) DataFault::Report(line);
}

void RefDataMgr::ClearAll() {
    RefSkill::cacheMap.Clear();
    RefBox::cacheMap.Clear();
    RefFloor::cacheMap.Clear();
    RefFormation::cacheMap.Clear();
    RefUnits::cacheMap.Clear();
    RefShop::cacheMap.Clear();
    RefSign::cacheMap.Clear();
    RefTask::cacheMap.Clear();
    RefWorld::cacheMap.Clear();
    RefLanguage::cacheMap.Clear();
    pendings = 0;
}
