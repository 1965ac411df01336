/*
 * Reads named cells of the current row as typed values. LoadByLine puts the row in a static
 * pointer shared by all records, so one row loads at a time, and ClearData drops it afterwards.
 * Lenient readers fall back to zero or empty text; strict ones record a failure that keeps the
 * record out of the cache.
 */
#include "data/tables/RefBase.h"

void RefBase::LoadByLine(const TableRow& _value, int _line) {
    lineValue = &_value;
    line = _line;
    failure_.reset();
}

// The failure reason stays, since the loader asks for it after this call.
void RefBase::ClearData() { lineValue = nullptr; }

const std::string* RefBase::Cell(std::string_view key) {
    const std::string* cell = lineValue ? lineValue->Find(key) : nullptr;
    if (!cell) CellError(key, "");
    return cell;
}

void RefBase::CellError(std::string_view key, std::string_view cell) const {
    eng::Log::Error(fmt::format(fmt::runtime(tabletext::CELL_ERROR), TypeName(), line, key, cell));
}

void RefBase::Fail(std::string why) {
    // Keeps the first reason only; later columns are still read.
    if (!failure_) failure_ = fmt::format("{} line {}: {}", TypeName(), line, why);
}

std::int32_t RefBase::GetInt(std::string_view key) {
    const std::string* cell = Cell(key);
    if (!cell) return 0;
    // Text that does not parse gives 0 without a log line; only a missing column is logged, by
    // Cell.
    return tablecell::ParseInt(*cell).value_or(0);
}

float RefBase::GetFloat(std::string_view key) {
    const std::string* cell = Cell(key);
    if (!cell) return 0.f;
    return tablecell::ParseFloat(*cell).value_or(0.f);
}

bool RefBase::GetBool(std::string_view key) {
    const std::string* cell = Cell(key);
    if (!cell || cell->empty()) return false;
    if (auto value = tablecell::ParseBool(*cell)) return *value;
    CellError(key, *cell);
    return false;
}

std::string RefBase::GetString(std::string_view key) {
    const std::string* cell = Cell(key);
    return cell ? *cell : std::string();
}

double RefBase::GetStrictDouble(std::string_view key) {
    // A missing column arrives as empty text, so it fails the row as well.
    const std::string text = GetString(key);
    if (auto value = tablecell::ParseDouble(text)) return *value;
    Fail(fmt::format("\"{}\" in column {} is not a decimal number", text, key));
    return 0.0;
}
