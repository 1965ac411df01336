// The first battle's tutorial on the field: taps wait for the first formation, which freezes the field
// and moves the guide on; the first tap then moves it on again and releases the enemies.
#include <gtest/gtest.h>

#include "ViewFixture.h"
#include "battle/formations/FormationProxy.h"
#include "battle/units/EnemyProxy.h"
#include "battle/waves/EnemyView.h"
#include "city/guide/GuideMgr.h"
#include "data/save/LocalSave.h"
#include "engine/core/Transform.h"
#include "frame/bus/Send.h"
#include "puzzle/box/BoxView.h"
#include "puzzle/play/GameMgr.h"
#include "puzzle/view/GameView.h"
#include "puzzle/view/GameViewMgr.h"

namespace {

class TutorialFieldTest : public ViewFixture {
protected:
    void TearDown() override {
        // The guide manager is reached through a global instance, so its progress is cleared here
        // to keep it from reaching the next test.
        GuideMgr::Instance().Clear();
        ViewFixture::TearDown();
    }
    // A first start: the tutorial's manager ahead of the level's, whose start-up plays level 1 at once.
    void BootFirstStart() {
        GuideMgr::Instance().Init();
        Boot();
        // No level is started here, as Boot already does that. HasScene is asked first, so
        // DemandReady is only asked once there is a scene.
        ASSERT_TRUE(StepUntil([this] { return View().HasScene() && View().DemandReady(); }, 240));
        ShowAndWaitEnabled();
    }
    static GuideState Normal() { return GuideMgr::Instance().GetState(GuideType::NormalGuide); }
    // False for an empty field as well, so a caller expecting no movement must also know that a
    // formation exists.
    bool AnyFormationMoving() {
        for (FormationProxy* f : View().enemyView->viewList)
            if (f->isMove) return true;
        return false;
    }
};

TEST_F(TutorialFieldTest, TheFirstFormationInRangeHoldsTheFieldUntilTheFirstTap) {
    BootFirstStart();
    BoxView* crate = GameViewMgr::Instance().FreeBoxes().at(0);
    crate->OnClick();
    EXPECT_FALSE(crate->isUsed) << "taps wait for the first formation";
    // Slot 0 is still open, so the tap was refused by the tutorial and not by a full row.
    EXPECT_EQ(GameMgr::Instance().GetCanUseArea(), 0);

    // Waits up to 3,600 frames, or 60 s of game time, for the first formation to arrive.
    ASSERT_TRUE(StepUntil([] { return Normal() == GuideState::Normal_TipClick; }, 60 * 60));
    FormationProxy* first = View().enemyView->viewList.at(0);
    EXPECT_LE(first->transform().position().z, FormationProxy::ENTER_Z);
    EXPECT_FALSE(AnyFormationMoving());
    const float heldAt = first->transform().position().z;
    Step(120);
    EXPECT_FLOAT_EQ(first->transform().position().z, heldAt) << "the field stays frozen";
    EXPECT_EQ(Normal(), GuideState::Normal_TipClick) << "later formations do not step the guide again";

    BoxView* tapped = GameViewMgr::Instance().FreeBoxes().at(0);
    tapped->OnClick();
    EXPECT_TRUE(tapped->isUsed);
    // No frame is stepped after the tap, so the guide must move on and the field must be released
    // within the click itself.
    EXPECT_EQ(Normal(), GuideState::Normal_WaitFinish);
    EXPECT_TRUE(AnyFormationMoving());
    Step(30);
    // Formations approach by lowering z, so a smaller value shows that this one is advancing
    // again.
    EXPECT_LT(first->transform().position().z, heldAt);
}

TEST_F(TutorialFieldTest, WithTheTutorialDoneNothingHoldsTheField) {
    // Stored before Init, so that the guide starts out finished.
    LocalSave::SetString("Guide_NormalGuide_CUR_GUIDE", "Normal_Finish");
    GuideMgr::Instance().Init();
    StoreLayout(Layout(1, {{Crate(BoxType::Small, 0.f, 0.f, ProductType::Soldier_1),
                            Crate(BoxType::Small, 0.42f, 0.f, ProductType::Soldier_2)}}));
    Boot();
    StartAndWaitReady(1);
    ShowAndWaitEnabled();
    // Checks for an empty list before looking at its first formation, since none may have spawned
    // in the early frames.
    ASSERT_TRUE(StepUntil([this] {
        const auto& list = View().enemyView->viewList;
        return !list.empty() && list[0]->state != FormationState::Run;
    }, 60 * 60));
    EXPECT_TRUE(AnyFormationMoving());
    EXPECT_EQ(Normal(), GuideState::Normal_Finish);
}

}  // namespace
