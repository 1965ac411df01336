// The refresh shuffle of the pile, the ClearOnce volley, the unlock of a closed slot, and the shipped
// level scene data.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>

#include "ViewFixture.h"
#include "battle/archers/ArcheryProxy.h"
#include "battle/units/SoldierProxy.h"
#include "battle/waves/EnemyView.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/audio/null/NullAudioDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "frame/pool/ObjectPool.h"
#include "frame/bus/Send.h"
#include "frame/sound/Sounds.h"
#include "puzzle/box/BoxView.h"
#include "puzzle/level/LevelMgr.h"
#include "puzzle/pile/BoxRowLayer.h"
#include "puzzle/play/GameMgr.h"
#include "puzzle/view/GameView.h"
#include "puzzle/view/GameViewMgr.h"
#include "puzzle/PuzzleHooks.h"

namespace {

using SkillAndSlotTest = ViewFixture;

// Plays levels through the fixture and checks what skills, slot unlocks, a revive and a return to
// the level leave behind. Apart from the scene data test, each test boots, starts a level and
// waits until it is ready; those that tap or move crates also wait until the crates are enabled.
// They then send bus messages or click, step the frames a movement needs, and read the results
// from the view objects and the managers' info. The scene data test skips the boot and takes its
// objects straight from the pool.
constexpr auto S = BoxType::Small;
constexpr auto M = BoxType::Medium;

using Place = std::tuple<int, int, int>;  // x, z in millimetres, yaw in degrees
// Rounding to whole millimetres and degrees absorbs the float error a move leaves, so places can
// be compared exactly: x -0.63 becomes -630.
Place PlaceOf(const BoxView* b) {
    const auto p = b->transform().localPosition();
    return {static_cast<int>(std::lround(p.x * 1000)), static_cast<int>(std::lround(p.z * 1000)),
            static_cast<int>(std::lround(b->transform().localEulerAngles().y))};
}

TEST_F(SkillAndSlotTest, RefreshTradesPlacesOnlyWithinASizeOfALayerAndKeepsTheContactRule) {
    BoxLayer bottom, top;
    // Four small crates in a row at x -0.63, -0.21, 0.21 and 0.63. The two top crates sit exactly
    // over the first and last of them, so a shuffle of this row changes which crates are blocked.
    for (int i = 0; i < 4; ++i)
        bottom.push_back(Crate(S, -0.63f + 0.42f * i, -0.21f, static_cast<ProductType>(i + 1)));
    bottom.push_back(Crate(M, -0.42f, 0.21f, ProductType::Soldier_5));
    bottom.push_back(Crate(M, 0.42f, 0.21f, ProductType::Soldier_6));
    top.push_back(Crate(S, -0.63f, -0.21f, ProductType::Soldier_7));
    top.push_back(Crate(S, 0.63f, -0.21f, ProductType::Soldier_8));
    StoreLayout(Layout(2, {bottom, top}));
    Boot();
    StartAndWaitReady(2);
    ShowAndWaitEnabled();

    // Grouped by layer and size, and blind to which crate stands where. If these sets are equal
    // before and after, places were traded only inside a group and none was lost or doubled.
    std::map<std::pair<int, BoxType>, std::multiset<Place>> before;
    std::map<const BoxView*, ProductType> colours;
    for (int j = 0; j < 2; ++j)
        for (BoxView* b : Layer(j)) {
            before[{j, b->Type}].insert(PlaceOf(b));
            colours[b] = b->data().ProductType;
        }
    // Remembers the crates by pointer, to show later that the shuffle moves them without
    // reordering the list.
    const auto order0 = Layer(0);
    std::map<const BoxView*, Place> placeBefore;
    for (BoxView* b : Layer(0)) placeBefore[b] = PlaceOf(b);

    // A fixed seed keeps the shuffle the same from run to run; the moved count further down guards
    // against a seed that happens to change nothing.
    eng::Random::Seed(5);
    Send::SendMsg(SendType::UseSkill, {SkillType::Refresh});
    EXPECT_EQ(eng::Audio::Recorder()->Count("Sound/" + std::string(Sounds::SKILL)), 1);
    BoxView* moving = Layer(1)[0];
    // The message is handled at once, so the crate is already marked as moving before a single
    // frame has passed.
    EXPECT_TRUE(moving->canEnter);
    moving->OnClick();  // taps wait for the move to end
    EXPECT_FALSE(moving->isUsed);
    // Long enough for the move to finish; the flag must be down and the scale back at 1
    // afterwards.
    Step(50);

    std::map<std::pair<int, BoxType>, std::multiset<Place>> after;
    for (int j = 0; j < 2; ++j)
        for (BoxView* b : Layer(j)) {
            after[{j, b->Type}].insert(PlaceOf(b));
            EXPECT_EQ(b->data().ProductType, colours[b]) << "colours travel with their crates";
            EXPECT_FALSE(b->canEnter);
            EXPECT_NEAR(b->transform().localScale().x, 1.f, 1e-4f);
        }
    EXPECT_EQ(after, before);
    int moved = 0;
    // Only the bottom layer counts here, since the blocking check below depends on its crates
    // having changed places.
    for (BoxView* b : Layer(0)) moved += PlaceOf(b) != placeBefore[b] ? 1 : 0;
    EXPECT_GT(moved, 0) << "the shuffle moved nothing; the checks below would prove little";
    EXPECT_EQ(Layer(0), order0) << "the lists keep their order; only places change";

    // Whatever now lies under a top crate is blocked again; everything else is free.
    for (BoxView* b : Layer(0)) {
        // The 0.05 tolerance is far below the 0.42 between neighbouring places, so only a crate
        // directly under a top one counts as covered. The medium crates at z 0.21 are 0.42 away
        // from the top row and stay free.
        bool covered = false;
        for (BoxView* t : Layer(1)) covered |= std::abs(t->transform().localPosition().x - b->transform().localPosition().x) < 0.05f &&
                                                std::abs(t->transform().localPosition().z - b->transform().localPosition().z) < 0.05f;
        EXPECT_EQ(b->IsEnable, !covered) << "crate of colour " << static_cast<int>(b->data().ProductType);
    }
}

TEST_F(SkillAndSlotTest, TheUnlockButtonOpensTheWaitingSlotAndOffersTheNext) {
    StoreLayout(Layout(2, {{Crate(S, 0.f, 0.f, ProductType::Soldier_1)}}));
    Boot();
    StartAndWaitReady(2);
    VacanciesView& row = View().vacanciesView;
    ASSERT_EQ(row.viewList.size(), 7u);
    // The starting row: slots 0 to 3 are open with an archer, slot 4 is closed and offers the
    // button, slots 5 and 6 are closed without one.
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        VacanciesItemView* v = row.Get(i);
        EXPECT_EQ(v->lockGO->activeSelf(), i >= 4);
        EXPECT_EQ(v->btnUnlock->activeSelf(), i == 4);
        EXPECT_EQ(v->archery->gameObject()->activeSelf(), i < 4);
    }
    int granted = 0;
    // Takes the advertisement's place and grants the reward at once, so the unlock is complete
    // when TryUnlock returns. It holds a reference to a local, which is why the hook is emptied
    // right after the call.
    PuzzleHooks::Get().unlockAd.Swap([&granted](std::function<void()> ok) {
        ++granted;
        ok();
    });
    row.Get(4)->TryUnlock();
    PuzzleHooks::Get().unlockAd.Swap(nullptr);
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(GameMgr::Instance().info->vacanciesInfo.infoList[4].State, UnlockState::Unlock);
    EXPECT_FALSE(row.Get(4)->lockGO->activeSelf());
    EXPECT_TRUE(row.Get(4)->archery->gameObject()->activeSelf());
    // The button moves on to the next closed slot, and the stored state must say the same as the
    // view.
    EXPECT_TRUE(row.Get(5)->btnUnlock->activeSelf());
    EXPECT_EQ(GameMgr::Instance().info->vacanciesInfo.infoList[5].State, UnlockState::WaitUnlock);
    EXPECT_EQ(GameMgr::Instance().GetCanUseArea(), 0);
    EXPECT_EQ(eng::Audio::Recorder()->Count("Sound/" + std::string(Sounds::SLOT_UNLOCK)), 1);

    // A restart closes it again.
    Send::SendMsg(SendType::RestartLevel, {});
    // The restart takes effect within the message, with no frames stepped: slot 4 is locked again
    // and slot 5 loses its offer.
    EXPECT_TRUE(row.Get(4)->lockGO->activeSelf());
    EXPECT_FALSE(row.Get(5)->btnUnlock->activeSelf());
}

TEST_F(SkillAndSlotTest, AReviveAsksFirstForWhatTheSlotsHold) {
    StoreLayout(Layout(2, {{Crate(S, -0.63f, 0.f, ProductType::Soldier_7), Crate(S, 0.63f, 0.f, ProductType::Soldier_8),
                            Crate(M, 0.f, 0.63f, ProductType::Soldier_1)}}));
    Boot();
    StartAndWaitReady(2);
    ShowAndWaitEnabled();
    // The tap order decides the slots. The later crate in the list goes first, so the expected
    // queue follows the slots and not the layout.
    Layer(0)[1]->OnClick();  // colour 8 to slot 0
    Layer(0)[0]->OnClick();  // colour 7 to slot 1
    Step(25);
    Send::SendMsg(SendType::Revive, {});
    const auto& queue = View().enemyView->useColorList;
    // Guards the copy of the first four entries below, which would run past the end of a shorter
    // queue.
    ASSERT_GE(queue.size(), 4u);
    const std::vector<ProductType> front(queue.begin(), queue.begin() + 4);
    // Each small crate holds two arrows, so slot 0 puts its colour in front twice and slot 1
    // follows with its own two.
    EXPECT_EQ(front, (std::vector<ProductType>{ProductType::Soldier_8, ProductType::Soldier_8, ProductType::Soldier_7,
                                               ProductType::Soldier_7}));
    // Two small crates and one medium give 2 + 2 + 4 = 8 arrows, and the queue holds one entry for
    // each. A revive that put the held colours in front without removing their old entries would
    // make 12.
    EXPECT_EQ(queue.size(), 8u) << "the held arrows replace their own entries; none is added";
    // The revive also opens the slot that was waiting, without going through the unlock hook.
    EXPECT_EQ(GameMgr::Instance().info->vacanciesInfo.infoList[4].State, UnlockState::Unlock);
}

TEST_F(SkillAndSlotTest, LeavingAndComingBackReusesThePooledObjects) {
    Boot();
    StartAndWaitReady(1);
    ShowAndWaitEnabled();
    // Taken once the level is fully shown, so later rounds are compared at the same point. An
    // object made anew instead of reused would raise the count.
    const int objects = engine->scene().ObjectCount();
    // Two rounds, because the second leaves a level that was itself built from pooled objects.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Send::SendMsg(SendType::ExitBattle, {});
        Step(2);
        EXPECT_FALSE(View().HasScene());
        StartAndWaitReady(1);
        ShowAndWaitEnabled();
        EXPECT_EQ(engine->scene().ObjectCount(), objects);
    }
}

TEST_F(SkillAndSlotTest, TheShippedLevelSceneCarriesEveryPartTheCodeLooksUp) {
    eng::GameObject* game = ObjectPool::Instance().Get("Game", "Game", nullptr, false);
    ASSERT_NE(game, nullptr);
    // The paths are looked up as plain strings, so a renamed or moved node would show up only as a
    // null at run time.
    for (const char* path : {"ArrowRoot", "GameCamera", "Ground/BGType", "AtkPoints", "Box", "Area/PointRoot",
                             "Area/AreaRoot", "Enemy/CreatePoint", "Enemy/FormationRoot", "Ground/CBlood/B1/imgFill"})
        EXPECT_NE(game->transform().Find(path), nullptr) << path;
    EXPECT_EQ(game->transform().Find("Ground/BGType")->childCount(), 5);
    // One point for each of the seven slots in the row.
    EXPECT_EQ(game->transform().Find("Area/PointRoot")->childCount(), 7);
    EXPECT_NEAR(game->transform().Find("Enemy/CreatePoint")->position().z, 20.f, 1.f);

    eng::GameObject* slot = ObjectPool::Instance().Get("Game", "Vacancies", false);
    ASSERT_NE(slot, nullptr);
    for (const char* path : {"Bottom/Temporary", "Bottom/Temporary/btnUnlock", "BoxPoint", "Crossbow/ArrowPoint", "bubble"})
        EXPECT_NE(slot->transform().Find(path), nullptr) << path;
    auto* archer = slot->transform().Find("Crossbow")->gameObject();
    EXPECT_NE(archer->GetComponent<ArcheryProxy>(), nullptr);
    auto* anim = archer->GetComponent<eng::Animator>();
    ASSERT_NE(anim, nullptr);
    EXPECT_TRUE(anim->HasParameter("Shoot") && anim->HasParameter("Reset"));

    // Both arrays are indexed by the numeric value of the box type, which the loop checks against
    // each prefab: 0 is small with 2 arrows, 1 medium with 4, 2 large with 8.
    const int arrows[] = {2, 4, 8};
    const char* names[] = {"Box_Small", "Box_Medium", "Box_Large"};
    for (int t = 0; t < 3; ++t) {
        SCOPED_TRACE(names[t]);
        eng::GameObject* box = ObjectPool::Instance().Get("Box", names[t], false);
        ASSERT_NE(box, nullptr);
        BoxView* view = box->GetComponent<BoxView>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(static_cast<int>(view->Type), t);
        EXPECT_NE(box->tag().find("Box"), std::string::npos);
        EXPECT_EQ(box->layer(), eng::Layers::NameToLayer("ClickTrigger"));
        // Each crate carries two box colliders, told apart by isTrigger. A missing or extra one of
        // either kind fails the counts.
        int triggers = 0, solids = 0;
        for (auto* c : box->GetComponents<eng::BoxCollider>()) (c->isTrigger ? triggers : solids)++;
        EXPECT_EQ(triggers, 1);
        EXPECT_EQ(solids, 1);
        // A taller crate would reach into the layer above it.
        EXPECT_LE(view->boxCol()->size.y, BoxView::LAYER_HEIGHT);
        ASSERT_EQ(view->colorRoot->childCount(), 9);
        for (int c = 0; c < 9; ++c) EXPECT_EQ(view->colorRoot->GetChild(c)->GetChild(0)->gameObject()->name(), "Cover");
        EXPECT_EQ(view->arrowTr->childCount(), arrows[t]);
    }
    // Runs one frame before the log is read, so that errors and warnings raised during an update
    // are counted as well.
    engine->Frame(1.f / 60.f);
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Warning), 0);
}

}  // namespace

namespace {

// More arrows in the slot than soldiers of its colour on the field: one arrow each for those there,
// and the rest taken off the queue and the level's count, so the level can still end.
TEST_F(SkillAndSlotTest, ClearOnceWithMoreArrowsThanTargetsShootsEachOnceAndDropsTheRestFromTheQueue) {
    // A large crate's arrows against the few soldiers of its colour the first formation brings.
    StoreLayout(Layout(2, {{Crate(BoxType::Large, -0.42f, -0.42f, ProductType::Soldier_1),
                            Crate(S, 0.63f, -0.63f, ProductType::Soldier_2), Crate(S, 0.63f, 0.f, ProductType::Soldier_2)}}));
    Boot();
    StartAndWaitReady(2);
    ShowAndWaitEnabled();
    constexpr int COLOUR = static_cast<int>(ProductType::Soldier_1);
    EnemyView& enemies = *View().enemyView;
    VacanciesItemInfo& slot = GameMgr::Instance().info->vacanciesInfo.infoList[0];
    // A copy, so that begin, end and the iterator found between them belong to one container.
    const std::vector<BoxView*> row = Layer(0);
    const auto large = std::find_if(row.begin(), row.end(), [](const BoxView* b) { return b->Type == BoxType::Large; });
    ASSERT_NE(large, row.end());
    (*large)->OnClick();
    // The skill needs a crate that has landed and at least one soldier to aim at. Up to 900 steps,
    // 15 s at 60 a second, are allowed for the formation to come within reach.
    ASSERT_TRUE(StepUntil([&] { return slot.inUse && !slot.isFlying && !enemies.GetCanShootTargetList(COLOUR, true).empty(); }, 900));

    // Copied before the skill is used, because afterwards the same query leaves out the soldiers
    // already aimed at.
    const std::vector<EnemyProxy*> targets = enemies.GetCanShootTargetList(COLOUR, true);
    const int arrows = slot.ammoCount;
    const int onField = static_cast<int>(targets.size());
    // With as many targets as arrows nothing would be dropped and the checks below would hold
    // trivially. With 8 arrows and 3 targets, for example, 3 are shot and 5 must leave both the
    // queue and the level's count.
    ASSERT_GT(arrows, onField) << "the fixture needs fewer targets than arrows";
    auto queued = [&] { return std::count(enemies.useColorList.begin(), enemies.useColorList.end(), ProductType::Soldier_1); };
    const long queuedBefore = queued();
    ASSERT_GE(queuedBefore, arrows - onField) << "the soldiers still to come ask for the rest";
    // Has to fall by the same number as the queue; if only one of them dropped, the level would
    // wait for soldiers that never come, or count too few.
    const int countBefore = LevelMgr::Instance().levelInfo->TotalLockCount;

    Send::SendMsg(SendType::UseSkill, {SkillType::ClearOnce});
    EXPECT_FALSE(slot.inUse) << "the slot is emptied in one volley";
    EXPECT_EQ(queued(), queuedBefore - (arrows - onField));
    EXPECT_EQ(LevelMgr::Instance().levelInfo->TotalLockCount, countBefore - (arrows - onField));
    for (EnemyProxy* t : targets)
        EXPECT_TRUE(static_cast<SoldierProxy*>(t)->isLocked) << "every soldier there has an arrow coming";
    EXPECT_TRUE(enemies.GetCanShootTargetList(COLOUR, true).empty()) << "none is aimed at twice";
}

}  // namespace
