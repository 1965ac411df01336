// Base of every table record: the row being loaded and the typed readers of its cells.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "data/tables/RefEnums.h"
#include "data/tables/TableRow.h"
#include "data/tables/TableValue.h"

class RefBase {
public:
    RefBase() = default;
    virtual ~RefBase() = default;
    RefBase(const RefBase&) = default;
    RefBase& operator=(const RefBase&) = default;
    RefBase(RefBase&&) = default;
    RefBase& operator=(RefBase&&) = default;

    // The key column's name; every record type names its own.
    virtual std::string_view GetFirstKeyName() const { return "refbase"; }
    // The record type's name as the messages print it ("RefBox").
    virtual std::string_view TypeName() const { return "RefBase"; }
    // Stores the row and its ordinal; record types call this first, then read their columns.
    virtual void LoadByLine(const TableRow& _value, int _line);
    void ClearData();

    // Why the row cannot be stored (a strict column did not read); none when it loaded.
    const std::optional<std::string>& Failure() const { return failure_; }

    int line = 0;
    // The row being loaded; the readers read from it. Main thread only.
    static inline const TableRow* lineValue = nullptr;

    template <class T>
    static std::optional<T> ParseValue(std::string_view text) {
        return ParseTableValue<T>(text);
    }

protected:
    std::int32_t GetInt(std::string_view key);
    float GetFloat(std::string_view key);
    bool GetBool(std::string_view key);
    std::string GetString(std::string_view key);

    // Lenient: letter case ignored; an empty cell or an unknown name gives the zero value.
    // A missing column fails the row.
    template <NamedEnum E>
    E GetEnum(std::string_view key) {
        const std::string* cell = Cell(key);
        if (!cell) {
            Fail(fmt::format("column {} is missing", key));
            return E{};
        }
        if (cell->empty()) return E{};
        if (auto value = tablecell::EnumByNameIgnoreCase<E>(*cell)) return *value;
        eng::Log::Error(
            fmt::format(fmt::runtime(tabletext::ENUM_NOT_MEMBER), key, EnumTypeName<E>::value, *cell));
        return E{};
    }

    // Strict: the exact member name; anything else fails the row.
    template <NamedEnum E>
    E GetStrictEnum(std::string_view key) {
        const std::string text = GetString(key);
        if (auto value = tablecell::EnumByExactName<E>(text)) return *value;
        Fail(fmt::format("\"{}\" in column {} is not a {} member", text, key, EnumTypeName<E>::value));
        return E{};
    }

    // Strict: a decimal number with a period; an empty or malformed cell fails the row.
    double GetStrictDouble(std::string_view key);

    // A cell of values separated by ";".
    template <class T>
    std::vector<T> GetList(std::string_view key) {
        const std::string* cell = Cell(key);
        if (!cell || cell->empty()) return {};
        std::vector<T> list;
        for (std::string_view piece : tablecell::Split(*cell, ';')) {
            if (auto value = ParseValue<T>(piece)) {
                list.push_back(std::move(*value));
            } else {
                CellError(key, *cell);
                list.push_back(T{});
            }
        }
        return list;
    }

    // Any text split at `separator`.
    template <class T>
    std::vector<T> GetList(std::string_view orgi, char separator) {
        if (orgi.empty()) {
            eng::Log::Error(fmt::format(fmt::runtime(tabletext::LIST_SOURCE_EMPTY), orgi));
            return {};
        }
        std::vector<T> list;
        for (std::string_view piece : tablecell::Split(orgi, separator)) {
            if (auto value = ParseValue<T>(piece)) {
                list.push_back(std::move(*value));
            } else {
                eng::Log::Error(fmt::format(fmt::runtime(tabletext::LIST_PIECE_FAILED), orgi));
                list.push_back(T{});
            }
        }
        return list;
    }

    // The cell of `key` in the current row; logs the column error and gives nullptr when
    // the table has no such column.
    const std::string* Cell(std::string_view key);
    void CellError(std::string_view key, std::string_view cell) const;
    void Fail(std::string why);

private:
    std::optional<std::string> failure_;
};
