// Parses table texts into rows of named cells and turns rows into typed records.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>

#include "data/assets/TextResource.h"
#include "data/tables/ParsedTable.h"
#include "data/tables/RefBase.h"
#include "data/tables/RefCache.h"
#include "data/tables/TableCell.h"
#include "data/tables/TableTexts.h"
#include "engine/core/Log.h"

// The table resource of a record type: its name without "Ref", in lower case ("RefBox" → "box").
template <class T>
std::string TableNameOf() {
    std::string name(T::TYPE_NAME.substr(3));
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return name;
}

class D2TableMgr {
public:
    D2TableMgr() = delete;

    // Empty for a missing resource; the loader has already said so.
    static ParsedTable LoadTable(const TextResource* tableText, int fieldLine, int contentLine);
    static ParsedTable LoadTableByText(std::string_view tableName, std::string_view tableText, int fieldLine,
                                       int contentLine);

    // Fills `_table` row by row; a row that fails is logged and skipped. Always true.
    template <class K, class T>
    static bool LoadByTable(RefCache<K, T>& _table, const ParsedTable& tableInfo) {
        const std::string tableName = TableNameOf<T>();
        int n = 3;
        for (const auto& entry : tableInfo) {
            std::string error;
            if (!LoadGenericLineBySelf(_table, entry.second, n, &error)) {
                eng::Log::Error(error);
                eng::Log::Error(fmt::format(fmt::runtime(tabletext::ROW_FAILED), tableName, n));
            }
            ++n;
        }
        eng::Log::Info(fmt::format(fmt::runtime(tabletext::TABLE_END), tableName, _table.size()));
        return true;
    }

    // One row into one record, stored under its key (replacing an earlier record of that key).
    // False, with the reason in `error`, when the record cannot be read.
    template <class K, class T>
    static bool LoadGenericLineBySelf(RefCache<K, T>& _table, const TableRow& _value, int _line,
                                      std::string* error = nullptr) {
        T record;
        const std::string* keyCell = _value.Find(record.GetFirstKeyName());
        K key{};
        bool keyOk = true;
        if constexpr (std::is_same_v<K, std::string>) {
            keyOk = keyCell != nullptr;
            if (keyCell) key = *keyCell;
        } else if constexpr (NamedEnum<K>) {
            if (auto value = keyCell ? tablecell::EnumByNameIgnoreCase<K>(*keyCell) : std::nullopt) key = *value;
            else keyOk = false;
        } else {
            static_assert(std::is_same_v<K, int>, "table keys are int, text or an enumeration");
            key = keyCell ? tablecell::ParseInt(*keyCell).value_or(0) : 0;
        }
        record.LoadByLine(_value, _line);
        record.ClearData();
        if (record.Failure()) {
            if (error) *error = *record.Failure();
            return false;
        }
        if (!keyOk) {
            if (error)
                *error = fmt::format("{} line {}: key column {} holds no key", T::TYPE_NAME, _line,
                                     record.GetFirstKeyName());
            return false;
        }
        _table.Put(key, std::move(record));
        return true;
    }
};
