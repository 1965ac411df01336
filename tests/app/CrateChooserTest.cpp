// The built-in player's choice of crate over plain numbers: which colours are still needed, and which
// free crate gives, or digs out, the soonest of them.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "app/CrateChooser.h"

namespace {

using app::CrateChooser;
using app::CrateDemand;

// Field entries are pairs of distance and colour, held entries pairs of colour and arrow count.
// The colour itself is the index into held, so when two pairs name one colour the later count
// replaces the earlier.
CrateDemand Demand(std::vector<std::pair<float, int>> field, std::vector<int> queue,
                   std::vector<std::pair<int, int>> held = {}) {
    CrateDemand d;
    d.field = std::move(field);
    d.queue = std::move(queue);
    for (auto [colour, arrows] : held) d.held[static_cast<std::size_t>(colour)] = arrows;
    return d;
}

// Runs each row through UncoveredDemand and compares the whole list, so order matters as much as
// content. With 2, 3, 2 on the field and one arrow held for 2, the arrow covers the nearer 2 and
// leaves 3, 2.
TEST(CrateChooser, UncoveredDemandOrdersTheFieldThenTheQueue) {
    struct Case {
        const char* name;
        CrateDemand demand;
        int lookahead;
        std::vector<int> expected;
    };
    // Equal distances must come out in input order, so 7 stays ahead of 6. Two arrows held for 5
    // cover the 5 on the field and the first 5 queued, leaving 5, 1. The lookahead counts
    // uncovered entries only: at 1, with colour 1 covered, the result is still 2.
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
        EXPECT_EQ(CrateChooser::UncoveredDemand(c.demand, c.lookahead), c.expected) << c.name;
    }
}

// Free crates of these colours, lying on nothing the player could dig out.
std::vector<app::FreeCrate> Plain(std::vector<int> colours) {
    std::vector<app::FreeCrate> out;
    // The empty second member is the list of what the crate digs out, so such a crate can be
    // chosen for its own colour only.
    for (int c : colours) out.push_back({c, {}});
    return out;
}

TEST(CrateChooser, ChooseCratePicksTheSoonestNeededColourOnThePile) {
    struct Case {
        const char* name;
        std::vector<int> demand;
        std::vector<app::FreeCrate> free;
        // An index into free, not a colour; nullopt means that no crate is worth a tap.
        std::optional<std::size_t> expected;
        std::size_t digReach = CrateChooser::DIG_REACH;
    };
    // The largest size_t, so no position in the demand lies beyond the reach.
    constexpr std::size_t ANY = std::numeric_limits<std::size_t>::max();
    // A dug entry is a colour and the taps needed to reach it. For demand 7, 3, 4, a crate with 7
    // two taps down loses to one with 7 a single tap down, though its own colour 3 is asked for
    // sooner than 4. In the far-off row 7 stands ninth, past the default reach, so the plain crate
    // of colour 2 wins.
    const Case cases[] = {
        {"demand order beats pile order", {3, 2}, Plain({2, 3, 3}), 1},
        {"first of several of a colour", {2}, Plain({5, 2, 2}), 1},
        {"later demand when the first is not on the pile", {4, 5}, Plain({1, 5}), 1},
        {"no crate of a needed colour", {4}, Plain({1, 2}), std::nullopt},
        {"nothing needed", {}, Plain({1, 2}), std::nullopt},
        {"no free crate", {1}, {}, std::nullopt},
        // The enemies at the wall want colour 7, which lies under a crate of a later colour.
        {"digs out the soonest colour", {7, 3, 4}, {{3, {}}, {4, {{7, 1}}}}, 1},
        {"fewer taps to dig first", {7, 3, 4}, {{3, {{7, 2}}}, {4, {{7, 1}}}}, 1},
        {"a crate of the colour itself beats digging for it", {7, 3}, {{3, {{7, 1}}}, {7, {}}}, 1},
        // A large crate of a colour asked for last lies on the colour the wall needs now.
        {"a crate nobody needs digs out the next need", {7, 3}, {{5, {{7, 1}}}, {3, {}}}, 0},
        {"but not for a need far off", {1, 2, 3, 4, 1, 2, 3, 4, 7}, {{5, {{7, 1}}}, {2, {}}}, 1},
        {"with no reach limit it digs for the far need", {1, 2, 3, 4, 1, 2, 3, 4, 7}, {{5, {{7, 1}}}, {6, {}}}, 0, ANY},
        {"a crate nobody needs that digs out nothing needed stays", {7}, {{5, {{9, 1}}}}, std::nullopt},
        {"of one colour, the one that digs out a need", {3, 5}, {{3, {}}, {3, {{5, 1}}}}, 1},
        {"a dug colour nobody needs does not count", {3, 4}, {{4, {{9, 1}}}, {3, {}}}, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CrateChooser::ChooseCrate(c.demand, c.free, c.digReach), c.expected) << c.name;
    }
}

}  // namespace
