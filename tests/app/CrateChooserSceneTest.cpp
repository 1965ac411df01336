// The built-in player's choice read off a real level: shipped levels played by taps where the
// choice says, each pick checked against the scene rather than against the choice's own numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include "LevelWorld.h"
#include "app/CrateChooser.h"
#include "app/TapPoint.h"
#include "battle/units/EnemyProxy.h"
#include "battle/waves/EnemyView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "puzzle/box/BoxView.h"
#include "puzzle/level/LevelMgr.h"
#include "puzzle/play/GameMgr.h"
#include "puzzle/view/GameView.h"
#include "puzzle/view/GameViewMgr.h"

namespace {

using app::CrateChooser;

// Every colour an enemy on the field or still to come asks for.
std::set<int> WantedColours(EnemyView& enemies) {
    std::set<int> out;
    for (ProductType c : enemies.useColorList) out.insert(static_cast<int>(c));
    for (int c = 1; c <= app::CrateDemand::COLOR_COUNT; ++c)
        if (!enemies.GetCanShootTargetList(c, true).empty()) out.insert(c);
    return out;
}

// The colour of the enemy nearest the wall that no arrow is aimed at yet, when no slot holds an
// arrow for it; 0 when there is none.
int NearestUnansweredColour(EnemyView& enemies) {
    int colour = 0;
    float nearest = 0.f;
    for (int c = 1; c <= app::CrateDemand::COLOR_COUNT; ++c)
        for (EnemyProxy* e : enemies.GetCanShootTargetList(c, true))
            if (colour == 0 || e->transform().position().z < nearest) {
                colour = c;
                nearest = e->transform().position().z;
            }
    if (const GameInfo* game = GameMgr::Instance().info.get())
        for (const VacanciesItemInfo& slot : game->vacanciesInfo.infoList)
            if (slot.inUse && slot.colorNum == colour && slot.FreeAmmo() > 0) return 0;
    return colour;
}

// The crates still in the pile that `box` lies on or hides from the camera.
std::vector<const BoxView*> DugOutBy(const GameView& view, const BoxView& box) {
    std::vector<const BoxView*> out;
    for (const BoxView* other : view.boxPile.AllBoxes()) {
        if (other == &box || other->isUsed) continue;
        const auto& tops = other->upBasketList;
        if (std::find(tops.begin(), tops.end(), &box) != tops.end() || app::InFront(*other) == &box)
            out.push_back(other);
    }
    return out;
}

class CrateChooserScene : public ::testing::TestWithParam<int> {
protected:
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) world.engine().Frame(1.f / 60.f);
    }
    LevelWorld world{3};
};

TEST_P(CrateChooserScene, PicksAFreeCrateTheFingerTakesAnsweringTheWallFirst) {
    world.Boot();
    GameViewMgr& views = GameViewMgr::Instance();
    views.StartLevel(GetParam());
    for (int i = 0; i < 900 && !views.CheckCanCtrl(); ++i) Step(1);
    ASSERT_TRUE(views.CheckCanCtrl()) << "the level never took taps";
    GameView& view = *views.View();

    int taps = 0, urgentSeen = 0;
    for (int waited = 0; taps < 25 && waited < 1800; ++waited, Step(1)) {
        const LevelInfo* level = LevelMgr::Instance().levelInfo.get();
        if (GameMgr::Instance().CheckDead() || !level || level->canCountWin) break;
        if (!views.CheckCanCtrl() || GameMgr::Instance().GetCanUseArea() < 0) continue;
        const std::vector<BoxView*> free = views.FreeBoxes();
        BoxView* box = CrateChooser::ChooseBox(free);
        if (!box) continue;
        SCOPED_TRACE(::testing::Message() << "tap " << taps);

        ASSERT_NE(std::find(free.begin(), free.end(), box), free.end()) << "a crate a tap cannot take";
        const std::set<int> wanted = WantedColours(*view.enemyView);
        bool gives = wanted.count(static_cast<int>(box->data().ProductType)) > 0;
        for (const BoxView* under : DugOutBy(view, *box))
            gives = gives || wanted.count(static_cast<int>(under->data().ProductType)) > 0;
        EXPECT_TRUE(gives) << "colour " << static_cast<int>(box->data().ProductType)
                           << " neither asked for nor lying on a colour asked for";

        // The enemy at the wall comes first when a crate of its colour is at hand.
        const int urgent = NearestUnansweredColour(*view.enemyView);
        const bool atHand = std::any_of(free.begin(), free.end(), [&](BoxView* b) {
            return static_cast<int>(b->data().ProductType) == urgent && app::TapPoint(*b);
        });
        if (atHand) {
            EXPECT_EQ(static_cast<int>(box->data().ProductType), urgent) << "the enemy at the wall waits";
            ++urgentSeen;
        }

        // The finger lands where the choice says and takes that very crate.
        const std::optional<eng::Vec2> at = app::TapPoint(*box);
        ASSERT_TRUE(at.has_value());
        ASSERT_TRUE(views.TapScreen(*at));
        EXPECT_TRUE(box->isUsed) << "the tap took another crate";
        ++taps;
        waited = 0;
        Step(20);
    }
    EXPECT_GE(taps, 10) << "the player stalled on a level it wins";
    EXPECT_GT(urgentSeen, 0) << "no pick had an enemy at the wall to answer";
}

// A few shipped levels, early to later.
INSTANTIATE_TEST_SUITE_P(ShippedLevels, CrateChooserScene, ::testing::Values(2, 4, 9, 15));

}  // namespace
