// One data row of a parsed table: its cells by field name, sharing the table's field list.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The field line of a table; a repeated name resolves to its last column.
class TableFields {
public:
    explicit TableFields(std::vector<std::string> names);
    const std::vector<std::string>& Names() const { return names_; }
    std::size_t Count() const { return names_.size(); }
    // Column of a field, -1 when the table has no such field.
    int ColumnOf(std::string_view name) const;

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::vector<std::string> names_;
    std::unordered_map<std::string, int, Hash, std::equal_to<>> columns_;
};

class TableRow {
public:
    TableRow() = default;
    TableRow(std::shared_ptr<const TableFields> fields, std::vector<std::string> cells)
        : fields_(std::move(fields)), cells_(std::move(cells)) {}

    // The trimmed cell of a field (the empty text beyond a short row's last cell);
    // nullptr when the table has no such field.
    const std::string* Find(std::string_view field) const;
    bool Has(std::string_view field) const { return Find(field) != nullptr; }
    std::size_t FieldCount() const { return fields_ ? fields_->Count() : 0; }

private:
    std::shared_ptr<const TableFields> fields_;
    std::vector<std::string> cells_;  // one per field
};
