// The city's scene side over the shipped assets: buildings on their sites, bars and collection,
// the unlock sign, walkers, the rebuilds around a battle, and the city window.
#include <string>

#include "CityWorld.h"
#include "city/CityHooks.h"
#include "city/economy/CurrencyMgr.h"
#include "city/factory/FactoryMgr.h"
#include "city/view/BuildPeopleProxy.h"
#include "city/view/CityWindow.h"
#include "city/view/FactoryViewMgr.h"
#include "city/view/FxCoinProxy.h"
#include "data/tables/RefFloor.h"
#include "data/types/GuideStatus.h"
#include "engine/anim/Animator.h"
#include "engine/anim/NavAgent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "frame/ToolMgr.h"
#include "frame/boot/BattleMgr.h"
#include "frame/pool/ObjectPool.h"
#include "ui/WindowMgr.h"

namespace citytest {
namespace {

// A missing parent counts as zero. Only each child's own switch is looked at, so children under a
// hidden parent still count.
int ActiveChildren(const eng::Transform* t) {
    int n = 0;
    for (int i = 0; t && i < t->childCount(); ++i) n += t->GetChild(i)->gameObject()->activeSelf();
    return n;
}

// Prices come from the shipped table under the same zero-based index as the sites, so the tests
// keep working when the prices change.
double Cost(int i) { return RefFloor::GetRef(i)->UnlockCost; }

using CityViewTest = CityWorld;

TEST_F(CityViewTest, BoughtFacilitiesStandOnTheirSitesWithTheirBars) {
    // Sites 0 to 2 are bought and site 1 has a full bar, which is why only i == 1 may be collected
    // below.
    Store(3, {1});
    Boot();
    FactoryMgr::Instance().info->At(0).Update(90.f);  // half of its 180 s bar
    FactoryView& v = View();
    ASSERT_TRUE(v.HasScene());
    EXPECT_EQ(ActiveChildren(v.buildRoot), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const FacilityView& f = *v.viewList[static_cast<std::size_t>(i)];
        ASSERT_TRUE(f.HasBuilding());
        // Searching backwards from position 0 makes this a test for a prefix. Building names count
        // from 1, so site 0 carries Build_1.
        EXPECT_EQ(f.itemGO->name().rfind("Build_" + std::to_string(i + 1), 0), 0u);
        EXPECT_LT(glm::length(f.itemGO->transform().position() - v.GetPoint(i)->position()), 1e-4f);
        EXPECT_EQ(f.collectAnim->GetBool("CanCollect"), i == 1);
        EXPECT_EQ(f.txtNum->text(), ToolMgr::Instance().ACNum(FactoryMgr::Instance().info->At(i).GetGain()));
    }
    EXPECT_NEAR(v.viewList[0]->imgFill->fillAmount(), 0.5f, 1e-3);
    EXPECT_EQ(v.viewList[1]->imgFill->fillAmount(), 1.f);
    // Unbought sites have an entry in the list too, but with no building in it.
    EXPECT_FALSE(v.viewList[3]->HasBuilding());
}

TEST_F(CityViewTest, CollectingAFullBarPaysAndSendsTenDiamondsFromTheIcon) {
    Store(2, {1}, 5);
    Boot();
    FacilityView& full = *View().viewList[1];
    FacilityView& filling = *View().viewList[0];
    const double gain = FactoryMgr::Instance().info->At(1).GetGain();

    // A bar that is still filling ignores the press: the wallet stays at 5 and no diamonds fly.
    filling.btnCollect->onClick.Invoke();
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 5.0);
    EXPECT_EQ(Sent(SendType::ShowFlyCoin), 0);

    full.btnCollect->onClick.Invoke();
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 5.0 + gain);
    EXPECT_FALSE(full.info->CanCollect());
    EXPECT_FALSE(full.collectAnim->GetBool("CanCollect"));
    ASSERT_EQ(Sent(SendType::ShowFlyCoin), 1);
    // Reads the newest recorded message as the fly request, so this holds only while collecting
    // sends nothing else on the watch list after it. The payload is currency, starting point,
    // number of icons and a flag.
    const Payload& p = sent.back().second;
    EXPECT_EQ(p.GetEnum<CurrencyType>(0), CurrencyType::Diamond);
    EXPECT_EQ(p.GetInt(2), 10);
    EXPECT_TRUE(p.GetBool(3));
    // From the icon over the building, not from the building's foot.
    EXPECT_GT(p.GetVec3(1).y, full.itemGO->transform().position().y + 0.5f);

    // The building pops and settles back.
    Run(0.1f);
    EXPECT_LT(full.itemGO->transform().localScale().x, 0.95f);
    Run(0.3f);
    EXPECT_NEAR(full.itemGO->transform().localScale().x, 1.f, 1e-4);
}

TEST_F(CityViewTest, AFingerOnTheCollectPillOverTheBuildingCollects) {
    eng::UiSystem::Install(*engine, nullptr, true);
    Store(2, {1}, 5);
    Boot();
    Run(0.2f);  // the panels turn to the camera and the animator shows the pill
    FacilityView& full = *View().viewList[1];
    // The rectangle follows the panel as it stands on screen now, so it has to be measured after
    // the frames above. The width check stops the test early if the pill has collapsed to almost
    // nothing.
    const eng::Rect r = eng::RectLayout::ScreenRect(full.btnCollect->transform());
    ASSERT_GT(r.width, 10.f);
    // The rectangle measures y down from the top while the pointer measures it up from the bottom.
    // On the 1334-tall screen a centre 400 below the top becomes 934.
    const float x = r.x + r.width / 2, y = eng::Input::screenSize().y - (r.y + r.height / 2);
    eng::Input::QueuePointer(0, x, y, eng::TouchPhase::Began);
    // Press and release are given a frame each, so the button sees a whole click.
    Run(1.f / 60.f);
    eng::Input::QueuePointer(0, x, y, eng::TouchPhase::Ended);
    Run(1.f / 60.f);
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 5.0 + full.info->GetGain());
    EXPECT_EQ(Sent(SendType::ShowFlyCoin), 1);
}

TEST_F(CityViewTest, BuyingGrowsTheBuildingAndMovesTheSignOn) {
    // Enough for both purchases less one diamond: paying Cost(1) leaves Cost(2) - 1.
    Store(1, {}, Cost(1) + Cost(2) - 1);
    Boot();
    FactoryUI& sign = View().factoryUI;
    ASSERT_EQ(sign.info->curIndex, 1);
    EXPECT_EQ(sign.txtCost->text, ToolMgr::Instance().ACNum(Cost(1)));
    EXPECT_EQ(sign.txtCost->color, FactoryUI::AFFORDABLE);

    Send::SendMsg(SendType::CheckUnlockBuild, {});
    FacilityView& built = *View().viewList[1];
    ASSERT_TRUE(built.HasBuilding());
    // No frame has run since the purchase, so the building is still at the start of its growth; a
    // quarter of a second later it has full size.
    EXPECT_EQ(built.itemGO->transform().localScale().x, 0.f);
    // The sign offers the next site at its price, red now that the wallet falls one short.
    EXPECT_EQ(sign.info->curIndex, 2);
    EXPECT_EQ(sign.txtCost->text, ToolMgr::Instance().ACNum(Cost(2)));
    EXPECT_EQ(sign.txtCost->color, FactoryUI::TOO_DEAR);
    EXPECT_LT(glm::length(sign.GetUnlockUIPos() - View().GetPoint(2)->position()), 1e-4f);
    EXPECT_EQ(FactoryViewMgr::Instance().GetNextUnlockFloorPoint(), View().GetPoint(2));  // where the camera focuses
    Run(0.25f);
    EXPECT_NEAR(built.itemGO->transform().localScale().x, 1.f, 1e-4);

    // The one missing diamond makes the wallet equal to the price, which counts as affordable. The
    // sign recolours during the call itself, without a frame.
    CurrencyMgr::Instance().AddDiamond(1);
    EXPECT_EQ(sign.txtCost->color, FactoryUI::AFFORDABLE);
}

TEST_F(CityViewTest, WithEverythingBoughtTheSignStaysHidden) {
    Store(15);
    Boot();
    EXPECT_EQ(View().factoryUI.info, nullptr);
    EXPECT_EQ(FactoryViewMgr::Instance().GetNextUnlockFloorPoint(), nullptr);
    const eng::Transform* sign = View().itemGO->transform().Find("UnlockUI");
    ASSERT_NE(sign, nullptr);
    EXPECT_FALSE(sign->gameObject()->activeSelf());
    // These messages reach the city while nothing is left to sell, and none of them may bring the
    // sign back.
    for (SendType t : {SendType::EnterCastle, SendType::ExitCastle, SendType::DiamondChange}) {
        Send::SendMsg(t, {});
        EXPECT_FALSE(sign->gameObject()->activeSelf());
    }
    EXPECT_EQ(ActiveChildren(View().buildRoot), 15);
}

TEST_F(CityViewTest, TheCollectPanelsAndTheSignShowOnlyInTheCity) {
    Store(2);
    // Booting outside the city leaves the state at Main, so the scene is built but its panels stay
    // hidden.
    Boot(false);
    const eng::Transform* sign = View().itemGO->transform().Find("UnlockUI");
    EXPECT_FALSE(sign->gameObject()->activeSelf());
    EXPECT_FALSE(View().viewList[0]->collectGO->activeSelf());
    // The state changes before the message goes out, so whoever hears EnterCastle already finds
    // the game in Build.
    BattleMgr::Instance().SwitchState(BattleState::Build);
    Send::SendMsg(SendType::EnterCastle, {});
    EXPECT_TRUE(sign->gameObject()->activeSelf());
    EXPECT_TRUE(View().viewList[0]->collectGO->activeSelf());
}

TEST_F(CityViewTest, AWalkerFromTheOnlyBuildingGoesToTheCastleAndBackIntoThePool) {
    Store(1);
    Boot();
    // Asked twenty times because the target is drawn from several places when there are more
    // buildings. With one building the castle is the only answer left.
    for (int k = 0; k < 20; ++k) EXPECT_EQ(FactoryViewMgr::Instance().GetTargetMove(0), View().castlePoint);

    // Taken after Boot, so the walker created next shows up as one fewer and its return as the
    // same number again.
    const int parked = ObjectPool::Instance().ParkedCount("BuildPeople(Clone)");  // the warmed-up walkers
    View().viewList[0]->CreatePeople();
    EXPECT_EQ(ObjectPool::Instance().ParkedCount("BuildPeople(Clone)"), parked - 1);
    ASSERT_EQ(View().peopleRoot->childCount(), 1);
    auto* walker = View().peopleRoot->GetChild(0)->gameObject()->GetComponent<BuildPeopleProxy>();
    ASSERT_NE(walker, nullptr);
    EXPECT_LT(glm::length(walker->transform().position() - View().viewList[0]->createPoint->position()), 1e-4f);
    Run(0.3f);
    EXPECT_EQ(walker->target, View().castlePoint);
    EXPECT_TRUE(walker->nav->enabled());
    // Four units at walking pace, well before the building's own clock sends the next walker.
    Run(6.f);
    // The walker can still be read through this pointer because it is parked in the pool, not
    // destroyed.
    EXPECT_FALSE(walker->gameObject()->activeSelf());
    EXPECT_EQ(ObjectPool::Instance().ParkedCount("BuildPeople(Clone)"), parked);
}

TEST_F(CityViewTest, WalkersGoToOtherBuildingsOrTheCastleNeverTheirOwn) {
    Store(4);
    Boot();
    // One draw could miss the building by luck. If draws were even over four buildings and the
    // castle, forty of them would all miss it with a chance of about 0.8^40, or 0.013 %.
    for (int k = 0; k < 40; ++k) {
        eng::Transform* t = FactoryViewMgr::Instance().GetTargetMove(2);
        ASSERT_NE(t, nullptr);
        EXPECT_NE(t, View().viewList[2]->createPoint);
    }
}

TEST_F(CityViewTest, TheCityMakesWayForABattleAndComesBack) {
    Store(3);
    Boot();
    // The screen transition's battle start, and the camera's move to a level started directly.
    for (SendType leave : {SendType::StartBattle, SendType::CameraToBattle}) {
        SCOPED_TRACE(static_cast<int>(leave));
        // Brings the city back for the second round, as the first one ended with it gone.
        Send::SendMsg(SendType::BattleToCastle, {});
        // Fetched before leaving because the view lets go of the object. It can still be asked for
        // its state afterwards, since it is only switched off at that point.
        eng::GameObject* castle = View().itemGO.Get();
        ASSERT_NE(castle, nullptr);
        Send::SendMsg(leave, {});
        EXPECT_FALSE(View().HasScene());
        EXPECT_FALSE(castle->activeSelf());
    }

    struct {
        SendType message;
        SendType camera;
    } const returns[] = {{SendType::BattleToCastle, SendType::CameraToIdle}, {SendType::ExitBattle, SendType::CameraToMain}};
    for (const auto& r : returns) {
        SCOPED_TRACE(static_cast<int>(r.message));
        sent.clear();
        Send::SendMsg(r.message, {});
        ASSERT_TRUE(View().HasScene());
        EXPECT_EQ(ActiveChildren(View().buildRoot), 3);
        ASSERT_EQ(Sent(r.camera), 1);
        if (r.camera == SendType::CameraToIdle) {
            EXPECT_FALSE(sent.back().second.GetBool(0));  // not from the main screen
        }
        // Takes the city down again, so the next row has to rebuild it to pass.
        Send::SendMsg(SendType::StartBattle, {});
    }
}

TEST_F(CityViewTest, TheFirstLevelsTutorialKeepsTheCityUnbuilt) {
    // Installed before Boot, because the decision whether to build the city falls while the view
    // manager starts.
    DataHooks::Get().guideStep.Swap([](GuideType t) -> std::optional<GuideState> {
        if (t == GuideType::NormalGuide) return GuideState::Normal_WaitInit;
        return std::nullopt;
    });
    Store(0);
    Boot();
    // Either no view at all or a view without a scene is accepted here.
    EXPECT_FALSE(FactoryViewMgr::Instance().View() && View().HasScene());
    // The hook still reports the tutorial's first step, so it is the return from battle that
    // builds the city, whatever the tutorial says.
    Send::SendMsg(SendType::BattleToCastle, {});
    EXPECT_TRUE(View().HasScene());
}

// ---------------------------------------------------------------- the city window

class CityWindowTest : public CityWorld {
protected:
    // Runs 0.3 s after opening so the window has settled before a test presses or measures
    // anything.
    CityWindow* Open() {
        WindowMgr::Instance().OpenWindow<CityWindow>();
        Run(0.3f);
        return CityWindow::Instance();
    }
    bool NextBuildShown(CityWindow* w) { return w->btnNewFloor->gameObject()->activeSelf(); }
    // Counts only switched-on children that carry the diamond's component, which leaves out the
    // window's own parts and diamonds that have landed.
    int Flying(CityWindow* w) {
        int n = 0;
        for (int i = 0; i < w->transform().childCount(); ++i) {
            eng::GameObject* c = w->transform().GetChild(i)->gameObject();
            n += c->activeSelf() && c->GetComponent<FxCoinProxy>() != nullptr;
        }
        return n;
    }
};

TEST_F(CityWindowTest, NextBuildShowsWhenTheNextFacilityIsAffordableAndOutOfSight) {
    struct Case {
        const char* name;
        int bought;
        double diamonds;
        bool closest;
        bool shown;
    };
    const Case cases[] = {
        {"affordable, out of sight", 2, Cost(2), false, true},
        {"affordable, in sight", 2, Cost(2), true, false},
        {"one short", 2, Cost(2) - 1, false, false},
        {"nothing left to buy", 15, 1e9, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ends the running world before starting a new one, so every row begins from an empty
        // save. The calls stay paired because the framework has already set up the first world and
        // will tear down the last.
        TearDown();
        SetUp();
        Store(c.bought, {}, c.diamonds);
        Boot();
        CityHooks::Get().isClosest.Swap([&c] { return c.closest; });
        CityWindow* w = Open();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(NextBuildShown(w), c.shown);
        EXPECT_EQ(w->txtCoin->text(), ToolMgr::Instance().ACNum(c.diamonds));
    }
}

TEST_F(CityWindowTest, NextBuildFollowsTheWalletTheCameraAndPurchases) {
    Store(1, {}, Cost(1) - 1);
    Boot();
    bool closest = false;
    // The hook holds a reference to the variable, so assigning to closest later changes its
    // answer. The window asks again only when CameraClosetChange arrives, hence the message after
    // each assignment.
    CityHooks::Get().isClosest.Swap([&closest] { return closest; });
    CityWindow* w = Open();
    EXPECT_FALSE(NextBuildShown(w));

    CurrencyMgr::Instance().AddDiamond(1);
    EXPECT_TRUE(NextBuildShown(w));
    EXPECT_EQ(w->txtCoin->text(), ToolMgr::Instance().ACNum(Cost(1)));

    closest = true;
    Send::SendMsg(SendType::CameraClosetChange, {});
    EXPECT_FALSE(NextBuildShown(w));
    closest = false;
    Send::SendMsg(SendType::CameraClosetChange, {});
    EXPECT_TRUE(NextBuildShown(w));

    // The button only sends the camera to the site; the purchase is a separate message further
    // down.
    w->btnNewFloor->onClick.Invoke();
    EXPECT_EQ(Sent(SendType::CameraToLastLockFloor), 1);

    // Buying spends everything, so the next one is out of reach.
    Send::SendMsg(SendType::CheckUnlockBuild, {});
    EXPECT_FALSE(NextBuildShown(w));
}

TEST_F(CityWindowTest, ShowFlyCoinSpawnsOneDiamondPerIconThatAllLandInThePool) {
    Store(1);
    Boot();
    CityWindow* w = Open();
    const eng::Vec3 from = View().viewList[0]->itemGO->transform().position();
    for (int count : {10, 3}) {
        SCOPED_TRACE(count);
        const int parked = ObjectPool::Instance().ParkedCount("FxFly(Clone)");
        Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Diamond, from, count, true});
        EXPECT_EQ(Flying(w), count);
        Run(6.f, 0.05f);
        EXPECT_EQ(Flying(w), 0);
        // Parked diamonds are used up before new ones are made, and all come back. With 4 parked,
        // a burst of 10 makes 6 more and leaves 10; the burst of 3 after it borrows from those and
        // still leaves 10.
        EXPECT_EQ(ObjectPool::Instance().ParkedCount("FxFly(Clone)"), std::max(parked, count));
    }
    // Closed, the window no longer listens.
    WindowMgr::Instance().CloseWindow<CityWindow>();
    Run(0.5f);
    Send::SendMsg(SendType::ShowFlyCoin, {CurrencyType::Diamond, from, 10, true});
    EXPECT_EQ(Flying(w), 0);
}

TEST_F(CityWindowTest, DiamondsLandOnTheCounterIconOtherCurrenciesOnTheCentre) {
    Store(1);
    Boot();
    CityWindow* w = Open();
    const eng::Vec3 icon = w->PlanePoint(*w->imgIcon);
    // The window's centre is zero, so its top edge lies at 667 / 100 = 6.67 and anything above 4
    // is well into the upper half.
    EXPECT_GT(icon.y, 4.f);  // near the top of a 1334-unit-tall window, in hundreds
    for (auto [type, end] : {std::pair{CurrencyType::Diamond, icon}, std::pair{CurrencyType::Gold, eng::Vec3(0.f)}}) {
        Send::SendMsg(SendType::ShowFlyCoin, {type, eng::Vec3(1.f, -2.f, 0.f), 1, false});
        FxCoinProxy* fx = nullptr;
        for (int i = 0; i < w->transform().childCount() && !fx; ++i)
            if (w->transform().GetChild(i)->gameObject()->activeSelf())
                fx = w->transform().GetChild(i)->gameObject()->GetComponent<FxCoinProxy>();
        ASSERT_NE(fx, nullptr);
        EXPECT_EQ(fx->spawnPos, eng::Vec3(1.f, -2.f, 0.f));
        EXPECT_LT(glm::length(fx->targetPos - end), 1e-3f);
        // Long enough for this diamond to land. Still flying, it could be picked up by the next
        // round's search in place of the new one.
        Run(6.f, 0.05f);
    }
}

TEST_F(CityWindowTest, TheBackButtonLeavesTheCityUnlessTheTutorialPointsElsewhere) {
    struct Case {
        const char* name;
        // Empty means that no building tutorial is running.
        std::optional<GuideState> buildGuide;
        bool leaves;
        int nextGuide;
        double diamonds = 0;
    };
    const Case cases[] = {
        {"no tutorial", std::nullopt, true, 0},
        {"tutorial at the back button", GuideState::Build_ClickBack, true, 1},
        {"tutorial at a purchase in reach", GuideState::Build_ClickUnlock, false, 0, Cost(1)},
        // Waiting there for diamonds the player has not got would strand them in the city.
        {"tutorial at a purchase out of reach", GuideState::Build_ClickUnlock, true, 0, Cost(1) - 1},
    };
    for (const Case& c : cases) {
        // Staying is right only for a purchase the player can pay for. One diamond short, the
        // button leaves the city but does not move the tutorial on, so that step is still waiting
        // on the next visit.
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Store(1, {}, c.diamonds);
        Boot();
        DataHooks::Get().guideStep.Swap([&c](GuideType t) { return t == GuideType::BuildGuide ? c.buildGuide : std::nullopt; });
        CityWindow* w = Open();
        // Forgets what starting and opening sent, so the counts below belong to the press alone.
        sent.clear();
        w->btnBack->onClick.Invoke();
        EXPECT_EQ(Sent(SendType::ExitCastle), c.leaves ? 1 : 0);
        EXPECT_EQ(Sent(SendType::NextGuide), c.nextGuide);
        EXPECT_EQ(BattleMgr::Instance().state, c.leaves ? BattleState::Main : BattleState::Build);
        EXPECT_EQ(WindowMgr::Instance().IsOpen("CityWindow"), !c.leaves);
    }
}

// ---------------------------------------------------------------- one flying diamond

TEST_F(CityWindowTest, ADiamondBurstsForHalfItsRadiusThenFliesAtFiveUnitsASecond) {
    Store(1);
    Boot();
    CityWindow* w = Open();
    // The burst's direction varies, so several diamonds are checked; the distance and times must
    // hold for each.
    for (int k = 0; k < 6; ++k) {
        eng::GameObject* go = ObjectPool::Instance().Get("Particle", "FxFly", &w->transform(), false);
        auto* fx = go->GetComponent<FxCoinProxy>();
        fx->SetData(CityWindow::FLY_ICON);
        fx->Spawn(eng::Vec3(0.f), eng::Vec3(0.f, 100.f, 0.f), 0.75f, 1.f);
        EXPECT_NEAR(glm::length(fx->flyPos), 0.75f, 1e-4);
        EXPECT_NEAR(fx->tweener.Duration(), 0.375f, 1e-4);
        // 0.36 s stops just short of the burst's 0.375 s and the next 0.03 s passes it, so the
        // tween read below is already the flight's.
        Run(0.36f, 0.01f);
        EXPECT_LT(glm::length(fx->Position()), 0.75f + 1e-3f);
        Run(0.03f, 0.01f);
        // Burst over at 0.375 s wherever it went; the flight takes its distance over five units a second.
        EXPECT_NEAR(fx->tweener.Duration(), glm::length(fx->targetPos - fx->flyPos) / 5.f, 0.01f);
        // At five units a second the target a hundred units away takes about 20 s, so the diamond
        // is still in the air and has to be ended by hand.
        fx->ClearData();
    }
    eng::GameObject* go = ObjectPool::Instance().Get("Particle", "FxFly", &w->transform(), false);
    auto* fx = go->GetComponent<FxCoinProxy>();
    fx->SetData(CityWindow::FLY_ICON);
    // With no radius there is no burst, and five units take exactly one second: still flying at
    // 0.95 s, gone at 1.05 s.
    fx->Spawn(eng::Vec3(0.f), eng::Vec3(5.f, 0.f, 0.f), 0.f, 1.f);
    Run(0.95f, 0.01f);
    EXPECT_TRUE(go->activeSelf());
    Run(0.1f, 0.01f);
    EXPECT_FALSE(go->activeSelf());
}

}  // namespace
}  // namespace citytest
