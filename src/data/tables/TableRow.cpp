/*
 * Resolves a field name to a column through an index built once per field list, then to the row's
 * cell.
 */
#include "data/tables/TableRow.h"

TableFields::TableFields(std::vector<std::string> names) : names_(std::move(names)) {
    for (std::size_t i = 0; i < names_.size(); ++i) columns_[names_[i]] = static_cast<int>(i);
}

int TableFields::ColumnOf(std::string_view name) const {
    auto it = columns_.find(name);
    return it == columns_.end() ? -1 : it->second;
}

const std::string* TableRow::Find(std::string_view field) const {
    if (!fields_) return nullptr;
    const int column = fields_->ColumnOf(field);
    if (column < 0) return nullptr;
    // The index is not checked, so a row must be built with a cell for each field, short rows
    // padded beforehand.
    return &cells_[static_cast<std::size_t>(column)];
}
