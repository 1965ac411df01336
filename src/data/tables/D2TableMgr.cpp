/*
 * Splits a tab-separated text into rows in one pass. The field line supplies the column names that
 * all rows share, so it must come before the content; lines from contentLine on become rows keyed
 * by their first cell. A bad row is logged and skipped, while a field line that is missing when
 * content begins ends the parse with an empty table.
 */
#include "data/tables/D2TableMgr.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The format is checked only at run time, so one that asks for more arguments than it is given
// throws here.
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
    table.Reserve(static_cast<std::size_t>(std::count(tableText.begin(), tableText.end(), '\n')));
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
        // A blank field line ends up here too, as the blank test skips it before its names are
        // read.
        if (!fields) {
            LogF(tabletext::FIELD_LINE_MISSING, fieldLine, tableName);
            return table;
        }

        const std::size_t firstTab = piece.find('\t');
        if (firstTab == std::string_view::npos && fields->Count() > 1) {
            LogF(tabletext::SINGLE_CELL_ROW, tableName, i);
            continue;
        }
        // Cell j goes to field j; cells past the last field are never looked at.
        std::vector<std::string> values(fields->Count());
        std::size_t cellStart = 0;
        // Short rows keep empty texts at the end: with four fields, "7\tSmall" fills two and
        // leaves two empty. The <= lets a trailing tab still yield its empty last cell.
        for (std::size_t j = 0; j < values.size() && cellStart <= piece.size(); ++j) {
            std::size_t cellEnd = piece.find('\t', cellStart);
            if (cellEnd == std::string_view::npos) cellEnd = piece.size();
            values[j] = tablecell::Trim(piece.substr(cellStart, cellEnd - cellStart));
            cellStart = cellEnd + 1;
        }
        // The key is the first cell exactly as written; the first row with a key wins.
        const std::string_view key = piece.substr(0, firstTab);
        if (!table.Add(std::string(key), TableRow(fields, std::move(values))))
            LogF(tabletext::DUPLICATE_KEY, tableName, key, i);
    }
    return table;
}
