#include "data/tables/D2TableMgr.h"

#include <memory>
#include <vector>

namespace {

void LogF(std::string_view format, auto&&... args) {
    eng::Log::Error(fmt::format(fmt::runtime(format), args...));
}

}  // namespace

ParsedTable D2TableMgr::LoadTable(const TextResource* tableText, int fieldLine, int contentLine) {
    if (!tableText) return {};
    return LoadTableByText(tableText->name, tableText->text(), fieldLine, contentLine);
}

ParsedTable D2TableMgr::LoadTableByText(std::string_view tableName, std::string_view tableText, int fieldLine,
                                        int contentLine) {
    ParsedTable table;
    std::shared_ptr<const TableFields> fields;
    int i = 0;
    std::size_t start = 0;
    while (start <= tableText.size()) {
        std::size_t stop = tableText.find('\n', start);
        if (stop == std::string_view::npos) stop = tableText.size();
        const std::string_view piece = tableText.substr(start, stop - start);
        start = stop + 1;
        if (piece.empty()) continue;  // empty pieces are no lines at all
        ++i;
        if (tablecell::IsBlank(piece)) continue;  // blank lines count but say nothing

        if (i == fieldLine) {
            std::vector<std::string> names;
            for (std::string_view cell : tablecell::Split(piece, '\t')) names.emplace_back(tablecell::Trim(cell));
            if (names.empty()) {
                LogF(tabletext::FIELD_COUNT_ZERO, tableName);
                return table;
            }
            fields = std::make_shared<const TableFields>(std::move(names));
            continue;
        }
        if (i < contentLine) continue;
        if (!fields) {
            LogF(tabletext::FIELD_LINE_MISSING, fieldLine, tableName);
            return table;
        }

        const std::vector<std::string_view> cells = tablecell::Split(piece, '\t');
        if (cells.size() < 2 && cells.size() < fields->Count()) {
            LogF(tabletext::SINGLE_CELL_ROW, tableName, i);
            continue;
        }
        std::vector<std::string> values(fields->Count());
        for (std::size_t j = 0; j < values.size() && j < cells.size(); ++j) values[j] = tablecell::Trim(cells[j]);
        // The key is the first cell exactly as written; the first row with a key wins.
        if (!table.Add(std::string(cells[0]), TableRow(fields, std::move(values))))
            LogF(tabletext::DUPLICATE_KEY, tableName, cells[0], i);
    }
    return table;
}
