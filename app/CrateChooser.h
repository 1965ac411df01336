// Which free crate the built-in player taps: the one whose colour the enemies need soonest, or the
// one lying on it. The choice itself works on plain numbers read off the level, so it is tested
// without a scene; the page's hooks ask the same choice for a browser test's finger.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

class BoxView;

namespace app {

// What the choice of crate looks at, read off the level as plain numbers. Colours are 1..COLOR_COUNT.
struct CrateDemand {
    static constexpr int COLOR_COUNT = 9;
    // (distance from the wall, colour) of each enemy hit point no arrow is reserved for, any order.
    std::vector<std::pair<float, int>> field;
    // Colours of the enemies still to come, in their order.
    std::vector<int> queue;
    // Arrows the slots hold and have not aimed yet, by colour.
    std::array<int, COLOR_COUNT + 1> held{};
};

// A free crate as the player sees it: its colour, and the covered crates it lies on that only free
// crates still cover (their colour, and how many taps, this one included, uncover it).
struct FreeCrate {
    int colour = 0;
    std::vector<std::pair<int, int>> uncovers;  // (colour, taps)
};

class CrateChooser {
public:
    // Colours needed within the next few enemies count.
    static constexpr int LOOKAHEAD = 20;
    // A crate whose colour nobody asks for yet is taken only to dig out one of the next few needs.
    static constexpr std::size_t DIG_REACH = 8;
    // Empty open slots at which, with no crate near at hand, one for a need far off is taken.
    static constexpr int IDLE_SPARE_SLOTS = 2;

    // The free crate to tap now, or null: one the finger can reach that gives, or digs out, a need
    // within the lookahead (any need when the slots stand empty).
    static BoxView* ChooseBox(const std::vector<BoxView*>& free);
    // The colours the pile must still give, soonest first, at most `lookahead`: the field nearest the
    // wall first, then the queue; held arrows cover the earliest entries of their colour.
    static std::vector<int> UncoveredDemand(const CrateDemand& demand, int lookahead);
    // Index into `free` of the crate to tap: the one that gives, or digs out, the earliest colour of
    // `demand` (fewer taps to dig first); a crate whose own colour nobody needs only digs for a need
    // within `digReach`.
    static std::optional<std::size_t> ChooseCrate(const std::vector<int>& demand, const std::vector<FreeCrate>& free,
                                                  std::size_t digReach = DIG_REACH);
};

}  // namespace app
