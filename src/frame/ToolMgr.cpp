/*
 * Turns numbers into short display text and wraps random draws and the pointer-over-UI test. ACNum
 * scales a value down by thousands, has FormatFixed round it on decimal digits and appends the
 * suffix from GetUnit. Unit and pointer lookups go through FrameHooks at each call, so hooks
 * plugged in later take effect at once.
 */
#include "frame/ToolMgr.h"

#include <fmt/format.h>

#include <climits>
#include <cmath>
#include <cstdlib>

#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "frame/FrameHooks.h"

std::string ToolMgr::FormatFixed(double value, int decimals) {
    if (!std::isfinite(value)) return fmt::format("{}", value);
    // d.dddddddddddddde±x: the 15 significant digits the number patterns work from.
    const std::string sci = fmt::format("{:.14e}", std::fabs(value));
    std::string digits;
    for (char c : sci.substr(0, sci.find('e')))
        if (c != '.') digits.push_back(c);
    const int exponent = std::atoi(sci.c_str() + sci.find('e') + 1);
    int intDigits = exponent + 1;  // digits before the point, may be <= 0
    // Place the digits on a grid starting at the first integer position (or the point).
    if (intDigits <= 0) {
        // 0.05 has exponent -2, so two zeros go in front and the grid reads 005..., with one
        // integer digit.
        digits.insert(0, static_cast<size_t>(1 - intDigits), '0');
        intDigits = 1;
    }
    const int keep = intDigits + decimals;
    // Guarantees that the rounding digit at index keep exists, even past the 15 significant ones.
    if (static_cast<int>(digits.size()) < keep + 1) digits.append(static_cast<size_t>(keep + 1) - digits.size(), '0');
    bool roundUp = digits[static_cast<size_t>(keep)] >= '5';
    digits.resize(static_cast<size_t>(keep));
    for (int i = keep - 1; roundUp && i >= 0; --i) {
        char& d = digits[static_cast<size_t>(i)];
        if (d == '9') {
            d = '0';
        } else {
            ++d;
            roundUp = false;
        }
    }
    // A carry out of the top digit widens the number: 9.99 at one decimal becomes 00, then 100,
    // shown as 10.0.
    if (roundUp) {
        digits.insert(0, 1, '1');
        ++intDigits;
    }
    std::string text = digits.substr(0, static_cast<size_t>(intDigits));
    // Leading zeros of the grid go, but one integer digit stays ("#0").
    size_t firstNonZero = text.find_first_not_of('0');
    text = firstNonZero == std::string::npos ? "0" : text.substr(firstNonZero);
    if (decimals > 0) text += "." + digits.substr(static_cast<size_t>(intDigits));
    // A negative value that rounds to zero loses its sign: -0.04 at one decimal gives 0.0.
    if (value < 0 && digits.find_first_not_of('0') != std::string::npos) text.insert(0, 1, '-');
    return text;
}

std::string ToolMgr::ACNum(double num, bool getFloat, int unitCount) const {
    const double threshold = std::pow(10.0, unitCount);
    // Negative values always leave here unabbreviated; infinity must too, since dividing it would
    // never end the loop below.
    if (num < threshold || !std::isfinite(num)) return FormatFixed(num, getFloat ? 1 : 0);
    int units = 0;
    while (num >= threshold) {
        ++units;
        num /= 1000.0;
    }
    int decimals;
    if (num < 100)
        decimals = 2;
    else
        decimals = static_cast<int>((num - std::floor(num)) * 10.0) > 0 ? 1 : 0;
    std::string text = FormatFixed(num, decimals);
    // Only fractional text is trimmed; otherwise 100 would shrink to 1.
    if (decimals > 0) {
        while (text.size() >= 2 && text.back() == '0') text.pop_back();
        if (!text.empty() && (text.back() < '0' || text.back() > '9')) text.pop_back();
    }
    return text + GetUnit(units);
}

std::string ToolMgr::GetUnit(int Units) const {
    const FrameHooks& hooks = FrameHooks::Get();
    if (!hooks.unitRows || !hooks.unitPart) {
        if (Units <= 0 || Units >= static_cast<int>(DEFAULT_UNITS.size())) return {};
        return std::string(DEFAULT_UNITS[static_cast<std::size_t>(Units - 1)]);
    }
    if (Units <= 0 || Units >= hooks.unitRows()) return {};
    return hooks.unitPart(Units - 1).value_or(std::string{});
}

int ToolMgr::Range(int min, int max) const { return eng::Random::Range(min, max); }

int ToolMgr::RangeWithMax(int min, int max) const {
    // max + 1 would overflow here, so the draw is shifted down by one and its result back up.
    if (max == INT_MAX) return min >= max ? min : eng::Random::Range(min - 1, max) + 1;
    return eng::Random::Range(min, max + 1);
}

bool ToolMgr::CheckClickOnUI() const {
    const auto& overUi = FrameHooks::Get().pointerOverUi;
    return overUi && overUi(eng::Input::mousePosition());
}
