// The built-in player's choice of crate over plain numbers: which colours are still needed, and which
// free crate gives the soonest of them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"

namespace {

using app::AutoPlayer;
using app::CrateDemand;

// Builds a demand from {distance, colour} pairs for the field, plain colours for the queue and
// {colour, arrows} pairs for what is held. Held counts are stored at the colour's own index, so a
// colour must fit the held array.
CrateDemand Demand(std::vector<std::pair<float, int>> field, std::vector<int> queue,
                   std::vector<std::pair<int, int>> held = {}) {
    CrateDemand d;
    d.field = std::move(field);
    d.queue = std::move(queue);
    for (auto [colour, arrows] : held) d.held[static_cast<std::size_t>(colour)] = arrows;
    return d;
}

// The expected lists hold colours only. Take colours 2, 3, 2 at distances 1, 2, 3 with one arrow
// of colour 2 held: the arrow covers the nearest 2, which leaves {3, 2}.
TEST(AutoPlayerChoice, UncoveredDemandOrdersTheFieldThenTheQueue) {
    struct Case {
        const char* name;
        CrateDemand demand;
        int lookahead;
        std::vector<int> expected;
    };
    // The lookahead counts uncovered entries. With a lookahead of 1 and colour 1 covered, colour 2
    // must still come back; counting before covering would return nothing.
    const Case cases[] = {
        {"nothing in play", Demand({}, {}), 20, {}},
        {"nearest the wall first", Demand({{5.f, 2}, {1.f, 3}, {3.f, 2}}, {}), 20, {3, 2, 2}},
        {"equal distances keep their order", Demand({{2.f, 7}, {2.f, 6}}, {}), 20, {7, 6}},
        {"the queue after the field", Demand({{1.f, 4}}, {5, 4}), 20, {4, 5, 4}},
        {"held arrows cover the earliest of their colour", Demand({{1.f, 2}, {2.f, 3}, {3.f, 2}}, {}, {{2, 1}}), 20, {3, 2}},
        {"cover reaches into the queue", Demand({{1.f, 5}}, {5, 5, 1}, {{5, 2}}), 20, {5, 1}},
        {"lookahead caps the field", Demand({{1.f, 1}, {2.f, 2}, {3.f, 3}}, {4}), 2, {1, 2}},
        {"lookahead caps the queue", Demand({}, {1, 2, 3}), 2, {1, 2}},
        {"covered entries do not use up the lookahead", Demand({{1.f, 1}, {2.f, 2}}, {}, {{1, 1}}), 1, {2}},
        {"colours outside 1..9 are no demand", Demand({{1.f, 0}}, {10, 3, -1}), 20, {3}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AutoPlayer::UncoveredDemand(c.demand, c.lookahead), c.expected) << c.name;
    }
}

// The expected value is an index into freeColours, not a colour. For demand {3, 2} over {2, 3, 3}
// it is 1: colour 3 is wanted first and its first crate lies there, although a 2 lies at 0.
TEST(AutoPlayerChoice, ChooseCratePicksTheSoonestNeededColourOnThePile) {
    struct Case {
        const char* name;
        std::vector<int> demand;
        std::vector<int> freeColours;
        std::optional<std::size_t> expected;
    };
    const Case cases[] = {
        {"demand order beats pile order", {3, 2}, {2, 3, 3}, 1},
        {"first of several of a colour", {2}, {5, 2, 2}, 1},
        {"later demand when the first is not on the pile", {4, 5}, {1, 5}, 1},
        {"no crate of a needed colour", {4}, {1, 2}, std::nullopt},
        {"nothing needed", {}, {1, 2}, std::nullopt},
        {"no free crate", {1}, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AutoPlayer::ChooseCrate(c.demand, c.freeColours), c.expected) << c.name;
    }
}

}  // namespace
