/*
 * Keeps the rows in a vector for their order and maps each key to its position there.
 */
#include "data/tables/ParsedTable.h"

bool ParsedTable::Add(std::string key, TableRow row) {
    // The key is copied here because it is moved into the row entry below.
    auto [it, added] = index_.try_emplace(key, rows_.size());
    if (!added) return false;
    rows_.emplace_back(std::move(key), std::move(row));
    return true;
}

const TableRow* ParsedTable::Find(std::string_view key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &rows_[it->second].second;
}
