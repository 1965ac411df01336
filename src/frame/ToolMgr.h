// Shared helpers: abbreviated number texts, random draws, list copies and the pointer-over-UI test.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "frame/Singleton.h"

class ToolMgr : public Singleton<ToolMgr> {
public:
    // The shipped units table, row k the suffix of 1000^(k+1); used until the loaded table is plugged in.
    static constexpr std::array<std::string_view, 11> DEFAULT_UNITS = {"K",  "M",  "B",  "T",  "Qa", "Qi",
                                                                       "Sx", "Sp", "Oc", "No", "Dc"};

    // 950 -> "950", 1500 -> "1.5S", 1234 -> "1.23S", 999999 -> "1000S" with S the first unit suffix.
    std::string ACNum(double num, bool getFloat = false, int unitCount = 3) const;
    // The suffix of the Units-th power of 1000; empty outside the table.
    std::string GetUnit(int Units) const;

    // [min, max) and [min, max] through the run's random generator.
    int Range(int min, int max) const;
    int RangeWithMax(int min, int max) const;

    // Inner lists are new lists; other elements (pointers included) are shared, not copied.
    template <class T>
    static std::vector<T> DeepCopyList(const std::vector<T>& list) {
        return list;  // vectors copy their vector elements the same way, all the way down
    }

    bool CheckClickOnUI() const;

    // Fixed-point text the way the game's number patterns show it: 15 significant digits, then
    // rounded half away from zero to `decimals` places; always the period, whatever the locale.
    static std::string FormatFixed(double value, int decimals);
};
