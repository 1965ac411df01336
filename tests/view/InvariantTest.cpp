// Whole levels played headless through the tap path, with the arrow-for-every-enemy rule checked after
// every frame: per colour, the arrows nobody has aimed yet equal the enemies nobody has reserved yet,
// and every reservation on the field belongs to exactly one aimed shot or flying arrow.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>

#include "ViewFixture.h"
#include "battle/archers/ArrowProxy.h"
#include "battle/formations/FormationProxy.h"
#include "battle/units/BossProxy.h"
#include "battle/units/SiegeBrokenFloorProxy.h"
#include "battle/units/SiegeProxy.h"
#include "battle/units/SoldierProxy.h"
#include "data/tables/RefBox.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "frame/pool/ObjectPool.h"
#include "frame/bus/Send.h"
#include "puzzle/box/BoxView.h"
#include "puzzle/level/LevelMgr.h"
#include "puzzle/play/GameMgr.h"
#include "puzzle/view/GameView.h"
#include "puzzle/view/GameViewMgr.h"

namespace {

constexpr int COLOURS = 10;  // ProductType 1..9, index 0 unused
using PerColour = std::array<int, COLOURS>;

int ArrowsIn(const BoxView& box) {
    const RefBox* row = RefBox::GetRefBox(box.data().BoxType);
    return row ? row->Count : 0;
}

int Slot(int colour) { return colour > 0 && colour < COLOURS ? colour : 0; }

struct Play {
    int level;
    std::uint64_t seed;
    int tapEvery;        // frames between taps
    int clearOnceEvery;  // frames between uses of the ClearOnce skill; 0 = never
    const char* name;
};

std::ostream& operator<<(std::ostream& os, const Play& p) { return os << p.name; }

// Reads the whole play's books: crates, slots, arrows in flight, the queue and every unit on the field.
class PlayBooks : public ViewFixture {
protected:
    VacanciesInfo& Slots() { return GameMgr::Instance().info->vacanciesInfo; }

    // Reservations held on each unit: slots turning to shoot at it and arrows flying to it.
    std::map<const EnemyProxy*, int> Reservations(std::string& fault) {
        std::map<const EnemyProxy*, int> held;
        for (const VacanciesItemInfo& s : Slots().infoList) {
            if (s.offsetCount != (s.isShooting ? 1 : 0))
                fault += "slot " + std::to_string(s.curIndex) + " has " + std::to_string(s.offsetCount) +
                         " aimed shots while shooting=" + std::to_string(s.isShooting) + "; ";
            if (!s.isShooting) continue;
            if (const EnemyProxy* t = s.targetEnemy.Get()) ++held[t];
            else fault += "slot " + std::to_string(s.curIndex) + " aims at nothing; ";
        }
        for (eng::Transform* c : View().arrowRoot->children()) {
            const ArrowProxy* arrow = c->gameObject()->GetComponent<ArrowProxy>();
            if (!arrow || !c->gameObject()->activeSelf() || !arrow->useFul) continue;
            const EnemyProxy* t = arrow->targetEnemy.Get();
            if (!t) {
                fault += "an arrow flies at nothing; ";
                continue;
            }
            ++held[t];
            bool reserved = false;
            if (t->enemyType() == EnemyType::Soldier) reserved = static_cast<const SoldierProxy*>(t)->isLocked;
            if (t->enemyType() == EnemyType::Boss) reserved = static_cast<const BossProxy*>(t)->offsetHP > 0;
            if (!reserved) fault += "an arrow flies at a " + t->gameObject()->name() + " that holds no reservation; ";
        }
        return held;
    }

    // Unreserved hit points per colour on the field; each unit's reservations must match what `held` says.
    PerColour FieldEnemies(std::map<const EnemyProxy*, int> held, std::string& fault) {
        PerColour out{};
        auto soldier = [&](const SoldierProxy* s, const char* where) {
            const int h = held[s];
            held.erase(s);
            if (h != (s->isLocked ? 1 : 0))
                fault += std::string(where) + " soldier of colour " + std::to_string(static_cast<int>(s->colorNum)) +
                         (s->isLocked ? " locked" : " free") + " with " + std::to_string(h) + " shots on it; ";
            if (!s->isLocked) ++out[static_cast<std::size_t>(Slot(static_cast<int>(s->colorNum)))];
        };
        for (const FormationProxy* f : View().enemyView->viewList) {
            for (const EnemyProxy* e : f->enemyList) {
                switch (e->enemyType()) {
                    case EnemyType::Soldier: soldier(static_cast<const SoldierProxy*>(e), "foot"); break;
                    case EnemyType::Boss: {
                        const auto* b = static_cast<const BossProxy*>(e);
                        const int h = held[b];
                        held.erase(b);
                        if (h != b->offsetHP)
                            fault += "boss of colour " + std::to_string(b->colorNum) + " holds " +
                                     std::to_string(b->offsetHP) + " reservations for " + std::to_string(h) + " shots; ";
                        out[static_cast<std::size_t>(Slot(b->colorNum))] += b->curHP - b->offsetHP;
                        break;
                    }
                    case EnemyType::Siege:
                        for (const auto& [floor, riders] : static_cast<const SiegeProxy*>(e)->floorSoldierList)
                            for (const SoldierProxy* r : riders) soldier(r, "riding");
                        break;
                }
            }
        }
        for (const auto& [unit, h] : held)
            fault += std::to_string(h) + " shots on a " + unit->gameObject()->name() + " that is not on the field (state " +
                     std::to_string(static_cast<int>(unit->state)) + "); ";
        return out;
    }

    PerColour UnaimedArrows() {
        PerColour out{};
        for (const BoxView* box : View().boxPile.AllBoxes())
            out[static_cast<std::size_t>(Slot(static_cast<int>(box->data().ProductType)))] += ArrowsIn(*box);
        for (const VacanciesItemInfo& s : Slots().infoList) {
            if (!s.inUse) continue;
            // A crate still flying to its slot has nothing aimed; a landed one keeps its unaimed rest.
            out[static_cast<std::size_t>(Slot(s.colorNum))] += s.isFlying ? s.ammoCount : s.ammoCount - s.offsetCount;
        }
        return out;
    }

    // Empty when the rule holds; otherwise what breaks it.
    std::string Check() {
        std::string fault;
        PerColour enemies = FieldEnemies(Reservations(fault), fault);
        for (ProductType c : View().enemyView->useColorList) ++enemies[static_cast<std::size_t>(Slot(static_cast<int>(c)))];
        const PerColour arrows = UnaimedArrows();
        for (std::size_t c = 0; c < COLOURS; ++c) {
            if (arrows[c] == enemies[c]) continue;
            fault += "colour " + std::to_string(c) + ": " + std::to_string(arrows[c]) + " arrows not yet aimed, " +
                     std::to_string(enemies[c]) + " enemies not yet reserved; ";
        }
        return fault;
    }

    // A shot aimed at the same arrow count for over a second never left the bow.
    std::string CheckShotsLeave() {
        std::string fault;
        for (const VacanciesItemInfo& s : Slots().infoList) {
            const auto i = static_cast<std::size_t>(s.curIndex);
            aimingFrames[i] = s.isShooting && aimingAmmo[i] == s.ammoCount ? aimingFrames[i] + 1 : 0;
            aimingAmmo[i] = s.ammoCount;
            if (aimingFrames[i] > 60) fault += "slot " + std::to_string(s.curIndex) + " has aimed one shot for a second; ";
        }
        return fault;
    }

    // Taps the first crate a tap would take, through the camera, when a slot is free.
    void Tap() {
        if (GameMgr::Instance().GetCanUseArea() == -1) return;
        const auto free = GameViewMgr::Instance().FreeBoxes();
        if (free.empty()) return;
        const std::size_t before = View().boxPile.AllBoxes().size();
        GameViewMgr::Instance().TapScreen(GameViewMgr::Instance().ScreenPointOf(*free.front()));
        ++taps;
        if (View().boxPile.AllBoxes().size() == before) ++misses;
    }

    int taps = 0, misses = 0;
    std::array<int, VacanciesInfo::MAX_ARCHERY> aimingFrames{}, aimingAmmo{};
};

class InvariantTest : public PlayBooks, public ::testing::WithParamInterface<Play> {};

TEST_P(InvariantTest, EveryUnaimedArrowHasExactlyOneUnreservedEnemyOnEveryFrame) {
    const Play& play = GetParam();
    Boot();
    eng::Random::Seed(play.seed);
    GameViewMgr::Instance().StartLevel(play.level);
    // From the moment the demand is handed to the enemies.
    ASSERT_TRUE(StepUntil([this] { return View().DemandReady(); }, 600));
    LevelInfo& level = *LevelMgr::Instance().levelInfo;
    const int total = level.TotalLockCount;
    ASSERT_GT(total, 0);

    int revives = 0, skills = 0, bossFrames = 0, vehicleFrames = 0, deadFor = 0;
    bool won = false;
    int frame = 0;
    for (; frame < 60 * 900 && !won; ++frame) {
        if (const std::string fault = Check() + CheckShotsLeave(); !fault.empty())
            FAIL() << play.name << ", frame " << frame << " (" << revives << " revives, " << skills
                   << " skills so far): " << fault;
        for (const FormationProxy* f : View().enemyView->viewList)
            for (const EnemyProxy* e : f->enemyList) {
                bossFrames += e->enemyType() == EnemyType::Boss ? 1 : 0;
                vehicleFrames += e->enemyType() == EnemyType::Siege ? 1 : 0;
            }
        Step(1);
        won = level.TotalLockCount <= 0 && !level.canCountWin;
        if (GameMgr::Instance().CheckDead()) {
            // A player who always takes the second chance, a second after the fall.
            if (++deadFor == 60) {
                Send::SendMsg(SendType::Revive, {});
                ++revives;
                deadFor = 0;
            }
            continue;
        }
        if (!GameViewMgr::Instance().CheckCanCtrl()) continue;
        if (play.clearOnceEvery > 0 && frame % play.clearOnceEvery == play.clearOnceEvery - 1 &&
            GameMgr::Instance().GetHasBoxArea() != -1) {
            Send::SendMsg(SendType::UseSkill, {SkillType::ClearOnce});
            ++skills;
        }
        if (frame % play.tapEvery == 0) Tap();
    }
    EXPECT_EQ(Check(), "") << "after the last frame";
    RecordProperty("frames", frame);
    RecordProperty("revives", revives);
    EXPECT_TRUE(won) << level.TotalLockCount << " of " << total << " arrows left after " << frame << " frames";
    EXPECT_TRUE(View().boxPile.AllBoxes().empty());
    EXPECT_TRUE(View().enemyView->useColorList.empty());
    EXPECT_LT(misses * 10, taps) << "taps through the camera find the crate they aim at";
    if (play.clearOnceEvery > 0) {
        EXPECT_GT(skills, 0);
    }
    if (play.level >= EnemyView::SIEGE_MIN_LEVEL) {
        EXPECT_GT(bossFrames, 0) << "the play should have met a boss";
        EXPECT_GT(vehicleFrames, 0) << "the play should have met a siege vehicle";
    }
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
}

// Levels 6 and 9 are special stages with bosses and siege vehicles; seeds change layout and waves.
const Play PLAYS[] = {
    {1, 11, 6, 0, "Level1Seed11"},
    {1, 23, 30, 0, "Level1Seed23Slow"},
    {6, 11, 6, 0, "Level6Seed11"},
    {6, 7, 20, 0, "Level6Seed7Slow"},
    {6, 31, 6, 600, "Level6Seed31ClearOnce"},
    {9, 5, 10, 0, "Level9Seed5"},
    {9, 43, 6, 900, "Level9Seed43ClearOnce"},
};

INSTANTIATE_TEST_SUITE_P(Plays, InvariantTest, ::testing::ValuesIn(PLAYS),
                         [](const auto& info) { return std::string(info.param.name); });

using ShotAndPoolTest = PlayBooks;

// One layer of small crates, nothing stacked.
LevelData Row() {
    BoxLayer layer;
    for (int i = 0; i < 6; ++i)
        layer.push_back(ViewFixture::Crate(BoxType::Small, -1.05f + 0.42f * i, -0.63f, ProductType::Soldier_1));
    return ViewFixture::Layout(2, {layer});
}

// ClearOnce taken while the archer is still turning leaves its reset pending; the slot's next shot must
// still leave the bow instead of being cut off by that stale reset.
TEST_F(ShotAndPoolTest, AShotCutShortByClearOnceDoesNotSwallowTheSlotsNextShot) {
    StoreLayout(Row());
    Boot();
    StartAndWaitReady(2);
    ShowAndWaitEnabled();
    StandInTarget();
    VacanciesItemInfo& slot = Slots().infoList[0];

    GameViewMgr::Instance().FreeBoxes().front()->OnClick();
    ASSERT_TRUE(StepUntil([&slot] { return slot.isShooting; }, 60));
    Send::SendMsg(SendType::UseSkill, {SkillType::ClearOnce});  // still turning: no "Shoot" yet
    ASSERT_FALSE(slot.inUse);
    Step(10);

    GameViewMgr::Instance().FreeBoxes().front()->OnClick();
    ASSERT_EQ(slot.ammoCount, 2);
    ASSERT_TRUE(StepUntil([&slot] { return slot.isShooting; }, 60));
    EXPECT_TRUE(StepUntil([&slot] { return slot.ammoCount < 2; }, 60)) << "the aimed arrow never left the bow";
}

// A soldier thrown by its death comes back from the pool in one piece: the ragdoll parts sit where the
// model has them, so its torso and the point arrows aim at are on the body again.
TEST_F(ShotAndPoolTest, ASoldierBackFromThePoolStandsInOnePiece) {
    Boot();
    eng::GameObject* go = ObjectPool::Instance().Get("Enemy/Unit", "Soldier", nullptr, false);
    ASSERT_NE(go, nullptr);
    auto* soldier = go->GetComponent<SoldierProxy>();
    eng::Transform* hips = go->transform().Find("mixamorig_Hips");
    eng::Transform* spine = go->transform().Find("mixamorig_Hips/mixamorig_Spine");
    ASSERT_TRUE(soldier && hips && spine);
    const eng::Vec3 hipsAt = hips->localPosition(), spineAt = spine->localPosition();
    go->transform().SetPosition(eng::Vec3(0.f, 0.f, 8.f));
    soldier->SetData(ProductType::Soldier_1, nullptr, nullptr, -1);
    Step(2);
    soldier->Damage();
    ASSERT_TRUE(StepUntil([&] { return !go->activeSelf(); }, 300)) << "the dead soldier goes back to the pool";
    ASSERT_EQ(ObjectPool::Instance().Get("Enemy/Unit", "Soldier", nullptr, false), go);
    soldier->SetData(ProductType::Soldier_2, nullptr, nullptr, -1);
    EXPECT_LT(glm::distance(hips->localPosition(), hipsAt), 1e-3f);
    EXPECT_LT(glm::distance(spine->localPosition(), spineAt), 1e-3f);
}

// Debris of a destroyed vehicle floor goes back to the pool once its burst is over, its pieces put back,
// so a long battle does not keep one more debris object for every floor it breaks.
TEST_F(ShotAndPoolTest, FloorDebrisReturnsToThePoolAfterItsBurst) {
    Boot();
    eng::GameObject* debris = ObjectPool::Instance().Get("Item/SiegeBroken", "Floor1", nullptr, false);
    ASSERT_NE(debris, nullptr);
    auto* broken = debris->GetComponent<SiegeBrokenFloorProxy>();
    ASSERT_TRUE(broken && debris->transform().childCount() > 0);
    eng::Transform* piece = debris->transform().GetChild(0);
    const eng::Vec3 at = piece->localPosition();
    debris->transform().SetPosition(eng::Vec3(0.f, 1.f, 8.f));
    broken->SetBroken();
    Step(20);
    EXPECT_TRUE(debris->activeSelf()) << "still bursting";
    EXPECT_TRUE(StepUntil([&] { return !debris->activeSelf(); }, 30));
    EXPECT_LT(glm::distance(piece->localPosition(), at), 1e-4f);
    EXPECT_NEAR(piece->localScale().x, 1.f, 1e-4f);
    EXPECT_EQ(ObjectPool::Instance().Get("Item/SiegeBroken", "Floor1", nullptr, false), debris);
}

}  // namespace
