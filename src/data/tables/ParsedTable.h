// A parsed table: rows by their key text, in the order of the text.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "data/tables/TableRow.h"

class ParsedTable {
public:
    using Entry = std::pair<std::string, TableRow>;

    // False (nothing added) when the key is already present.
    bool Add(std::string key, TableRow row);
    void Reserve(std::size_t rows) {
        rows_.reserve(rows);
        index_.reserve(rows);
    }
    const TableRow* Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }

    std::size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    auto begin() const { return rows_.begin(); }
    auto end() const { return rows_.end(); }
    const Entry& operator[](std::size_t i) const { return rows_[i]; }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::vector<Entry> rows_;
    std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> index_;
};
