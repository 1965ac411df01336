// The shipped layout library: enough slots and piles, crates that never overlap, layers that rest on layers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/core/CoreComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "puzzle/PuzzleComponents.h"
#include "puzzle/authoring/GM.h"
#include "puzzle/authoring/LayoutAuthoring.h"
#include "puzzle/box/BoxView.h"
#include "puzzle/level/LevelData.h"

namespace {

// Pitch of one cell. A crate spans whole cells less one GAP, so a one-cell side measures 0.42 -
// 0.04 = 0.38 and a two-cell side 0.84 - 0.04 = 0.80.
constexpr float CELL = 0.42f;   // the authoring grid
constexpr float GAP = 0.04f;    // crates stand a little apart
// Height between neighbouring layers of a special pile, compared with the crates' recorded Pos.y.
constexpr float LAYER_STEP = 0.24f;

// An axis-aligned area on the ground plane; heights play no part in the tests built on it.
struct Rect {
    float minX, maxX, minZ, maxZ;
};

// A crate's footprint on the ground after its own and its layer's turn about the vertical axis.
Rect Footprint(const BoxData& box, float layerAngle) {
    // Small takes 1 by 1 cells, Medium 2 by 1 and Large 2 by 2, with the longer side along x
    // before any turn.
    float w = box.BoxType == BoxType::Small ? 1.f : 2.f;
    float d = box.BoxType == BoxType::Large ? 2.f : 1.f;
    w = w * CELL - GAP;
    d = d * CELL - GAP;
    // The crate's side lengths follow the sum of both turns, but its centre moves only with the
    // layer's turn, because Pos is already the place inside the unturned layer.
    float a = (box.RotationY + layerAngle) * 3.14159265f / 180.f;
    float x = box.Pos.x, z = box.Pos.z;
    // Turns the centre about the vertical axis through the layer's origin. At 90 degrees the point
    // (1, 0) goes to (0, -1), the same direction the authoring test below expects from a turned
    // root.
    float rx = x * std::cos(layerAngle * 3.14159265f / 180.f) + z * std::sin(layerAngle * 3.14159265f / 180.f);
    float rz = -x * std::sin(layerAngle * 3.14159265f / 180.f) + z * std::cos(layerAngle * 3.14159265f / 180.f);
    // An odd quarter turn gives a sine of 1 or -1 and swaps width and depth; a half turn gives 0
    // and leaves them. Rounding absorbs the float error of the angle. The result is an exact box
    // only for quarter turns.
    bool turned = std::lround(std::fabs(std::sin(a))) == 1;
    float hw = (turned ? d : w) / 2.f, hd = (turned ? w : d) / 2.f;
    return Rect{rx - hw, rx + hw, rz - hd, rz + hd};
}

bool Overlap(const Rect& a, const Rect& b) {
    // The slack makes crates that merely touch, or cross by less than 0.001 through rounding,
    // count as apart. Both axes must cross for an overlap.
    return a.minX < b.maxX - 1e-3f && b.minX < a.maxX - 1e-3f && a.minZ < b.maxZ - 1e-3f && b.minZ < a.maxZ - 1e-3f;
}

// Compares each pair once, at turn 0. That is enough, since turning a whole layer by quarter turns
// keeps its crates' places relative to each other.
void ExpectNoOverlap(const BoxLayer& layer, const std::string& where) {
    for (size_t i = 0; i < layer.size(); ++i)
        for (size_t j = i + 1; j < layer.size(); ++j)
            EXPECT_FALSE(Overlap(Footprint(layer[i], 0), Footprint(layer[j], 0))) << where << " crates " << i << "," << j;
}

// Every crate of `upper` has at least one crate of `lower` under it.
bool RestsOn(const BoxLayer& upper, float upperAngle, const BoxLayer& lower, float lowerAngle) {
    // One crate below that shares some ground is enough here, so a crate may still hang over an
    // edge; FullySupported and the outline test are the stricter checks. An empty upper layer
    // passes, and an empty lower layer fails any crate above it.
    for (const BoxData& u : upper) {
        Rect ru = Footprint(u, upperAngle);
        bool supported = false;
        for (const BoxData& l : lower) supported = supported || Overlap(ru, Footprint(l, lowerAngle));
        if (!supported) return false;
    }
    return true;
}

// Loads the library afresh for each test. Failures are recorded with EXPECT because ASSERT needs a
// function that returns void; after a failure the result is an empty library.
LayerTypeData Shipped() {
    auto text = eng::ReadFileText(std::filesystem::path(QK_RESOURCES_DIR) / "Refjson" / "BoxPileData.txt");
    EXPECT_TRUE(text) << "resources/Refjson/BoxPileData.txt is missing";
    std::string error;
    auto lib = LayerTypeDataFromText(text ? *text : "", &error);
    EXPECT_TRUE(lib) << error;
    return lib ? *lib : LayerTypeData{};
}

TEST(LayoutLibrary, HasEnoughSlotsAlternativesAndPiles) {
    LayerTypeData lib = Shipped();
    EXPECT_GE(lib.NormalBasketLayerTypeList.size(), 6u);
    for (const auto& slot : lib.NormalBasketLayerTypeList) EXPECT_GE(slot.size(), 3u);
    // Special stages go round nine piles: the level model test expects pile 8 at level 30 and pile
    // 0 again at level 33.
    EXPECT_EQ(lib.SpecialBasketLayerTypeList.size(), 9u);
    for (const auto& slot : lib.NormalBasketLayerTypeList)
        for (const auto& layer : slot)
            for (const auto& box : layer) {
                // The library holds shapes only. Colours are given to the crates when a level is
                // generated, so a colour in the shipped data would be a leftover.
                EXPECT_EQ(box.ProductType, ProductType::None);
                EXPECT_FALSE(box.refBox);
            }
}

TEST(LayoutLibrary, CratesOfALayerNeverOverlap) {
    LayerTypeData lib = Shipped();
    for (size_t s = 0; s < lib.NormalBasketLayerTypeList.size(); ++s)
        for (size_t a = 0; a < lib.NormalBasketLayerTypeList[s].size(); ++a)
            ExpectNoOverlap(lib.NormalBasketLayerTypeList[s][a], "slot " + std::to_string(s) + " alt " + std::to_string(a));
    for (size_t p = 0; p < lib.SpecialBasketLayerTypeList.size(); ++p)
        for (size_t k = 0; k < lib.SpecialBasketLayerTypeList[p].size(); ++k)
            ExpectNoOverlap(lib.SpecialBasketLayerTypeList[p][k], "pile " + std::to_string(p) + " layer " + std::to_string(k));
}

// Alternatives and turns can combine freely in a level, so each pairing of two alternatives is
// tried at all sixteen combinations of quarter turns.
TEST(LayoutLibrary, NormalLayersRestOnTheSlotBelowWhateverTheirTurn) {
    // Layer slots stack as s over s+1, and the second-last slot also over itself (the two lowest layers).
    LayerTypeData lib = Shipped();
    const auto& slots = lib.NormalBasketLayerTypeList;
    const size_t n = slots.size();
    auto check = [&](size_t upper, size_t lower) {
        for (const auto& u : slots[upper])
            for (const auto& l : slots[lower])
                for (float au : {0.f, 90.f, 180.f, 270.f})
                    for (float al : {0.f, 90.f, 180.f, 270.f})
                        EXPECT_TRUE(RestsOn(u, au, l, al)) << "slot " << upper << " on slot " << lower << " at " << au << "/" << al;
    };
    // Stops before the last two slots. With six slots this checks 0 on 1, 1 on 2, 2 on 3 and 3 on
    // 4; the next line adds 4 on 4. Slot 5 is left out because a normal level does not draw from
    // it.
    for (size_t s = 0; s + 2 < n; ++s) check(s, s + 1);
    check(n - 2, n - 2);
}

// Index 0 is the top of a special pile, so layer k must lie one LAYER_STEP above layer k + 1. Turn
// 0 is enough, as special stages are generated with layer angles of 0.
TEST(LayoutLibrary, SpecialPilesStackTopFirstAndRest) {
    LayerTypeData lib = Shipped();
    for (size_t p = 0; p < lib.SpecialBasketLayerTypeList.size(); ++p) {
        const auto& pile = lib.SpecialBasketLayerTypeList[p];
        ASSERT_FALSE(pile.empty());
        for (size_t k = 0; k + 1 < pile.size(); ++k) {
            ASSERT_FALSE(pile[k].empty());
            // The first crate of each layer stands for the height of its layer.
            EXPECT_NEAR(pile[k][0].Pos.y - pile[k + 1][0].Pos.y, LAYER_STEP, 1e-3f) << "pile " << p << " layer " << k;
            EXPECT_TRUE(RestsOn(pile[k], 0, pile[k + 1], 0)) << "pile " << p << " layer " << k;
        }
    }
}

// The cells a layer covers, gaps closed: its crates' footprints grown by half a gap each side.
Rect Grown(const Rect& r) { return Rect{r.minX - GAP / 2, r.maxX + GAP / 2, r.minZ - GAP / 2, r.maxZ + GAP / 2}; }

// The smallest box around the layer's grown crates. It starts inside out, so the first crate
// replaces all four limits; an empty layer would return that inside-out box, which is why the
// centring test rejects empty layers first.
Rect Outline(const BoxLayer& layer, float angle) {
    Rect o{1e9f, -1e9f, 1e9f, -1e9f};
    for (const BoxData& b : layer) {
        Rect r = Grown(Footprint(b, angle));
        o = Rect{std::min(o.minX, r.minX), std::max(o.maxX, r.maxX), std::min(o.minZ, r.minZ), std::max(o.maxZ, r.maxZ)};
    }
    return o;
}

float Area(const Rect& r) { return (r.maxX - r.minX) * (r.maxZ - r.minZ); }

// The slack lets an outline count as inside one of equal size, which the slot stacked on itself
// depends on.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.minX >= outer.minX - 1e-3f && inner.maxX <= outer.maxX + 1e-3f && inner.minZ >= outer.minZ - 1e-3f &&
           inner.maxZ <= outer.maxZ + 1e-3f;
}

// No part of `upper` hangs over the edge of `lower`: points spread over each crate all land on a crate below.
bool FullySupported(const BoxLayer& upper, const BoxLayer& lower) {
    // Samples a grid of 5 by 5 points over each crate, edges and corners included. On a 0.80 side
    // the points lie 0.20 apart, less than half a cell, so a missing cell below is hit by some
    // point.
    for (const BoxData& u : upper) {
        Rect r = Footprint(u, 0);
        for (int i = 0; i <= 4; ++i)
            for (int j = 0; j <= 4; ++j) {
                float x = r.minX + (r.maxX - r.minX) * static_cast<float>(i) / 4.f;
                float z = r.minZ + (r.maxZ - r.minZ) * static_cast<float>(j) / 4.f;
                bool on = false;
                for (const BoxData& l : lower) {
                    // Only the lower crates are grown, so a point above the narrow gap between two
                    // neighbours still counts as supported.
                    Rect g = Grown(Footprint(l, 0));
                    on = on || (x >= g.minX - 1e-3f && x <= g.maxX + 1e-3f && z >= g.minZ - 1e-3f && z <= g.maxZ + 1e-3f);
                }
                if (!on) return false;
            }
    }
    return true;
}

// A layer as the block of cells its crates cover, gaps closed, after a quarter turn of the layer.
std::vector<Rect> Cells(const BoxLayer& layer, float angle) {
    // Growing each crate by half a gap makes neighbours meet exactly: a small crate of 0.38
    // becomes one full cell of 0.42.
    std::vector<Rect> cells;
    for (const BoxData& b : layer) cells.push_back(Grown(Footprint(b, angle)));
    return cells;
}

TEST(LayoutLibrary, NormalLayersAreCentredGaplessAndNeverOverhangWhateverTheDraw) {
    LayerTypeData lib = Shipped();
    const auto& slots = lib.NormalBasketLayerTypeList;
    for (size_t s = 0; s < slots.size(); ++s)
        for (size_t a = 0; a < slots[s].size(); ++a) {
            const BoxLayer& layer = slots[s][a];
            ASSERT_FALSE(layer.empty()) << "slot " << s << " alt " << a;
            // Taken at turn 0 only; an outline centred on the axis stays centred after a turn
            // about that axis.
            Rect o = Outline(layer, 0);
            std::string where = "slot " + std::to_string(s) + " alt " + std::to_string(a);
            // On the pile's axis, so a quarter turn keeps the layer over the pile.
            EXPECT_NEAR(o.minX + o.maxX, 0.f, 1e-3f) << where;
            EXPECT_NEAR(o.minZ + o.maxZ, 0.f, 1e-3f) << where;
            // The crates' areas add up to the outline's area only if no cell is empty. Three small
            // crates in an L cover 3 x 0.1764 = 0.5292 of a 0.7056 outline and fail. The sum would
            // hide a hole behind an overlap, so this relies on CratesOfALayerNeverOverlap as well.
            float covered = 0.f;
            for (const Rect& c : Cells(layer, 0)) covered += Area(c);
            EXPECT_NEAR(covered, Area(o), 1e-3f) << where << " has holes";
        }
    // Alternatives differ in size, so every one must sit wholly on every one of the slot below at any turns.
    auto check = [&](size_t upper, size_t lower) {
        for (size_t ua = 0; ua < slots[upper].size(); ++ua)
            for (size_t la = 0; la < slots[lower].size(); ++la)
                for (float au : {0.f, 90.f, 180.f, 270.f})
                    for (float al : {0.f, 90.f, 180.f, 270.f}) {
                        Rect u = Outline(slots[upper][ua], au);
                        Rect l = Outline(slots[lower][la], al);
                        // Comparing outlines is enough because the loop above requires each layer
                        // to be a block without holes.
                        EXPECT_TRUE(Inside(u, l)) << "slot " << upper << " alt " << ua << " overhangs slot " << lower << " alt "
                                                  << la << " at " << au << "/" << al;
                    }
    };
    for (size_t s = 0; s + 2 < slots.size(); ++s) check(s, s + 1);
    // This is the strictest case: each alternative of the second-last slot must fit inside each
    // other one, both ways round and at any quarter turn. So within the slack they all need the
    // same square outline; a block of 4 by 3 cells would stick out once turned.
    check(slots.size() - 2, slots.size() - 2);
}

TEST(LayoutLibrary, NormalLevelsDifferInLength) {
    // Arrows are what a level lasts: the shortest and longest draws must be well apart.
    LayerTypeData lib = Shipped();
    const auto& slots = lib.NormalBasketLayerTypeList;
    // Arrows per crate by size, written out here instead of read from RefBox: 2 for Small, 4 for
    // Medium and 8 for Large.
    auto arrows = [](const BoxLayer& layer) {
        int n = 0;
        for (const BoxData& b : layer) n += b.BoxType == BoxType::Small ? 2 : b.BoxType == BoxType::Medium ? 4 : 8;
        return n;
    };
    int least = 0, most = 0;
    // The braces make a list of one element, the second-last slot, and not a list of that length.
    // The loop then adds slots 0 to n - 2, so with six slots the list is 4, 0, 1, 2, 3, 4, the two
    // lowest layers sharing a slot.
    std::vector<size_t> used{slots.size() - 2};
    for (size_t s = 0; s + 1 < slots.size(); ++s) used.push_back(s);
    for (size_t s : used) {
        // Starts above any real arrow count, so the first alternative sets it.
        int lo = 1 << 30, hi = 0;
        for (const BoxLayer& layer : slots[s]) {
            lo = std::min(lo, arrows(layer));
            hi = std::max(hi, arrows(layer));
        }
        // Sums the smallest and the largest alternative of each layer, which gives the limits
        // between which a normal level's total can fall.
        least += lo;
        most += hi;
    }
    EXPECT_GE(most - least, 60) << least << " to " << most << " arrows";
}

TEST(LayoutLibrary, SpecialPileLayersSitWhollyOnTheLayerBelow) {
    LayerTypeData lib = Shipped();
    for (size_t p = 0; p < lib.SpecialBasketLayerTypeList.size(); ++p) {
        const auto& pile = lib.SpecialBasketLayerTypeList[p];
        // Layers run from top to bottom, so the last one is the base.
        const Rect bottom = Outline(pile.back(), 0);
        for (size_t k = 0; k < pile.size(); ++k) {
            // Half a cell is allowed because layers of odd and even width cannot share a centre on
            // the grid: three cells on four sit 0.5 x 0.42 = 0.21 off.
            Rect o = Outline(pile[k], 0);
            // Every layer is centred over the pile's base, give or take half a cell.
            EXPECT_NEAR((o.minX + o.maxX) / 2, (bottom.minX + bottom.maxX) / 2, CELL / 2 + 1e-3f) << "pile " << p << " layer " << k;
            EXPECT_NEAR((o.minZ + o.maxZ) / 2, (bottom.minZ + bottom.maxZ) / 2, CELL / 2 + 1e-3f) << "pile " << p << " layer " << k;
            if (k + 1 < pile.size()) {
                // Pile layers are not required to be free of holes, so outlines would prove too
                // little here and each crate is sampled against the crates below.
                EXPECT_TRUE(FullySupported(pile[k], pile[k + 1])) << "pile " << p << " layer " << k << " overhangs";
            }
        }
    }
}

// Builds the tree that BuildLibrary reads: NormalLayer holds slots, which hold layouts, which hold
// crates; SpecialPile holds piles, which hold layers, which hold crates. The position in the tree
// becomes the indexes of the recorded lists.
TEST(LayoutAuthoring, RecordsWorldPlacementOfEveryCrate) {
    eng::Engine engine;
    eng::Resources::SetRoot(QK_RESOURCES_DIR);
    RegisterPuzzleComponents();
    eng::Scene& scene = engine.scene();
    eng::GameObject* root = scene.CreateGameObject("GMBoxPile");
    eng::GameObject* normal = scene.CreateGameObject("NormalLayer", &root->transform());
    eng::GameObject* special = scene.CreateGameObject("SpecialPile", &root->transform());
    eng::GameObject* pile = scene.CreateGameObject("Pile_0", &special->transform());
    eng::GameObject* top = scene.CreateGameObject("Layer_0", &pile->transform());
    eng::GameObject* topCrate = scene.CreateGameObject("Box", &top->transform());
    topCrate->AddComponent<BoxView>()->Type = BoxType::Medium;
    topCrate->transform().SetLocalPosition(eng::Vec3(0.f, 0.48f, 0.21f));
    // A negative turn, to check that it is recorded as its equal between 0 and 360: -90 becomes
    // 270.
    topCrate->transform().SetLocalEulerAngles(eng::Vec3(0.f, -90.f, 0.f));
    eng::GameObject* slot = scene.CreateGameObject("Slot_0", &normal->transform());
    eng::GameObject* layout = scene.CreateGameObject("Layout_0", &slot->transform());
    eng::GameObject* crate = scene.CreateGameObject("Box", &layout->transform());
    crate->AddComponent<BoxView>()->Type = BoxType::Large;
    crate->transform().SetLocalPosition(eng::Vec3(1.f, 0.f, 0.f));

    auto lib = GM::BuildLibrary(root->transform(), 1.f);
    ASSERT_TRUE(lib);
    // The checked at() turns a list that came out too short into a reported exception instead of a
    // read past its end.
    const BoxData& box = lib->NormalBasketLayerTypeList.at(0).at(0).at(0);
    EXPECT_EQ(box.BoxType, BoxType::Large);
    EXPECT_NEAR(box.Pos.x, 1.f, 1e-5f);
    EXPECT_EQ(box.ProductType, ProductType::None);
    EXPECT_FALSE(box.refBox);
    const BoxData& special0 = lib->SpecialBasketLayerTypeList.at(0).at(0).at(0);
    EXPECT_EQ(special0.BoxType, BoxType::Medium);
    EXPECT_NEAR(special0.Pos.y, 0.48f, 1e-5f);
    EXPECT_NEAR(special0.RotationY, 270.f, 1e-3f) << "turns read 0 to 360";

    // Turning the whole pile a quarter turn moves and turns what is recorded.
    root->transform().SetLocalEulerAngles(eng::Vec3(0.f, 90.f, 0.f));
    // The root's quarter turn takes the crate from (1, 0, 0) to (0, 0, -1), and the second
    // argument of 2 scales the recorded position to z = -2. The scale leaves the recorded angle at
    // 90.
    lib = GM::BuildLibrary(root->transform(), 2.f);
    const BoxData& turned = lib->NormalBasketLayerTypeList.at(0).at(0).at(0);
    EXPECT_NEAR(turned.Pos.z, -2.f, 1e-4f);
    EXPECT_NEAR(turned.RotationY, 90.f, 1e-3f);

    // A crate without its view cannot be recorded, and neither can a pile missing a group.
    eng::GameObject* stray = scene.CreateGameObject("Stray", &layout->transform());
    EXPECT_FALSE(GM::BuildLibrary(root->transform(), 1.f));
    // Takes the stray out of the tree again, so that the next failure can only come from the
    // renamed group.
    stray->transform().SetParent(nullptr, true);
    // The groups are found by name; the renamed object keeps its place and its children.
    special->SetName("Specials");
    EXPECT_FALSE(GM::BuildLibrary(root->transform(), 1.f));
}

}  // namespace

namespace {

TEST(LayoutAuthoring, ShippedLibraryIsWhatTheAuthoringPrefabGives) {
    namespace fs = std::filesystem;
    // Works on a copy of the prefab in a temporary directory, so the run writes there and the
    // shipped library stays untouched for the comparison.
    const TempDir root("authoring");
    fs::create_directories(root / "Prefab" / "Prop");
    fs::copy_file(fs::path(QK_RESOURCES_DIR) / "Prefab" / "Prop" / "GMBoxPile.prefab.json",
                  root / "Prefab" / "Prop" / "GMBoxPile.prefab.json");
    // The test does not create Refjson itself, so the run has to make the directory before it can
    // save.
    const fs::path out = root / "Refjson" / "BoxPileData.txt";
    // The run's callers register the types; the authoring prefab needs the engine's and the crate's.
    eng::RegisterCoreComponents();
    RegisterPuzzleComponents();
    {
        eng::LogCapture log;
        EXPECT_EQ(RunLayoutAuthoring(root.Path().string()), 0);
        EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "Player data saved to: " + out.string()));
    }
    // Resource root and cache are shared by the whole process. Both are put back here so that
    // nothing loaded under the temporary root outlives this run, and again at the end for the
    // tests that follow.
    eng::Resources::SetRoot(QK_RESOURCES_DIR);
    eng::Resources::ClearCache();
    auto written = eng::ReadFileText(out);
    auto shipped = eng::ReadFileText(fs::path(QK_RESOURCES_DIR) / "Refjson" / "BoxPileData.txt");
    ASSERT_TRUE(written);
    ASSERT_TRUE(shipped);
    // Compares through EXPECT_TRUE so that a mismatch prints this hint and not both complete
    // files.
    EXPECT_TRUE(*written == *shipped) << "run `ninja author_layouts` after changing the prefab";

    // Without the prefab nothing is written and the run says so.
    fs::remove(root / "Prefab" / "Prop" / "GMBoxPile.prefab.json");
    // Removes the first run's output; otherwise the check at the end could not tell whether the
    // failed run had written anything.
    fs::remove(out);
    {
        eng::LogCapture log;
        EXPECT_NE(RunLayoutAuthoring(root.Path().string()), 0);
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "GMBoxPile"));
    }
    EXPECT_FALSE(fs::exists(out));
    eng::Resources::SetRoot(QK_RESOURCES_DIR);
    eng::Resources::ClearCache();
}

}  // namespace
