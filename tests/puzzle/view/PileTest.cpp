// The pile in a live scene: which crates are free through real trigger contacts, the show-in, the
// layer order of special piles, the peel order and its shuffle, and restarts.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "ViewFixture.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/Audio.h"
#include "engine/audio/null/NullAudioDriver.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "frame/bus/Send.h"
#include "frame/sound/Sounds.h"
#include "puzzle/box/BoxView.h"
#include "puzzle/level/LevelMgr.h"
#include "puzzle/pile/BoxRowLayer.h"
#include "puzzle/play/GameMgr.h"
#include "puzzle/view/GameView.h"
#include "puzzle/view/GameViewMgr.h"

namespace {

using PileTest = ViewFixture;

constexpr auto S = BoxType::Small;
constexpr auto M = BoxType::Medium;
constexpr auto L = BoxType::Large;
constexpr auto C1 = ProductType::Soldier_1;
constexpr auto C2 = ProductType::Soldier_2;
constexpr auto C3 = ProductType::Soldier_3;
constexpr auto C4 = ProductType::Soldier_4;

bool Contains(const std::vector<BoxView*>& list, const BoxView* b) {
    return std::find(list.begin(), list.end(), b) != list.end();
}

// Rising edges of the colour model's scale: each is one pop.
struct PopCounter {
    const BoxView* box;
    bool up = false;
    int pops = 0;
    void Sample() {
        const float s = box->colorRoot->localScale().x;
        if (s > 1.05f && !up) ++pops;
        up = s > 1.05f;
    }
};

// A medium crate under two small ones, and a small crate with nothing on it.
LevelData TwoOverOne() {
    return ViewFixture::Layout(2, {{ViewFixture::Crate(M, 0.f, -0.21f, C1), ViewFixture::Crate(S, 0.63f, -0.21f, C2)},
                                   {ViewFixture::Crate(S, -0.21f, -0.21f, C3), ViewFixture::Crate(S, 0.21f, -0.21f, C3)}});
}

TEST_F(PileTest, ACrateUnderTwoIsFreedOnlyWhenBothHaveLeftAndPopsOnce) {
    StoreLayout(TwoOverOne());
    Boot();
    StartAndWaitReady(2);
    auto bottom = Layer(0);  // Small first, then Medium
    auto top = Layer(1);
    ASSERT_EQ(bottom.size(), 2u);
    ASSERT_EQ(top.size(), 2u);
    BoxView* lone = bottom[0];
    BoxView* under = bottom[1];
    ASSERT_EQ(under->Type, M);
    EXPECT_EQ(under->upBasketList.size(), 2u);
    EXPECT_TRUE(Contains(under->upBasketList, top[0]) && Contains(under->upBasketList, top[1]));
    EXPECT_TRUE(lone->upBasketList.empty());
    for (BoxView* t : top) EXPECT_TRUE(t->upBasketList.empty()) << "the top layer is never blocked";

    // The show-in lifts every crate off the one below; those contacts ending must free nothing.
    Send::SendMsg(SendType::ShowLevelInit, {});
    int frames = 0;
    while (!GameViewMgr::Instance().CheckCanCtrl() && frames++ < 600) {
        Step(1);
        ASSERT_EQ(under->upBasketList.size(), 2u) << "frame " << frames;
        ASSERT_FALSE(under->IsEnable) << "frame " << frames;
    }
    ASSERT_TRUE(GameViewMgr::Instance().CheckCanCtrl());
    EXPECT_TRUE(lone->IsEnable);
    EXPECT_TRUE(top[0]->IsEnable && top[1]->IsEnable);
    EXPECT_FALSE(under->IsEnable);

    under->OnClick();  // blocked: nothing happens
    EXPECT_FALSE(under->isUsed);
    EXPECT_EQ(GameMgr::Instance().GetCanUseArea(), 0);

    PopCounter pop{under};
    top[0]->OnClick();
    for (int i = 0; i < 40; ++i, pop.Sample()) Step(1);
    EXPECT_FALSE(under->IsEnable) << "one crate still rests on it";
    EXPECT_EQ(under->upBasketList.size(), 1u);
    EXPECT_EQ(pop.pops, 0);

    top[1]->OnClick();
    for (int i = 0; i < 60; ++i, pop.Sample()) Step(1);
    EXPECT_TRUE(under->IsEnable);
    EXPECT_TRUE(under->upBasketList.empty());
    EXPECT_EQ(pop.pops, 1);
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
}

// A contact that ended unseen while the show-in lifted the crates (the drop back was never met)
// leaves a crate below recorded under one that has gone; the landing in a slot still frees it.
TEST_F(PileTest, ACrateLandingInItsSlotFreesWhatStillListsItAsOnTop) {
    StoreLayout(TwoOverOne());
    Boot();
    StartAndWaitReady(2);
    Send::SendMsg(SendType::ShowLevelInit, {});
    ASSERT_TRUE(StepUntil([] { return GameViewMgr::Instance().CheckCanCtrl(); }, 600));
    BoxView* lone = Layer(0)[0];
    BoxView* top = Layer(1)[0];
    ASSERT_TRUE(lone->IsEnable);
    lone->upBasketList.push_back(top);
    lone->EnableBasket(false);

    top->OnClick();
    ASSERT_TRUE(top->isUsed);
    ASSERT_TRUE(StepUntil([lone] { return lone->IsEnable; }, 120));
    EXPECT_TRUE(lone->upBasketList.empty());
    EXPECT_FALSE(Layer(0)[1]->IsEnable) << "the other top crate still lies on the medium one";
}

struct StackCase {
    const char* name;
    bool special;
    // Heights expected for the crates of layer 0 and layer 1 of the built pile.
    float bottomY, topY;
    // Colour of the crates the built bottom layer must hold.
    ProductType bottomColour;
};

TEST_F(PileTest, SpecialPilesAreBuiltFromTheirLastLayerWithStoredHeights) {
    const StackCase cases[] = {
        {"special", true, 0.f, 0.24f, C2},
        // A normal level takes the stored order and puts layer j at j x 0.24, whatever Pos.y says.
        {"normal", false, 0.f, 0.24f, C1},
    };
    for (const StackCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Stored top first, as the library keeps special piles; the heights match that reading.
        const float y0 = c.special ? 0.24f : 0.9f, y1 = c.special ? 0.f : 0.7f;
        LevelData d = Layout(c.special ? 6 : 2,
                             {{Crate(S, 0.f, 0.f, C1, y0)}, {Crate(S, 0.f, 0.f, C2, y1), Crate(S, 0.42f, 0.f, C2, y1)}},
                             c.special);
        StoreLayout(d);
        Boot();
        StartAndWaitReady(d.LevelID);
        ASSERT_EQ(View().boxPile.layerList.size(), 2u);
        auto bottom = Layer(0);
        auto top = Layer(1);
        ASSERT_EQ(bottom.size(), c.special ? 2u : 1u);
        for (BoxView* b : bottom) {
            EXPECT_EQ(b->data().ProductType, c.bottomColour);
            EXPECT_NEAR(b->transform().localPosition().y, c.bottomY, 1e-5f);
        }
        for (BoxView* b : top) EXPECT_NEAR(b->transform().localPosition().y, c.topY, 1e-5f);
        // Either way the upper crate rests on the one below it at (0, 0).
        EXPECT_TRUE(Contains(bottom[0]->upBasketList, top[0]));
    }
}

TEST_F(PileTest, TwoLayersPeelTopFirstAndTheDemandCountsEveryArrow) {
    // Every bottom crate lies under some top crate.
    StoreLayout(Layout(2, {{Crate(S, -0.21f, -0.21f, C1), Crate(S, 0.21f, -0.21f, C1), Crate(M, 0.f, 0.21f, C2)},
                           {Crate(M, 0.f, -0.21f, C3), Crate(S, -0.21f, 0.21f, C4)}}));
    Boot();
    StartAndWaitReady(2);
    const auto& stages = View().peelStages;
    ASSERT_EQ(stages.size(), 2u);
    auto asSet = [](const std::vector<BoxView*>& v) { return std::set<BoxView*>(v.begin(), v.end()); };
    EXPECT_EQ(asSet(stages[0]), asSet(Layer(1)));
    EXPECT_EQ(asSet(stages[1]), asSet(Layer(0)));
    // The peel gives back every collider it switched off.
    for (BoxView* b : View().boxPile.AllBoxes()) EXPECT_TRUE(b->boxCol()->enabled());

    const auto& demand = LevelMgr::Instance().levelInfo->levelData->productTypeList;
    std::map<ProductType, int> counts;
    for (ProductType c : demand) ++counts[c];
    EXPECT_EQ(counts, (std::map<ProductType, int>{{C1, 4}, {C2, 4}, {C3, 4}, {C4, 2}}));
    EXPECT_EQ(View().enemyView->useColorList, demand);
    EXPECT_EQ(LevelMgr::Instance().levelInfo->TotalLockCount, 14);
}

TEST_F(PileTest, AStuckPileLogsAndGoesOnWithWhatWasPeeled) {
    StoreLayout(TwoOverOne());
    Boot();
    GameViewMgr::Instance().StartLevel(2);
    View().showWhenReady = false;
    // The peel waits a frame for the contacts; a blocker that never leaves makes the pile stuck.
    BoxView* under = Layer(0)[1];
    BoxView* top = Layer(1)[0];
    top->upBasketList.push_back(under);
    ASSERT_TRUE(StepUntil([this] { return View().DemandReady(); }, 120));
    EXPECT_TRUE(log.Contains("死局"));
    // Only the lone small crate and the other top crate could be peeled: 2 + 2 arrows.
    EXPECT_EQ(LevelMgr::Instance().levelInfo->levelData->productTypeList.size(), 4u);
}

TEST(DemandShuffle, KeepsEveryEntryAndMovesLaterOnesByOneToSix) {
    for (std::uint64_t seed : {1u, 2u, 3u, 99u, 12345u}) {
        eng::Random::Seed(seed);
        for (int n : {0, 1, 2, 7, 40, 200}) {
            std::vector<ProductType> list;
            for (int i = 0; i < n; ++i) list.push_back(static_cast<ProductType>(i));
            GameView::ShuffleDemand(list);
            std::vector<int> where(static_cast<std::size_t>(n), -1);
            for (int p = 0; p < n; ++p) where[static_cast<std::size_t>(static_cast<int>(list[static_cast<std::size_t>(p)]))] = p;
            for (int orig = 0; orig < n; ++orig) {
                const int now = where[static_cast<std::size_t>(orig)];
                ASSERT_GE(now, 0) << "an entry was lost";
                if (now > orig) {
                    EXPECT_LE(now - orig, GameView::DisorderRange) << "seed " << seed << " n " << n;
                }
                if (orig > 0) {
                    EXPECT_NE(now, orig) << "every entry but the first is swapped at least once";
                }
            }
        }
    }
}

// The crates as placed: size, colour and local place, layer by layer.
std::vector<std::tuple<int, BoxType, ProductType, float, float, float>> Snapshot(GameView& view) {
    std::vector<std::tuple<int, BoxType, ProductType, float, float, float>> out;
    for (std::size_t j = 0; j < view.boxPile.layerList.size(); ++j) {
        for (BoxView* b : view.boxPile.layerList[j]->Boxes()) {
            const auto p = b->transform().localPosition();
            out.emplace_back(static_cast<int>(j), b->Type, b->data().ProductType, p.x, p.y, p.z);
        }
    }
    return out;
}

TEST_F(PileTest, RestartKeepsLayoutAndDemandAndTheNextLevelComputesAnew) {
    Boot();
    StartAndWaitReady(1);
    const auto layout = Snapshot(View());
    const auto demand = LevelMgr::Instance().levelInfo->levelData->productTypeList;
    ASSERT_FALSE(layout.empty());
    ASSERT_EQ(static_cast<int>(demand.size()), LevelMgr::Instance().levelInfo->levelData->LockCount);

    Send::SendMsg(SendType::RestartLevel, {});
    ASSERT_TRUE(StepUntil([this] { return View().DemandReady(); }, 120));
    EXPECT_EQ(Snapshot(View()), layout);
    EXPECT_EQ(LevelMgr::Instance().levelInfo->levelData->productTypeList, demand);
    EXPECT_EQ(View().enemyView->useColorList, demand) << "the queue starts afresh, not appended";

    Send::SendMsg(SendType::NextLevel, {});
    Send::SendMsg(SendType::SetNewLevel, {});
    ASSERT_TRUE(StepUntil([this] { return View().DemandReady(); }, 120));
    const LevelData& next = *LevelMgr::Instance().levelInfo->levelData;
    EXPECT_EQ(next.LevelID, 2);
    EXPECT_FALSE(LevelMgr::Instance().canReset);
    EXPECT_EQ(static_cast<int>(next.productTypeList.size()), next.LockCount);
    EXPECT_EQ(View().enemyView->useColorList, next.productTypeList);
}

}  // namespace

namespace {

TEST_F(PileTest, ThePileOpensATenthOfASecondAfterTheFirstFlaggedCrateNotTheLast) {
    StoreLayout(Layout(2, {{Crate(S, -0.42f, 0.f, C1), Crate(L, 0.42f, 0.f, C2)}}));
    Boot();
    StartAndWaitReady(2);
    BoxRowLayer& top = *View().boxPile.layerList.back();
    ASSERT_FALSE(View().boxPile.createOver);
    top.CheckEnableBasket();  // the Small list's last crate has come in
    Step(3);
    top.CheckEnableBasket();  // the Large one, 0.05 s later
    Step(2);
    EXPECT_FALSE(View().boxPile.createOver);
    Step(2);  // 0.117 s after the first call; a wait from the second would end at 0.15 s
    EXPECT_TRUE(View().boxPile.createOver) << "0.1 s after the first call, whatever came after it";
}

}  // namespace

namespace {

TEST_F(PileTest, ACratesModelFollowsItsSizeNotTheStoredTableRow) {
    BoxData small = Crate(S, -0.42f, 0.f, C1);
    small.refBox = RefBoxRecord{3, static_cast<int>(L), 8, 2};  // a stale copy naming another size
    BoxData large = Crate(L, 0.42f, 0.f, C2);
    large.refBox = RefBoxRecord{1, static_cast<int>(S), 2, 1};
    StoreLayout(Layout(2, {{small, large}}));
    Boot();
    StartAndWaitReady(2);
    std::map<BoxType, int> models;
    for (BoxView* b : Layer(0)) {
        EXPECT_EQ(b->Type, b->data().BoxType) << b->gameObject()->name();
        ++models[b->Type];
    }
    EXPECT_EQ(models, (std::map<BoxType, int>{{S, 1}, {L, 1}}));
}

}  // namespace

namespace {

// Taps get an answer within a tenth of a second on three channels: the crate moves, a sound starts,
// dust flies; a crate landing in its slot answers the same way.
TEST_F(PileTest, EveryTapIsAnsweredWithinATenthOfASecondInMotionSoundAndDust) {
    StoreLayout(TwoOverOne());
    Boot();
    StartAndWaitReady(2);
    Send::SendMsg(SendType::ShowLevelInit, {});
    ASSERT_TRUE(StepUntil([] { return GameViewMgr::Instance().CheckCanCtrl(); }, 600));
    auto bottom = Layer(0);
    auto top = Layer(1);
    auto dustAt = [this](eng::Vec3 at) {
        for (eng::ParticleSystem* p : engine->scene().FindObjectsOfType<eng::ParticleSystem>())
            if (p->gameObject()->name().starts_with(BoxView::TAP_FX) && glm::distance(p->transform().position(), at) < 1e-3f)
                return true;
        return false;
    };
    auto heard = [](std::string_view clip) { return eng::Audio::Recorder()->Count("Sound/" + std::string(clip)); };
    auto moved = [](const BoxView* b) {
        const eng::Transform& t = *b->colorRoot;
        return glm::distance(t.localScale(), eng::Vec3(1.f)) > 0.02f || glm::length(t.localEulerAngles()) > 0.5f;
    };
    struct Case {
        const char* what;
        BoxView* box;
    };
    const Case cases[] = {{"a free crate", top[0]}, {"a covered crate", bottom[1]}};
    const int landings = heard(Sounds::CRATE_LAND);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Step(12);  // past the tap sound's cooldown
        const int sounds = heard(Sounds::CRATE_TAP);
        const eng::Vec3 at = c.box->transform().position();
        ASSERT_FALSE(dustAt(at));
        c.box->OnClick();
        bool motion = false;
        for (int i = 0; i < 6; ++i) {  // 100 ms
            Step(1);
            motion = motion || moved(c.box);
        }
        EXPECT_TRUE(motion);
        EXPECT_EQ(heard(Sounds::CRATE_TAP), sounds + 1);
        EXPECT_TRUE(dustAt(at));
    }
    EXPECT_EQ(heard(Sounds::CRATE_LAND), landings + 1);  // the free crate is in its slot by now
}

}  // namespace
