// Taps, flights and slots in a live scene, the hit-point bar, and a whole level played headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "ViewFixture.h"
#include "battle/archers/ArrowProxy.h"
#include "battle/formations/FormationProxy.h"
#include "battle/units/EnemyProxy.h"
#include "engine/audio/Audio.h"
#include "engine/audio/null/NullAudioDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "frame/bus/Send.h"
#include "frame/sound/Sounds.h"
#include "puzzle/box/BoxView.h"
#include "puzzle/level/LevelMgr.h"
#include "puzzle/play/GameMgr.h"
#include "puzzle/view/GameView.h"
#include "puzzle/view/GameViewMgr.h"

namespace {

// Records each slot assignment sent over the bus, so tests can check what a tap caused without
// waiting for the crate to land.
class PlayTest : public ViewFixture {
protected:
    void TearDown() override {
        // Runs after each test, even one that never called ListenAssignments. It comes before the
        // base tears down the world, so the bus keeps no callback to a fixture that is about to be
        // destroyed.
        Send::UnregisterMsg(SendType::SetArcheryColor, MakeCallback(this, &PlayTest::OnAssign));
        ViewFixture::TearDown();
    }
    void ListenAssignments() { Send::RegisterMsg(SendType::SetArcheryColor, MakeCallback(this, &PlayTest::OnAssign)); }
    void OnAssign(const Payload& p) { assigned.push_back({p.GetInt(0), p.GetInt(1), p.GetInt(2)}); }
    VacanciesInfo& Slots() { return GameMgr::Instance().info->vacanciesInfo; }
    // The recorder stores clips with their folder, so the prefix is added here and callers pass
    // the bare Sounds name.
    static int Heard(std::string_view clip) { return eng::Audio::Recorder()->Count("Sound/" + std::string(clip)); }

    std::vector<std::array<int, 3>> assigned;  // slot, colour, arrows
};

// One layer of six small crates and one large one, nothing stacked.
LevelData Flat() {
    BoxLayer layer;
    // The small crates run from x = -1.05 to 1.05, and index i carries colour i + 1, so crates[3]
    // is colour 4.
    for (int i = 0; i < 6; ++i)
        layer.push_back(ViewFixture::Crate(BoxType::Small, -1.05f + 0.42f * i, -0.63f, static_cast<ProductType>(i + 1)));
    // Added last, so it is index 6 of the layer, and it is the only crate of colour 9.
    layer.push_back(ViewFixture::Crate(BoxType::Large, 0.f, 0.21f, ProductType::Soldier_9));
    return ViewFixture::Layout(2, {layer});
}

TEST_F(PlayTest, TapsFillTheSlotsInOrderAndAFullRowOnlyShowsTheBubble) {
    StoreLayout(Flat());
    Boot();
    ListenAssignments();
    StartAndWaitReady(2);
    auto crates = Layer(0);
    crates[0]->OnClick();  // the pile is not shown yet
    Send::SendMsg(SendType::ShowLevelInit, {});
    Step(2);
    crates[0]->OnClick();  // still coming in
    EXPECT_TRUE(assigned.empty());
    ShowAndWaitEnabled();

    // Four taps in one frame: each assignment marks its slot before the next tap asks.
    BoxView* large = crates[6];
    // The list is a copy taken before the taps, so its indices stay valid while the layer itself
    // shrinks. The large crate is tapped third and so goes to slot 2.
    for (BoxView* b : {crates[0], crates[1], large, crates[3]}) b->OnClick();
    ASSERT_EQ(assigned.size(), 4u);
    // Each entry reads slot, colour, arrows: a small crate brings 2 arrows and a large one 8.
    EXPECT_EQ(assigned[0], (std::array<int, 3>{0, 1, 2}));
    EXPECT_EQ(assigned[1], (std::array<int, 3>{1, 2, 2}));
    EXPECT_EQ(assigned[2], (std::array<int, 3>{2, 9, 8}));
    EXPECT_EQ(assigned[3], (std::array<int, 3>{3, 4, 2}));
    EXPECT_EQ(Layer(0).size(), 3u) << "taken crates leave their layer at once";

    VacanciesItemView* tipSlot = View().vacanciesView.Get(Slots().GetTipIndex());
    ASSERT_NE(tipSlot, nullptr);
    EXPECT_FALSE(tipSlot->tipGO->activeSelf());
    // The fifth tap finds no usable slot: nothing is assigned, the bubble appears and the crate
    // stays untaken in the pile.
    crates[4]->OnClick();
    EXPECT_EQ(assigned.size(), 4u);
    EXPECT_TRUE(tipSlot->tipGO->activeSelf());
    EXPECT_FALSE(crates[4]->isUsed);

    // After the 0.3 s flight the crate sits open in its slot; with no enemy its arrows stay.
    Step(25);
    eng::Transform* point = GameViewMgr::Instance().GetBoxPoint(2);
    ASSERT_EQ(large->transform().parent(), point);
    EXPECT_NEAR(glm::distance(large->transform().position(), point->position()), 0.f, 1e-4f);
    EXPECT_EQ(large->VisibleArrowCount(), 8);
    EXPECT_FALSE(large->boxCol()->enabled());
    EXPECT_FALSE(Slots().infoList[2].isFlying);
    EXPECT_EQ(Slots().infoList[2].ammoCount, 8);
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
}

TEST_F(PlayTest, ATapThroughTheCameraPicksTheCrateUnderIt) {
    StoreLayout(Flat());
    Boot();
    ListenAssignments();
    StartAndWaitReady(2);
    ShowAndWaitEnabled();
    BoxView* target = Layer(0)[6];
    // Projects the crate to a screen point and taps there, so picking is exercised instead of
    // calling OnClick directly. Colour 9 belongs to this crate alone, which makes the assignment
    // below proof of the right pick.
    ASSERT_TRUE(GameViewMgr::Instance().TapScreen(GameViewMgr::Instance().ScreenPointOf(*target)));
    ASSERT_EQ(assigned.size(), 1u);
    EXPECT_EQ(assigned[0][1], 9);
    EXPECT_TRUE(target->isUsed);
}

TEST_F(PlayTest, TheBarAndTheSoundsFollowTheCastlesHitPoints) {
    StoreLayout(Flat());
    Boot();
    StartAndWaitReady(2);
    const HPInfo& hp = GameMgr::Instance().info->hpInfo;
    EXPECT_FLOAT_EQ(View().hpView.Fill(), 1.f);
    Send::SendMsg(SendType::MinusHP, {5});
    EXPECT_FLOAT_EQ(View().hpView.Fill(), static_cast<float>(hp.curMax - 5) / static_cast<float>(hp.curMax));
    EXPECT_EQ(Heard(Sounds::CASTLE_HIT), 1);
    EXPECT_EQ(Heard(Sounds::LOSS), 0);

    // Seven frames are about 0.117 s, just over the 0.1 s sound cooldown; without them the second
    // hit would not be heard and the count would stay at 1.
    Step(7);  // past the cooldown
    // With 5 points already gone, this takes more than is left, and the bar must stop at exactly
    // 0.
    Send::SendMsg(SendType::MinusHP, {hp.curMax});
    EXPECT_FLOAT_EQ(View().hpView.Fill(), 0.f);
    EXPECT_EQ(Heard(Sounds::CASTLE_HIT), 2);
    EXPECT_EQ(Heard(Sounds::LOSS), 1);
}

TEST_F(PlayTest, ASlotLoosesAboutThreeArrowsASecond) {
    StoreLayout(Flat());
    Boot();
    StartAndWaitReady(2);
    ShowAndWaitEnabled();
    // Gives the slot something to shoot at; without a target the arrows would stay in the crate
    // and the loop below would run to its limit.
    StandInTarget();
    Layer(0)[6]->OnClick();  // the large crate: 8 arrows
    VacanciesItemInfo& slot = Slots().infoList[0];
    // Waits out the crate's flight so that it does not count towards the shooting time.
    ASSERT_TRUE(StepUntil([&slot] { return !slot.isFlying; }, 60));
    int frames = 0;
    // The limit of 600 frames ends the loop if the slot never empties; the rate would then be 0.8
    // a second and fail the lower bound.
    while (slot.inUse && frames < 600) {
        Step(1);
        ++frames;
    }
    // Eight arrows at 60 frames a second: 160 frames give exactly 3 a second, and the bounds below
    // accept 138 to 191 frames.
    const float perSecond = 8.f / (static_cast<float>(frames) / 60.f);
    RecordProperty("arrowsPerSecond", std::to_string(perSecond));
    EXPECT_GT(perSecond, 2.5f);
    EXPECT_LT(perSecond, 3.5f);
    EXPECT_TRUE(GameViewMgr::Instance().GetBoxPoint(0)->childCount() <= 1) << "the spent crate shrinks away";
    Step(10);
    EXPECT_EQ(GameViewMgr::Instance().GetBoxPoint(0)->childCount(), 0);
}

// The colours the field and then the queue ask for, soonest first.
std::vector<ProductType> Wanted(GameView& view) {
    std::vector<std::pair<float, ProductType>> field;
    for (int c = 1; c <= 9; ++c)
        for (EnemyProxy* e : view.enemyView->GetCanShootTargetList(c, true))
            field.emplace_back(e->transform().position().z, static_cast<ProductType>(c));
    // Stable, so enemies at the same depth stay in colour order and the play does not vary between
    // runs.
    std::stable_sort(field.begin(), field.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<ProductType> out;
    for (auto& f : field) out.push_back(f.second);
    out.insert(out.end(), view.enemyView->useColorList.begin(), view.enemyView->useColorList.end());
    return out;
}

TEST_F(PlayTest, AHeadlessLevelIsPlayedFromTheFirstTapToTheLastArrow) {
    Boot();
    GameViewMgr::Instance().StartLevel(1);  // shows itself once ready
    ASSERT_TRUE(StepUntil([] { return GameViewMgr::Instance().CheckCanCtrl(); }, 600));
    LevelInfo& level = *LevelMgr::Instance().levelInfo;
    // Copied before the first tap, because TotalLockCount falls as enemies are hit.
    const int total = level.TotalLockCount;
    ASSERT_GT(total, 0);

    int maxArrowsInFlight = 0;
    bool won = false;
    // At most 14,400 frames, or 240 s of game time, so a level that gets stuck fails instead of
    // hanging.
    for (int frame = 0; frame < 60 * 240 && !won; ++frame) {
        Step(1);
        const int flying = View().arrowRoot->childCount();
        maxArrowsInFlight = std::max(maxArrowsInFlight, flying);
        won = level.TotalLockCount <= 0 && !level.canCountWin;
        // Taps at most once every six frames, and only when a slot is free (-1 means none). The
        // win check stands above this line so that it still runs on each frame.
        if (frame % 6 != 0 || GameMgr::Instance().GetCanUseArea() == -1) continue;
        // Hold back a crate whose colour the enemies will not ask for soon.
        const auto wanted = Wanted(View());
        // Only the 12 soonest colours count, or fewer when fewer are wanted. With none wanted the
        // window is empty, no crate matches and the round passes without a tap.
        const std::size_t window = std::min<std::size_t>(wanted.size(), 12);
        for (BoxView* box : GameViewMgr::Instance().FreeBoxes()) {
            if (std::find(wanted.begin(), wanted.begin() + static_cast<long>(window), box->data().ProductType) ==
                wanted.begin() + static_cast<long>(window))
                continue;
            box->OnClick();
            // One tap a round, so the next choice is made from fresh demand and a fresh list of
            // free crates.
            break;
        }
    }
    EXPECT_GT(maxArrowsInFlight, 0) << "arrows were shot";
    EXPECT_LT(level.TotalLockCount, total) << "enemies were hit";
    EXPECT_FALSE(GameMgr::Instance().CheckDead());
    EXPECT_TRUE(won) << level.TotalLockCount << " of " << total << " arrows left";
    EXPECT_TRUE(View().boxPile.AllBoxes().empty());
    for (int i = 0; i < 7; ++i) EXPECT_EQ(GameViewMgr::Instance().GetBoxPoint(i)->childCount(), 0) << "slot " << i;
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);  // every clip played had its file

    // Each moment of the play was heard; the cooldown keeps a burst of one sound to one a tenth.
    const auto& played = eng::Audio::Recorder()->Played();
    for (std::string_view clip : {Sounds::CRATE_TAP, Sounds::CRATE_LAND, Sounds::BOW, Sounds::ARROW_HIT,
                                  Sounds::ENEMY_DEATH, Sounds::WIN}) {
        EXPECT_GT(Heard(clip), 0) << clip;
        // Starting at -1 lets a clip played at time 0 pass the first gap check.
        double last = -1.0;
        for (const eng::AudioPlay& p : played) {
            if (p.clip != "Sound/" + std::string(clip)) continue;
            EXPECT_GE(p.time - last, 0.1 - 1e-4) << clip << " at " << p.time;
            last = p.time;
        }
    }
    EXPECT_EQ(Heard(Sounds::WIN), 1);
    EXPECT_EQ(Heard(Sounds::LOSS), 0);
    // An upper bound only, since hits close together can share one sound under the cooldown.
    EXPECT_LE(Heard(Sounds::ARROW_HIT), total);
}

}  // namespace
