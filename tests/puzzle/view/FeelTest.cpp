// How the game answers in time and sound: the hit-stop on game time, the streak's rising chime as the
// null driver hears it, and the stored reduced-effects switch reaching the shake.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LevelWorld.h"
#include "battle/feel/HitFlash.h"
#include "frame/timers/HitStop.h"
#include "battle/feel/Streak.h"
#include "camera/ScreenShake.h"
#include "city/economy/SettingsMgr.h"
#include "engine/audio/Audio.h"
#include "engine/audio/null/NullAudioDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/PrefStore.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/RenderComponents.h"
#include "frame/pool/ObjectPool.h"
#include "frame/boot/BootTable.h"
#include "frame/Effects.h"
#include "frame/sound/SoundMgr.h"
#include "frame/sound/Sounds.h"
#include "game/BootWiring.h"

namespace {

constexpr float FRAME = 1.f / 60.f;

// Hit-stop, streak, effects switch and time scale are shared by the whole process. The constructor
// clears the first two and the destructor restores the others, so a test that stops half way does
// not leave the next one frozen or with reduced effects.
class FeelTest : public ::testing::Test {
protected:
    FeelTest() {
        // Members are built before this body runs, so the resets also clear anything that building
        // the world may have set.
        HitStop::ResetForTests();
        Streak::ResetForTests();
    }
    ~FeelTest() override {
        Effects::Choose(false);
        eng::Time::SetTimeScale(1.f);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.engine().Frame(FRAME);
    }

    LevelWorld world{3};
};

TEST_F(FeelTest, HitStopFreezesGameTimeForItsRealTimeThenGivesItBack) {
    struct Case {
        const char* what;
        float scaleBefore;   // what runs when the blow lands
        float setDuring;     // a scale someone else sets mid-freeze; < 0 for none
        float frozenScale;   // the scale while it lasts
        float scaleAfter;
    };
    const Case cases[] = {
        {"normal play", 1.f, -1.f, 0.f, 1.f},
        {"slowed play comes back slowed", 0.5f, -1.f, 0.f, 0.5f},
        {"a pause already on is left alone", 0.f, -1.f, 0.f, 0.f},
        {"a scale set meanwhile wins", 1.f, 0.25f, 0.25f, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Time::SetTimeScale(c.scaleBefore);
        Frames(1);
        // The freeze puts the earlier scale back only if nobody changed it meanwhile. In the last
        // case 0.25 is set during the freeze and must stay, instead of being overwritten by the 1
        // from before the blow.
        HitStop::Instance().Begin(HitStop::BOSS_KILL_SECONDS);
        if (c.setDuring >= 0.f) eng::Time::SetTimeScale(c.setDuring);
        const double gameTime = eng::Time::time();
        Frames(3);  // 50 ms: still within the 60
        EXPECT_FLOAT_EQ(eng::Time::timeScale(), c.frozenScale);
        // Game time stands still only at scale 0; in the last case it moves on at a quarter of its
        // speed.
        if (c.frozenScale == 0.f) {
            EXPECT_DOUBLE_EQ(eng::Time::time(), gameTime);
        }
        // The fourth frame brings the real time to about 67 ms, past the 60, even though game time
        // has not advanced.
        Frames(1);
        EXPECT_FALSE(HitStop::Instance().Active());
        EXPECT_FLOAT_EQ(eng::Time::timeScale(), c.scaleAfter);
    }
}

TEST_F(FeelTest, ASecondBlowOnlyEverLengthensTheFreeze) {
    HitStop::Instance().Begin(0.08f);
    // Two frames use up 33 ms of the 80 and leave about 47. The second blow asks for 30, so the
    // longer remainder stands: it is neither replaced nor added to.
    Frames(2);
    HitStop::Instance().Begin(0.03f);  // shorter than what is left
    EXPECT_NEAR(HitStop::Instance().Left(), 0.08f - 2 * FRAME, 1e-5f);
    // Five frames make 83 ms, just past the first blow's 80. Had the two lengths been added, play
    // would still be frozen here.
    Frames(3);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1.f);
}

TEST_F(FeelTest, AStreakCountsUsefulMomentsAndLapsesOrBreaks) {
    Streak& s = Streak::Instance();
    // Note takes the moment as an argument and returns the new length of the streak, so gaps can
    // be tested without running frames.
    EXPECT_EQ(s.Note(0.0), 1);
    EXPECT_EQ(s.Note(1.0), 2);
    EXPECT_EQ(s.Note(1.0 + Streak::WINDOW_SECONDS), 3);  // just in time
    EXPECT_EQ(s.Count(10.0), 0);                         // a quiet spell ends it
    EXPECT_EQ(s.Note(10.0), 1);
    s.Note(10.5);
    // The next moment comes only half a second later, so a count of 1 is due to Break and not to a
    // lapse.
    s.Break();  // a wasted tap
    EXPECT_EQ(s.Note(11.0), 1);
}

TEST_F(FeelTest, TheStreakChimeRisesInPitchFromItsAnnouncementToACap) {
    world.engine().scene().CreateGameObject("Boot")->AddComponent<SoundMgr>();
    std::vector<int> shown;
    Streak::Instance().onStreak.Add([&shown](int n) { shown.push_back(n); });
    const int moments = 20;
    for (int i = 0; i < moments; ++i) {
        Frames(12);  // 0.2 s apart: past the sound's cooldown, well inside the streak's window
        Streak::Instance().Note(eng::Time::time());
    }
    std::vector<float> pitches;
    for (const eng::AudioPlay& p : eng::Audio::Recorder()->Played())
        if (p.clip == "Sound/" + std::string(Sounds::STREAK)) pitches.push_back(p.pitch);
    // The first moments are silent. If SHOW_FROM were 3, for instance, 20 moments would give 20 -
    // 3 + 1 = 18 chimes, with one announcement for each.
    ASSERT_EQ(pitches.size(), static_cast<std::size_t>(moments - Streak::SHOW_FROM + 1));
    ASSERT_EQ(shown.size(), pitches.size());
    EXPECT_EQ(shown.front(), Streak::SHOW_FROM);
    EXPECT_FLOAT_EQ(pitches.front(), 1.f);
    for (std::size_t i = 1; i < pitches.size(); ++i) {
        SCOPED_TRACE(i);
        // The pitch must rise strictly until the chime before has reached the cap, and from there
        // on stay exactly on it.
        if (pitches[i - 1] < Streak::MAX_PITCH) {
            EXPECT_GT(pitches[i], pitches[i - 1]);
        } else {
            EXPECT_FLOAT_EQ(pitches[i], Streak::MAX_PITCH);
        }
    }
    // Makes sure that the 20 moments really reach the cap; without this the flat branch above
    // might never run.
    EXPECT_FLOAT_EQ(pitches.back(), Streak::MAX_PITCH);
}

TEST_F(FeelTest, AHitFlashesTheUnitForAMomentUnlessEffectsAreReducedAndTheNumberFloatsEither) {
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced);
        Effects::Choose(reduced);
        eng::GameObject* unit = world.engine().scene().CreateGameObject("Unit");
        auto* body = world.engine().scene().CreateGameObject("Body", &unit->transform())->AddComponent<eng::MeshRenderer>();
        HitFlash::Play(*unit, eng::Vec3(0.f, 1.f, 0.f), 1);
        // Reduced effects leave the body at its plain tint, but the damage number is information,
        // so it is expected in both rounds.
        EXPECT_FLOAT_EQ(body->color.r, reduced ? 1.f : HitFlash::FLASH_TINT);
        eng::TextMesh* number = nullptr;
        for (eng::TextMesh* t : world.engine().scene().FindObjectsOfType<eng::TextMesh>())
            if (t->text == "-1") number = t;
        ASSERT_NE(number, nullptr);
        Frames(3);  // 50 ms
        EXPECT_FLOAT_EQ(body->color.r, reduced ? 1.f : HitFlash::FLASH_TINT);
        // At 50 ms the tint was still on and at 100 ms it is gone, so the length of the flash must
        // lie between the two.
        Frames(3);
        EXPECT_FLOAT_EQ(body->color.r, 1.f);
        EXPECT_GT(number->transform().position().y, 1.f + HitFlash::NUMBER_LIFT);  // rising
        Frames(40);
        EXPECT_FALSE(number->gameObject()->activeInHierarchy());  // back in the pool
    }
}

TEST_F(FeelTest, FlashesThatOverlapEachRestoreTheirOwnUnitOnTime) {
    auto makeUnit = [&](const char* name) {
        eng::GameObject* unit = world.engine().scene().CreateGameObject(name);
        world.engine().scene().CreateGameObject("Body", &unit->transform())->AddComponent<eng::MeshRenderer>();
        return unit;
    };
    eng::GameObject* first = makeUnit("First");
    eng::GameObject* second = makeUnit("Second");
    auto tint = [](eng::GameObject* unit) { return unit->GetComponentInChildren<eng::MeshRenderer>()->color.r; };
    // Three rounds, so a later round flashes with what the earlier ones left behind.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        HitFlash::Play(*first, eng::Vec3(0.f), 1);
        // The second flash starts 50 ms after the first, so both are on together. Three frames
        // later only the first has run its time, and three more end the second. A single timer
        // shared by the units would restore one of them at the wrong moment.
        Frames(3);
        HitFlash::Play(*second, eng::Vec3(0.f), 1);
        EXPECT_FLOAT_EQ(tint(first), HitFlash::FLASH_TINT);
        EXPECT_FLOAT_EQ(tint(second), HitFlash::FLASH_TINT);
        Frames(3);
        EXPECT_FLOAT_EQ(tint(first), 1.f);
        EXPECT_FLOAT_EQ(tint(second), HitFlash::FLASH_TINT);
        Frames(3);
        EXPECT_FLOAT_EQ(tint(second), 1.f);
    }
}

TEST_F(FeelTest, TheStoredReducedEffectsSwitchStopsTheShakeFromBootAndWhenFlipped) {
    SettingsMgr::Instance().SetEffectsReduced(true);
    EXPECT_EQ(eng::PrefStore::Current().GetInt("EFFECTS_REDUCED"), 1);
    BootTable boot;
    WireBoot(boot);
    // Only this step of the boot table is run; it carries the stored switch over to Effects, where
    // the shake looks it up.
    boot[BootStep::SettingsMgr]();
    EXPECT_TRUE(Effects::Reduced());
    ScreenShake shake;
    shake.Kick(ScreenShake::CASTLE_HIT_PIXELS, ScreenShake::CASTLE_HIT_SECONDS);
    // The kick is ignored outright while effects are reduced. The same kick, repeated after the
    // switch is turned off, does start a shake, which shows that its strength and length were not
    // the reason.
    EXPECT_FALSE(shake.Active());

    SettingsMgr::Instance().SetEffectsReduced(false);
    EXPECT_FALSE(Effects::Reduced());
    EXPECT_FALSE(SettingsMgr().EffectsReduced());  // read back from the store
    shake.Kick(ScreenShake::CASTLE_HIT_PIXELS, ScreenShake::CASTLE_HIT_SECONDS);
    EXPECT_TRUE(shake.Active());
    boot[BootStep::SettingsMgr]();  // a second boot reads the same store
    EXPECT_FALSE(Effects::Reduced());
}

}  // namespace
