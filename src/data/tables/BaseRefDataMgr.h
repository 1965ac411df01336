// Loads one table's records into its map, as a routine (the boot path) or at once.
#pragma once

#include <string>

#include <fmt/format.h>

#include "data/assets/LocalAssetMgr.h"
#include "data/tables/D2TableMgr.h"
#include "data/tables/RefCache.h"
#include "data/tables/TableTexts.h"
#include "data/tables/TableValue.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"

class BaseRefDataMgr {
public:
    // Table loads started and not yet finished.
    static inline int pendings = 0;

    template <class K, class T>
    static eng::Routine Co_LoadGeneric(RefCache<K, T>& _table) {
        ++pendings;
        RequestTable(_table);
        // The resource loader answers at once, so this normally ends without waiting a frame.
        while (pendings > 0) co_await eng::NextFrame{};
    }

    template <class K, class T>
    static void LoadGeneric(RefCache<K, T>& _table) {
        eng::Log::Info(fmt::format(fmt::runtime(tabletext::TABLE_START), TableNameOf<T>()));
        ++pendings;
        RequestTable(_table);
    }

    template <class T>
    static std::optional<T> ParseValue(std::string_view text) {
        return ParseTableValue<T>(text);
    }

private:
    template <class K, class T>
    static void RequestTable(RefCache<K, T>& _table) {
        LocalAssetMgr::Instance().Load_RefData(TableNameOf<T>(), [&_table](const TextResource* text) {
            // Released however the load ends (the table loader always reports success): a load
            // that escaped with an exception must not leave the boot routine waiting for ever.
            struct Release {
                ~Release() { --pendings; }
            } release;
            D2TableMgr::LoadByTable(_table, D2TableMgr::LoadTable(text, 2, 3));
        });
    }
};
