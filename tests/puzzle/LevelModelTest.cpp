// Level model: layout generation, stored layouts, arrow count, pace rank and the win countdown.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <set>

#include "PuzzleFixture.h"
#include "data/save/LocalSave.h"
#include "data/tables/RefBox.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "puzzle/level/LevelMgr.h"
#include "puzzle/pile/BoxRowLayer.h"
#include "puzzle/play/GameMgr.h"

namespace {

// Looked up on each call because a new Init may replace the level info; keep no reference to it
// across Clear or Init.
LevelInfo& Info() { return *LevelMgr::Instance().levelInfo; }

// Counts the arrows again from the crates themselves, as a check on the stored LockCount that does
// not depend on it.
int CountArrows(const LevelData& d) {
    int n = 0;
    for (const auto& layer : d.boxStack)
        for (const auto& box : layer) n += RefBox::GetRefBox(box.BoxType)->Count;
    return n;
}

// Generates the layout of `level` from scratch on the current library.
const LevelData& Generate(int level) {
    // The level must be set before the refresh, which builds the layout for the current level. The
    // returned reference is to the model's own data, so read it before the next Generate, Clear or
    // Init.
    Info().SetCurLevel(level);
    Info().RefreshLevelData();
    return *Info().levelData;
}

// Tests that need their own library must call WriteLibrary before InitManagers, because the
// managers load and check it as they start.
class LevelModelTest : public PuzzleFixture {};

TEST_F(LevelModelTest, FirstStartGeneratesAndStoresLevelOne) {
    InitManagers();
    EXPECT_EQ(Info().CurLevel(), 1);
    ASSERT_TRUE(Info().levelData);
    EXPECT_TRUE(LocalSave::HasKey("ColorMapData1"));
    // A fresh level has lost no arrows, so the number left equals the layout's total.
    EXPECT_EQ(Info().TotalLockCount, Info().levelData->LockCount);
}

TEST_F(LevelModelTest, LevelOneUsesSlotsThreeToZeroBottomUp) {
    WriteLibrary(MakeLibrary(6, 3));
    InitManagers();
    // Repeated because the alternative within a slot is drawn at random, while the slot of each
    // layer must stay the same.
    for (int run = 0; run < 5; ++run) {
        const LevelData& d = Generate(1);
        ASSERT_EQ(d.boxStack.size(), 4u);
        // The crate count identifies the slot: layer 0, the lowest, has 4 crates and so comes from
        // slot 3, and layer 3 has 1 crate and comes from slot 0.
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(d.boxStack[i].size(), 4 - i) << "layer " << i;  // slot s has s+1 crates
    }
}

TEST_F(LevelModelTest, NormalLevelLayersUseSlotsFromSecondLastUp) {
    WriteLibrary(MakeLibrary(6, 2));
    InitManagers();
    const LevelData& d = Generate(4);
    std::vector<size_t> sizes;
    for (const auto& l : d.boxStack) sizes.push_back(l.size());
    // Slot s has s + 1 crates, so with six slots the order is 4, 4, 3, 2, 1, 0. The second-last
    // slot is used twice and the last one not at all.
    EXPECT_EQ(sizes, (std::vector<size_t>{5, 5, 4, 3, 2, 1}));
    for (float a : d.LayerAngleList) EXPECT_TRUE(a == 0 || a == 90 || a == 180 || a == 270) << a;
}

// The pools are warmed to this bound once; a pile over it would instantiate crates mid-game.
TEST_F(LevelModelTest, NoGeneratedPileHoldsMoreCratesThanTheWarmUpBound) {
    InitManagers();
    const auto bound = BoxRowLayer::LargestPile(*Info().layerTypeData);
    // The highest number of crates of each size seen in any single level, indexed by the BoxType
    // value like the bound.
    std::array<int, BoxRowLayer::SIZE_COUNT> most{};
    // Sixty levels include the special stages 6, 9 and so on up to 60. These are nineteen stages,
    // enough to go round the nine piles twice.
    for (int level = 1; level <= 60; ++level) {
        std::array<int, BoxRowLayer::SIZE_COUNT> n{};
        for (const auto& layer : Generate(level).boxStack)
            for (const auto& box : layer) ++n[static_cast<std::size_t>(box.BoxType)];
        for (std::size_t i = 0; i < n.size(); ++i) {
            EXPECT_LE(n[i], bound[i]) << "level " << level << " size " << i;
            most[i] = std::max(most[i], n[i]);
        }
    }
    // Not a blind overestimate either: what sixty levels reach stays near it.
    for (std::size_t i = 0; i < most.size(); ++i) EXPECT_GE(most[i] * 10, bound[i] * 7) << "size " << i;
}

TEST_F(LevelModelTest, SpecialStagesEveryThirdLevelFromSix) {
    WriteLibrary(MakeLibrary(6, 2));
    InitManagers();
    struct Case {
        int level;
        bool special;
        int pile;
    };
    // The pile follows from level / 3 - 2, taken round nine: level 9 gives 1, level 30 gives 8,
    // and level 33 gives 9, which wraps to 0.
    const Case cases[] = {{5, false, -1}, {6, true, 0}, {7, false, -1}, {8, false, -1},
                          {9, true, 1},   {30, true, 8}, {33, true, 0}};
    const auto& piles = Info().layerTypeData->SpecialBasketLayerTypeList;
    for (const Case& c : cases) {
        const LevelData& d = Generate(c.level);
        EXPECT_EQ(d.IsSpecialStage, c.special) << "level " << c.level;
        if (!c.special) continue;
        EXPECT_EQ(d.boxStack.size(), piles[static_cast<size_t>(c.pile)].size()) << "level " << c.level;
        // Special piles keep the turns they were authored with, so their layer angles are exactly
        // 0.
        for (float a : d.LayerAngleList) EXPECT_EQ(a, 0.f);
        // The top layer may use all nine colours, each layer further down one fewer.
        for (size_t k = 0; k < d.boxStack.size(); ++k)
            for (const auto& b : d.boxStack[k]) {
                EXPECT_GE(static_cast<int>(b.ProductType), 1);
                // In a special stage index 0 is the top layer, whereas in a normal level it is the
                // bottom one. So layer 0 may reach colour 9 and layer 3 only colour 6.
                EXPECT_LE(static_cast<int>(b.ProductType), 9 - static_cast<int>(k)) << "level " << c.level;
            }
    }
}

TEST_F(LevelModelTest, NormalLevelDropsTwoColoursAndNarrowsThemUpwards) {
    InitManagers();
    // Normal levels only: 6 and 9 are special stages, and level 1 has its own choice of slots.
    for (int level : {2, 3, 4, 5, 7, 8, 10, 11}) {
        const std::uint64_t seed = 100 + static_cast<std::uint64_t>(level);
        // A known seed lets the test repeat the generator's draws afterwards. This works only
        // while picking the dropped colours stays the first use of the random numbers in a
        // refresh.
        eng::Random::Seed(seed);
        const LevelData& d = Generate(level);
        // The generator's first two draws pick the dropped colours.
        eng::Random::Seed(seed);
        std::vector<int> pool{1, 2, 3, 4, 5, 6, 7, 8, 9};
        std::vector<int> dropped;
        for (int i = 0; i < 2; ++i) {
            // Must ask for the same ranges in the same order as the generator: first out of nine
            // colours, then out of the eight left. Drawing index 2 twice drops colour 3 and then
            // colour 4, which has moved into its place.
            auto at = pool.begin() + eng::Random::Range(0, static_cast<int>(pool.size()));
            dropped.push_back(*at);
            pool.erase(at);
        }
        std::set<int> all;
        for (size_t i = 0; i < d.boxStack.size(); ++i) {
            // Layer i draws from the first 7 - i of the remaining colours (at least the first).
            const size_t allowed = std::max<size_t>(1, 7 - std::min<size_t>(i, 7));
            for (const auto& b : d.boxStack[i]) {
                int c = static_cast<int>(b.ProductType);
                all.insert(c);
                // The limit applies to the place in the remaining pool and not to the colour's
                // number: with 3 and 4 dropped, colour 5 stands at place 2.
                auto pos = std::find(pool.begin(), pool.end(), c);
                ASSERT_NE(pos, pool.end()) << "level " << level << " uses dropped colour " << c;
                EXPECT_LT(static_cast<size_t>(pos - pool.begin()), allowed) << "level " << level << " layer " << i;
            }
        }
        EXPECT_LE(all.size(), 7u) << "level " << level;
        for (int c : dropped) EXPECT_EQ(all.count(c), 0u) << "level " << level;
    }
}

TEST_F(LevelModelTest, LockCountCountsRepeatedLayerTwice) {
    // One alternative per slot: the two lowest layers are the same records.
    WriteLibrary(MakeLibrary(5, 1));
    InitManagers();
    const LevelData& d = Generate(2);
    ASSERT_EQ(d.boxStack.size(), 5u);
    EXPECT_EQ(d.boxStack[0].size(), d.boxStack[1].size());
    for (size_t b = 0; b < d.boxStack[0].size(); ++b)
        EXPECT_EQ(d.boxStack[0][b].ProductType, d.boxStack[1][b].ProductType) << "shared records share colours";
    // LockCount adds up layers and not distinct records, so crates shared by the two lowest layers
    // count once for each layer.
    EXPECT_EQ(d.LockCount, CountArrows(d));
    EXPECT_EQ(Info().TotalLockCount, d.LockCount);
}

TEST_F(LevelModelTest, ReopeningReadsExactlyTheStoredLayout) {
    InitManagers();
    const LevelData& seven = Generate(7);
    // The text and the count are copied before Clear, because the reference to the level does not
    // have to survive it.
    std::string stored = LocalSave::GetString(LevelInfo::LevelKey(7));
    int lockCount = seven.LockCount;
    LevelMgr::Instance().Clear();
    LocalSave::SetInt("CUR_LEVEL", 7);
    LevelMgr::Instance().Init();  // a new session on level 7
    EXPECT_EQ(Info().CurLevel(), 7);
    // Comparing the whole text shows that the layout was read back and not drawn again, which
    // would give other colours or turns.
    EXPECT_EQ(ToJsonText(*Info().levelData), stored);
    EXPECT_EQ(Info().TotalLockCount, lockCount);
}

TEST_F(LevelModelTest, DamagedStoredLayoutIsRegeneratedWithOneError) {
    // Each text fails in a different way: broken JSON, a wrong type, a count that does not match
    // the layers, a value out of range, a wrong total or another level's number. A new check on
    // stored layouts should get its own entry here.
    const char* damaged[] = {
        "{not json",
        R"({"LevelID":3,"IsSpecialStage":false,"LayerAngleList":"x","boxStack":[],"LockCount":0})",
        // One turn for two layers.
        R"({"LevelID":3,"IsSpecialStage":false,"LayerAngleList":[0],"boxStack":[[{"BoxType":0,"ProductType":1}],[]],"LockCount":3})",
        // A crate without a colour.
        R"({"LevelID":3,"IsSpecialStage":false,"LayerAngleList":[0],"boxStack":[[{"BoxType":0,"ProductType":0}]],"LockCount":3})",
        R"({"LevelID":3,"IsSpecialStage":false,"LayerAngleList":[0],"boxStack":[[{"BoxType":7,"ProductType":1}]],"LockCount":3})",
        R"({"LevelID":3,"IsSpecialStage":false,"LayerAngleList":[1e60],"boxStack":[[{"BoxType":0,"ProductType":1}]],"LockCount":3})",
        // A total that is not its crates' arrows: the level would never end, or never be won.
        R"({"LevelID":3,"IsSpecialStage":false,"LayerAngleList":[0],"boxStack":[[{"BoxType":0,"ProductType":1}]],"LockCount":2147483647})",
        R"({"LevelID":3,"IsSpecialStage":false,"LayerAngleList":[0],"boxStack":[[{"BoxType":0,"ProductType":1}]],"LockCount":-8})",
        // Another level's layout, and no layout at all.
        R"({"LevelID":5,"IsSpecialStage":false,"LayerAngleList":[0],"boxStack":[[{"BoxType":0,"ProductType":1}]],"LockCount":3})",
        "[]",
        "{}",
    };
    for (const char* text : damaged) {
        // The save has to be in place before the managers start, since that is when the stored
        // layout is read.
        LocalSave::SetInt("CUR_LEVEL", 3);
        LocalSave::SetString("ColorMapData3", text);
        eng::LogCapture log;
        InitManagers();
        // Exactly one error: none would mean that the damage was accepted, and more would mean
        // that one damaged layout is reported repeatedly.
        EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 1) << text;
        ASSERT_TRUE(Info().levelData);
        EXPECT_EQ(Info().levelData->LevelID, 3);
        EXPECT_GT(Info().levelData->LockCount, 0) << text;
        // The new layout must also replace the damaged text, or the next start would meet the same
        // error again.
        EXPECT_EQ(LocalSave::GetString("ColorMapData3"), ToJsonText(*Info().levelData)) << text;
        // Both managers are cleared so that the next text meets a fresh start and not a level that
        // is already loaded.
        LevelMgr::Instance().Clear();
        GameMgr::Instance().Clear();
    }
}

TEST_F(LevelModelTest, MissingLibraryLeavesTheLevelEmptyAndUnstored) {
    std::filesystem::remove(root / "Refjson" / "BoxPileData.txt");
    // Without this a text loaded before the file was removed could still be served from the cache.
    eng::Resources::ClearCache();
    eng::LogCapture log;
    InitManagers();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Refjson/BoxPileData"));
    EXPECT_FALSE(Info().layerTypeData);
    EXPECT_TRUE(Info().levelData->boxStack.empty());
    // An empty level has a total of 0 arrows, so this also covers the case in which a share of the
    // total cannot be computed.
    EXPECT_EQ(Info().GetRate(), 0);
    EXPECT_FALSE(LocalSave::HasKey("ColorMapData1")) << "an empty level must not be kept for ever";
}

TEST_F(LevelModelTest, LibraryWithTooFewPilesPlaysSpecialStagesAsNormal) {
    // The third argument asks for four special piles instead of nine.
    WriteLibrary(MakeLibrary(6, 2, 4));
    eng::LogCapture log;
    InitManagers();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "special piles"));
    const LevelData& d = Generate(6);
    // Level 6 would take pile 0, which this library does have. Too few piles therefore turn
    // special stages off as a whole and not only for the missing ones.
    EXPECT_FALSE(d.IsSpecialStage);
    EXPECT_EQ(d.boxStack.size(), 6u);
}

TEST_F(LevelModelTest, EmptySlotCutsTheLibraryThere) {
    LayerTypeData lib = MakeLibrary(6, 2);
    lib.NormalBasketLayerTypeList[3].clear();
    WriteLibrary(lib);
    eng::LogCapture log;
    InitManagers();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "slot 3"));
    // Slots 0 to 2 remain; slots 4 and 5 are given up although they have layouts, because a pile
    // cannot skip a slot.
    EXPECT_EQ(Info().layerTypeData->NormalBasketLayerTypeList.size(), 3u);
    // With three slots the second-last is slot 1, so the layers come from slots 1, 1 and 0.
    EXPECT_EQ(Generate(2).boxStack.size(), 3u);
}

TEST_F(LevelModelTest, DeepLibraryStillColoursEveryCrate) {
    WriteLibrary(MakeLibrary(11, 1));
    InitManagers();
    const LevelData& d = Generate(2);
    ASSERT_EQ(d.boxStack.size(), 11u);
    // The topmost layer has index 10, where 7 - 10 would leave no colour to draw from; the lower
    // limit of one colour has to apply.
    for (const auto& b : d.boxStack.back()) EXPECT_GE(static_cast<int>(b.ProductType), 1);
}

TEST_F(LevelModelTest, RateInWholeFivePercentSteps) {
    InitManagers();
    struct Case {
        int lockCount, left, rate;
    };
    // With 29 of 40 arrows left, 11 / 40 = 27.5 percent is done, which reads 25 because steps
    // round down. An untouched level reads 0 and an emptied one 100.
    for (Case c : {Case{40, 29, 25}, Case{20, 7, 60}, Case{100, 100, 0}, Case{100, 0, 100}}) {
        Info().levelData->LockCount = c.lockCount;
        Info().TotalLockCount = c.left;
        EXPECT_EQ(Info().GetRate(), c.rate) << c.lockCount << "/" << c.left;
    }
}

TEST_F(LevelModelTest, RateRankStepsAsTheLevelEmpties) {
    InitManagers();
    Info().levelData->LockCount = 100;
    // Fills the count of arrows left from LockCount and puts the rank back to 1, so LockCount has
    // to be set first.
    Info().ResetProductCount();
    std::vector<std::pair<int, int>> changes;  // (arrows left, new rank)
    int rank = Info().rateRank;
    while (Info().TotalLockCount > 0) {
        Info().MinusProduct(1);
        // The new rank is stored in the same step that records it, so each change is listed once.
        if (Info().rateRank != rank) changes.emplace_back(Info().TotalLockCount, rank = Info().rateRank);
    }
    // Of 100 arrows, rank 2 begins when 50 are left and rank 3 when 20 are left; the boundary
    // value itself already belongs to the new rank.
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{50, 2}, {20, 3}}));
    EXPECT_FLOAT_EQ(Info().rateMul, 1.5f);

    // A skill that takes the level from 60 to 10 left moves the rank one step per arrow only.
    Info().ResetProductCount();
    Info().MinusProduct(40);
    EXPECT_EQ(Info().rateRank, 1);
    Info().ResetProductCount();
    // Set directly to reach 60 left without passing through MinusProduct, which is the call that
    // moves the rank.
    Info().TotalLockCount = 60;
    Info().SkillMinusCount(50);
    // SkillMinusCount lowers the count to 10 but leaves the rank alone. The next two single arrows
    // then raise it one step each, although 10 left is already within rank 3.
    EXPECT_EQ(Info().rateRank, 1);
    Info().MinusProduct(1);
    EXPECT_EQ(Info().rateRank, 2);
    Info().MinusProduct(1);
    EXPECT_EQ(Info().rateRank, 3);
}

TEST_F(LevelModelTest, WinWindowThreeSecondsAfterLastArrow) {
    InitManagers();
    int opened = 0;
    // The event is static and the handler refers to a local variable, so it must be removed before
    // the test ends.
    LevelInfo::onWinCountdownEnd.Add(this, 0, [&] { ++opened; });
    Info().levelData->LockCount = 2;
    Info().ResetProductCount();
    Info().MinusProduct(1);
    LevelMgr::Instance().Tick(5.f);
    EXPECT_EQ(opened, 0) << "no countdown before the last arrow";
    Info().MinusProduct(1);
    // 179 frames make about 2.98 seconds, and the two frames' worth of time after them reach about
    // 3.02. Stopping short of and then passing the three seconds keeps rounding in the sum from
    // deciding the test.
    for (int frame = 0; frame < 179; ++frame) LevelMgr::Instance().Tick(1.f / 60.f);
    EXPECT_EQ(opened, 0);
    LevelMgr::Instance().Tick(2.f / 60.f);
    EXPECT_EQ(opened, 1);
    LevelMgr::Instance().Tick(5.f);
    EXPECT_EQ(opened, 1);
    // An arrow counted after the window opened does not win the level a second time.
    Info().MinusProduct(1);
    // The count is allowed to go below zero, so the win must depend on having been given once and
    // not on the count alone.
    EXPECT_EQ(Info().TotalLockCount, -1);
    LevelMgr::Instance().Tick(5.f);
    EXPECT_EQ(opened, 1);
    // A new play can be won again.
    Info().ResetProductCount();
    // Both arrows go in one call, so the countdown must also start when the count reaches zero in
    // a single larger step.
    Info().MinusProduct(2);
    LevelMgr::Instance().Tick(3.f);
    EXPECT_EQ(opened, 2);
    LevelInfo::onWinCountdownEnd.Remove(this, 0);
}

TEST_F(LevelModelTest, NextLevelAdvancesStoresAndPreparesLayout) {
    InitManagers();
    Send::SendMsg(SendType::NextLevel, {});
    // The advance is saved at once, together with the layout of the new level, so a restart at
    // this point opens level 2 as prepared.
    EXPECT_EQ(LocalSave::GetInt("CUR_LEVEL", 1), 2);
    EXPECT_EQ(Info().levelData->LevelID, 2);
    EXPECT_TRUE(LevelMgr::Instance().canReset);
    EXPECT_TRUE(LocalSave::HasKey("ColorMapData2"));
}

// A second Init (a new model) listens once, and where the first one did: a handler added between the
// two still hears NextLevel after the model has advanced.
TEST_F(LevelModelTest, ASecondInitKeepsTheModelFirstOnItsMessages) {
    InitManagers();
    int seen = 0;
    // Only its address matters: it serves as the owner that identifies the handler when it is
    // removed.
    int probe = 0;
    // Registered after the first Init, so it comes behind the model's own handler. If the second
    // Init removed and added the model's handler again, this one would run first and see level 1.
    Send::RegisterMsg(SendType::NextLevel, BroadcastCallBack(&probe, 1, [&](const Payload&) { seen = Info().CurLevel(); }));
    LevelMgr::Instance().Init();
    Send::SendMsg(SendType::NextLevel, {});
    // A handler registered twice would have advanced to level 3.
    EXPECT_EQ(Info().CurLevel(), 2) << "advanced once, not twice";
    EXPECT_EQ(seen, 2) << "the model heard it before the later handler";
    // The handler is matched by owner and number, so no function is needed to remove it.
    Send::UnregisterMsg(SendType::NextLevel, BroadcastCallBack(&probe, 1, nullptr));
}

// Progress never overflows or goes back: stored values out of range play the nearest level and
// stay stored until a win raises them; a play of another level stores at most what its win earns.
TEST_F(LevelModelTest, LevelsStayInRangeAndProgressOnlyRises) {
    struct Case {
        int stored;
        int played;  // 0: the stored level
        int playing;
        int storedAfterWin;
    };
    // Values below the range play level 1, and a win stores 2. A stored value above MAX_LEVEL
    // plays MAX_LEVEL and is not lowered by the win, and at MAX_LEVEL itself a win has nothing
    // further to reach.
    const Case cases[] = {
        {std::numeric_limits<int>::min(), 0, 1, 2},
        {-5, 0, 1, 2},
        {std::numeric_limits<int>::max(), 0, LevelInfo::MAX_LEVEL, std::numeric_limits<int>::max()},
        {LevelInfo::MAX_LEVEL, 0, LevelInfo::MAX_LEVEL, LevelInfo::MAX_LEVEL},
        {9, 3, 3, 9},    // replaying an early level keeps the progress
        {9, 9, 9, 10},   // the stored level itself
        {4, 20, 20, 21}, // a win further on earns the level after it, not more
    };
    for (const Case& c : cases) {
        LocalSave::SetInt("CUR_LEVEL", c.stored);
        InitManagers();
        if (c.played) Info().PlayLevel(c.played);
        // Starts play after the optional choice of level; the next two checks show that this
        // leaves the saved progress as it was.
        Info().InitAll();
        EXPECT_EQ(Info().CurLevel(), c.playing) << c.stored << " " << c.played;
        EXPECT_EQ(LocalSave::GetInt("CUR_LEVEL", 1), c.stored) << "a start stores nothing";
        Send::SendMsg(SendType::NextLevel, {});
        // The win stores the larger of the old progress and the level after the one played: 3
        // played with 9 stored keeps 9, and 20 played with 4 stored gives 21.
        EXPECT_EQ(LocalSave::GetInt("CUR_LEVEL", 1), c.storedAfterWin) << c.stored << " " << c.played;
        EXPECT_LE(Info().CurLevel(), LevelInfo::MAX_LEVEL);
        EXPECT_EQ(Info().levelData->LevelID, Info().CurLevel());
        LevelMgr::Instance().Clear();
        GameMgr::Instance().Clear();
    }
}

TEST_F(LevelModelTest, BackgroundCyclesOneToFive) {
    InitManagers();
    // The background is (level - 1) % 5 + 1, so level 5 still has 5 and level 6 starts again at 1.
    for (auto [level, bg] : std::vector<std::pair<int, int>>{{1, 1}, {4, 4}, {5, 5}, {6, 1}, {10, 5}}) {
        Info().SetCurLevel(level);
        EXPECT_EQ(Info().GetBGName(), bg) << level;
    }
}

}  // namespace

namespace {

TEST_F(LevelModelTest, SpendingAndAdvancingTellTheOtherSides) {
    InitManagers();
    std::vector<std::string> heard;
    const std::pair<SendType, const char*> kinds[] = {{SendType::RefreshProductCount, "count"},
                                                      {SendType::RefreshEnemyEnter, "enemy"},
                                                      {SendType::CheckSkillUnlock, "skill"}};
    for (auto [type, name] : kinds) {
        // An own copy of the name goes into the handler, which outlives this pass of the loop.
        std::string label = name;
        // The message type doubles as the handler's number. A message without values is noted by
        // its name alone, otherwise its first value is added as true or false.
        Send::RegisterMsg(type, BroadcastCallBack(this, static_cast<std::uintptr_t>(type), [&heard, label](const Payload& p) {
                              heard.push_back(p.Empty() ? label : label + (p.GetBool(0) ? ":true" : ":false"));
                          }));
    }
    Info().ResetProductCount();
    const int full = Info().TotalLockCount;
    Info().MinusProduct(1);
    Send::SendMsg(SendType::SkillMinusCount, {MsgValue(4)});
    // One arrow from the direct call and four from the skill message, so both ways of spending
    // lower the same count.
    EXPECT_EQ(Info().TotalLockCount, full - 5);
    Send::SendMsg(SendType::NextLevel, {});
    // The order is part of the check, not only which messages were sent, so moving a send within
    // the model fails here.
    EXPECT_EQ(heard, (std::vector<std::string>{"count:false", "count:false", "enemy", "count:false", "skill"}));
    // Needed before the test returns, because the handlers write into the local list.
    for (auto [type, name] : kinds) Send::UnregisterMsg(type, BroadcastCallBack(this, static_cast<std::uintptr_t>(type), {}));
}

}  // namespace
