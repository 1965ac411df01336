// Tweens: easing curves, delays, loops, sequences, callbacks, killing, unscaled time and From().
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "Probe.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"

using namespace enginetest;
using eng::Ease;
using eng::Time;
using eng::Tween;
using eng::Vec3;
namespace tween = eng::tween;

namespace {

// Checks the easing curves as plain functions first, then runs tweens, sequences and their
// callbacks on a real engine. A factory call hands back a handle, the engine's frames advance the
// tween, and its getter and setter read and write a local variable or a transform. Callbacks
// append to the fixture's journal, and Take returns what was written since the last Take and
// empties it, so a test can check events stage by stage. Accessors often capture locals by
// reference, so those must outlive the frames that run the tween.
struct EaseCase {
    Ease ease;
    float t, expected;
};

class EaseTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTest, MatchesTheCurveAtKnownPoints) {
    // For example OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375, and InBack at 0.5 is 0.25 *
    // (2.70158 * 0.5 - 1.70158) = -0.0876975.
    EXPECT_NEAR(eng::EaseValue(GetParam().ease, GetParam().t), GetParam().expected, 1e-5f);
}

// Values from the closed forms: back curves use an overshoot of 1.70158 (1.525 times that for in-out).
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseTest,
    ::testing::Values(EaseCase{Ease::Linear, 0.3f, 0.3f}, EaseCase{Ease::InQuad, 0.5f, 0.25f},
                      EaseCase{Ease::OutQuad, 0.25f, 0.4375f}, EaseCase{Ease::OutQuad, 0.5f, 0.75f},
                      EaseCase{Ease::InOutQuad, 0.25f, 0.125f}, EaseCase{Ease::InOutQuad, 0.5f, 0.5f},
                      EaseCase{Ease::InOutQuad, 0.75f, 0.875f}, EaseCase{Ease::InCubic, 0.5f, 0.125f},
                      EaseCase{Ease::OutCubic, 0.5f, 0.875f}, EaseCase{Ease::InOutCubic, 0.25f, 0.0625f},
                      EaseCase{Ease::InOutCubic, 0.75f, 0.9375f}, EaseCase{Ease::InBack, 0.25f, -0.0641366f},
                      EaseCase{Ease::InBack, 0.5f, -0.0876975f}, EaseCase{Ease::OutBack, 0.5f, 1.0876975f},
                      EaseCase{Ease::InOutBack, 0.25f, -0.0996818f}, EaseCase{Ease::InOutBack, 0.75f, 1.0996818f},
                      EaseCase{Ease::OutBack, 0.f, 0.f}, EaseCase{Ease::OutBack, 1.f, 1.f},
                      EaseCase{Ease::InOutCubic, 1.f, 1.f}, EaseCase{Ease::OutBounce, 1.f, 1.f}));

TEST(EaseTest, OvershootIsAParameterOfTheBackCurves) {
    EXPECT_NEAR(eng::EaseValue(Ease::InBack, 0.5f, 0.f), 0.125f, 1e-6f);  // no overshoot: a cubic
    // An overshoot of 3 dips to 0.25 * (4 * 0.5 - 3) = -0.25, deeper than about -0.088 with the
    // default.
    EXPECT_LT(eng::EaseValue(Ease::InBack, 0.5f, 3.f), eng::EaseValue(Ease::InBack, 0.5f));
}

// Frames of 1/8 s keep the sample times exact.
class TweenTest : public ::testing::Test, public EngineFixture {
protected:
    static constexpr float DT = 0.125f;
    // Adding 0.5 rounds to the nearest whole frame, so a quotient that lands just under a whole
    // number does not lose a frame to the cast.
    void Run(float seconds) { Step(static_cast<int>(seconds / DT + 0.5f), DT); }
    // Animates v in place. The accessors hold a reference to it, so v must stay in scope for as
    // long as the tween is stepped.
    Tween Value(float& v, float end, float duration) {
        return tween::To([&v] { return v; }, [&v](float x) { v = x; }, end, duration);
    }
    // Journals the start, completion and end of a tween. The label is captured by value because
    // the callbacks run long after this call has returned.
    void Note(Tween& t, const std::string& label) {
        t.OnStart([this, label] { journal.push_back(label + ".start"); })
            .OnComplete([this, label] { journal.push_back(label + ".complete"); })
            .OnKill([this, label] { journal.push_back(label + ".kill"); });
    }
};

TEST_F(TweenTest, DefaultsToOutQuadAndStartsFromTheValueAfterItsDelay) {
    float v = 0.f;
    Tween t = Value(v, 10.f, 1.f).SetDelay(0.5f);
    Note(t, "t");
    Run(0.25f);
    EXPECT_EQ(v, 0.f);
    v = 2.f;  // changed during the delay: that is where it starts
    // This uses up the rest of the delay. The tween starts now and reads its start value only at
    // this point.
    Run(0.25f);
    EXPECT_EQ(Take(), (J{"t.start"}));
    Run(0.5f);
    // Halfway through, OutQuad gives 0.75, so the 8 units from 2 to 10 have brought v to 8.
    EXPECT_FLOAT_EQ(v, 2.f + 8.f * 0.75f);
    Run(0.5f);
    EXPECT_EQ(v, 10.f);
    // Completion is reported before the kill, and a tween that runs out reports both.
    EXPECT_EQ(Take(), (J{"t.complete", "t.kill"}));
    EXPECT_FALSE(t.IsActive());
}

// A loop setting and the values it must give; one pass lasts 0.5 s, so each sample falls on the
// middle or the end of a pass.
struct LoopCase {
    const char* name;
    int loops;
    eng::LoopType type;
    std::vector<float> samples;  // value after each 1/4 s
};

class LoopTest : public ::testing::TestWithParam<LoopCase>, public EngineFixture {};

TEST_P(LoopTest, RepeatsTheWayItIsTold) {
    float v = 0.f;
    int completes = 0;
    Tween t = tween::To([&] { return v; }, [&](float x) { v = x; }, 1.f, 0.5f)
                  .SetEase(Ease::Linear)
                  .SetLoops(GetParam().loops, GetParam().type)
                  .OnComplete([&] { ++completes; });
    std::vector<float> seen;
    for (size_t i = 0; i < GetParam().samples.size(); ++i) {
        // Two frames of 1/8 s make one sample step of 1/4 s.
        Step(2, 0.125f);
        seen.push_back(v);
    }
    EXPECT_EQ(seen, GetParam().samples);
    // Completion is reported once after the last pass, not once per pass, and an endless tween
    // does not report it.
    EXPECT_EQ(completes, GetParam().loops < 0 ? 0 : 1);
}

// A restarting tween sampled right on the border between passes already shows the new pass, hence
// 0 and not 1 at 0.5 s. The last pass has no successor and stays at its end, which for two yoyo
// passes is 0. In the finite cases the extra sample at the end shows that the value then holds.
INSTANTIATE_TEST_SUITE_P(
    Kinds, LoopTest,
    ::testing::Values(LoopCase{"Once", 1, eng::LoopType::Restart, {0.5f, 1.f, 1.f}},
                      LoopCase{"Restart", 2, eng::LoopType::Restart, {0.5f, 0.f, 0.5f, 1.f, 1.f}},
                      LoopCase{"Yoyo", 2, eng::LoopType::Yoyo, {0.5f, 1.f, 0.5f, 0.f, 0.f}},
                      LoopCase{"YoyoForever", -1, eng::LoopType::Yoyo, {0.5f, 1.f, 0.5f, 0.f, 0.5f, 1.f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, SequencePlacesItemsByAppendJoinAndInsert) {
    float a = 0.f, b = 0.f, c = 0.f, d = 0.f;
    eng::Sequence seq = tween::NewSequence();
    // The resulting timeline: a runs from 0 to 1, b from 1 to 2, c joins b at 1 and ends at 1.5, d
    // runs from 0.5 to 0.75, and the interval stretches the whole from 2 to 2.5. Inserted items
    // have their own absolute time and do not move what is appended after them.
    seq.Append(Value(a, 1.f, 1.f).SetEase(Ease::Linear))
        .AppendCallback([this] { journal.push_back("after a @" + std::to_string(Time::time())); })
        .Append(Value(b, 1.f, 1.f).SetEase(Ease::Linear))
        .Join(Value(c, 1.f, 0.5f).SetEase(Ease::Linear))
        .Insert(0.5f, Value(d, 1.f, 0.25f).SetEase(Ease::Linear))
        .InsertCallback(0.25f, [this] { journal.push_back("quarter"); })
        .AppendInterval(0.5f)
        .AppendCallback([this] { journal.push_back("end"); });
    Note(seq, "seq");
    EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);
    struct Sample {
        float at, a, b, c, d;
    };
    // At 0.625 s, d is 0.125 s into its 0.25 s and reads 0.5. At 1.25 s, b and c have both run for
    // 0.25 s, which is a quarter of b but half of c.
    const Sample samples[] = {{0.25f, 0.25f, 0, 0, 0}, {0.625f, 0.625f, 0, 0, 0.5f}, {1.25f, 1, 0.25f, 0.5f, 1},
                              {2.f, 1, 1, 1, 1}};
    for (const Sample& s : samples) {
        // Samples are given as absolute times, so only the gap from the clock's present time is
        // run.
        Run(s.at - static_cast<float>(Time::time()));
        SCOPED_TRACE(s.at);
        EXPECT_FLOAT_EQ(a, s.a);
        EXPECT_FLOAT_EQ(b, s.b);
        EXPECT_FLOAT_EQ(c, s.c);
        EXPECT_FLOAT_EQ(d, s.d);
    }
    // The four values are done at 2 s, but the trailing interval keeps the sequence alive until
    // 2.5 s.
    EXPECT_TRUE(seq.IsActive());
    Run(0.5f);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(Take(), (J{"seq.start", "quarter", "after a @1.000000", "end", "seq.complete", "seq.kill"}));
}

TEST_F(TweenTest, LoopsOfATweenInsideASequenceArePlayed) {
    float v = 0.f;
    eng::Sequence seq = tween::NewSequence();
    seq.Append(Value(v, 1.f, 0.5f).SetEase(Ease::Linear).SetLoops(2, eng::LoopType::Yoyo));
    // Both passes of 0.5 s count towards the sequence's length.
    EXPECT_FLOAT_EQ(seq.Duration(), 1.f);
    Run(0.75f);
    // At 0.75 s the second pass is halfway back from 1 to 0.
    EXPECT_FLOAT_EQ(v, 0.5f);
    Run(0.25f);
    EXPECT_FLOAT_EQ(v, 0.f);
}

TEST_F(TweenTest, ARestartingSequencePutsItsItemsBackAtTheirStart) {
    // A pulse that grows and then fades: the second pass must not start faded out.
    float scale = 1.f, alpha = 1.f;
    eng::Sequence seq = tween::NewSequence();
    seq.Append(Value(scale, 2.f, 0.5f).SetEase(Ease::Linear))
        .Append(Value(scale, 1.f, 0.5f).SetEase(Ease::Linear))
        .Join(Value(alpha, 0.f, 0.5f).SetEase(Ease::Linear))
        .SetLoops(2);
    Run(1.25f);
    // A quarter second into the second pass, scale is again halfway from 1 to 2, and alpha, which
    // ended the first pass at 0, is back at 1.
    EXPECT_FLOAT_EQ(scale, 1.5f);
    EXPECT_FLOAT_EQ(alpha, 1.f);
    Run(0.5f);
    // Now the second half is at its middle: scale is on its way down from 2 to 1 while alpha fades
    // alongside it.
    EXPECT_FLOAT_EQ(scale, 1.5f);
    EXPECT_FLOAT_EQ(alpha, 0.5f);
}

TEST_F(TweenTest, ARestartingSequenceReplaysItsCallbacks) {
    float v = 0.f;
    eng::Sequence seq = tween::NewSequence();
    seq.Append(Value(v, 1.f, 0.5f)).AppendCallback([this] { journal.push_back("cb"); }).SetLoops(3);
    // Three passes end at 1.5 s; the callback sits at the end of a pass and must also fire on the
    // last one.
    Run(2.f);
    EXPECT_EQ(Take(), (J{"cb", "cb", "cb"}));
}

// A way of killing a tween halfway, with the value and the callbacks that must remain.
struct KillCase {
    const char* name;
    bool complete;
    float value;
    J journal;
};

class KillTest : public ::testing::TestWithParam<KillCase>, public EngineFixture {};

TEST_P(KillTest, StopsWithOrWithoutCompleting) {
    float v = 0.f;
    Tween t = tween::To([&] { return v; }, [&](float x) { v = x; }, 8.f, 1.f).SetEase(Ease::Linear);
    t.OnComplete([this] { journal.push_back("complete"); }).OnKill([this] { journal.push_back("kill"); });
    Step(2, 0.25f);
    // Half of the way to 8 is done, so v is 4. A plain kill leaves it there, whereas a completing
    // one first jumps to 8 and reports completion.
    t.Kill(GetParam().complete);
    t.Kill(GetParam().complete);  // once is all it takes
    // More frames after the kill show that the value is no longer driven.
    Step(2, 0.25f);
    EXPECT_FLOAT_EQ(v, GetParam().value);
    EXPECT_EQ(Take(), GetParam().journal);
    EXPECT_FALSE(t.IsActive());
}

INSTANTIATE_TEST_SUITE_P(Modes, KillTest,
                         ::testing::Values(KillCase{"Plain", false, 4.f, {"kill"}},
                                           KillCase{"Completing", true, 8.f, {"complete", "kill"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Pairs a factory with the property it should drive, since some of them work on world values and
// others on local ones.
struct FactoryCase {
    const char* name;
    std::function<Tween(eng::Transform&)> make;
    std::function<Vec3(eng::Transform&)> read;
    Vec3 half, end;  // read back halfway (linear) and at the end
};

class FactoryTest : public ::testing::TestWithParam<FactoryCase>, public EngineFixture {};

// The object sits under a parent at (10, 0, 0) so world and local targets differ.
TEST_P(FactoryTest, ReachesItsTarget) {
    eng::GameObject* parent = Make("P");
    parent->transform().SetLocalPosition(Vec3(10, 0, 0));
    eng::Transform& t = Make("T", &parent->transform())->transform();
    t.SetLocalPosition(Vec3(0, 2, 0));
    // The handle is dropped at the end of this statement, yet the tween goes on, because the
    // handle does not own it.
    GetParam().make(t).SetEase(Ease::Linear);
    Step(2, 0.25f);
    const Vec3 half = GetParam().read(t);
    Step(2, 0.25f);
    const Vec3 end = GetParam().read(t);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(half[i], GetParam().half[i], 1e-3f) << i;
        EXPECT_NEAR(end[i], GetParam().end[i], 1e-3f) << i;
    }
}

// Starts come from the test body: world (10,2,0) and local (0,2,0). Move to (10,0,4) is therefore
// at (10,1,2) halfway, and MoveY to 6 passes 4 without touching x and z.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FactoryTest,
    ::testing::Values(
        FactoryCase{"Move", [](eng::Transform& t) { return tween::Move(t, Vec3(10, 0, 4), 1.f); },
                    [](eng::Transform& t) { return t.position(); }, Vec3(10, 1, 2), Vec3(10, 0, 4)},
        FactoryCase{"MoveY", [](eng::Transform& t) { return tween::MoveY(t, 6.f, 1.f); },
                    [](eng::Transform& t) { return t.position(); }, Vec3(10, 4, 0), Vec3(10, 6, 0)},
        FactoryCase{"LocalMove", [](eng::Transform& t) { return tween::LocalMove(t, Vec3(2, 2, 0), 1.f); },
                    [](eng::Transform& t) { return t.localPosition(); }, Vec3(1, 2, 0), Vec3(2, 2, 0)},
        FactoryCase{"LocalMoveY", [](eng::Transform& t) { return tween::LocalMoveY(t, 0.f, 1.f); },
                    [](eng::Transform& t) { return t.localPosition(); }, Vec3(0, 1, 0), Vec3(0, 0, 0)},
        FactoryCase{"Scale", [](eng::Transform& t) { return tween::Scale(t, Vec3(3, 1, 1), 1.f); },
                    [](eng::Transform& t) { return t.localScale(); }, Vec3(2, 1, 1), Vec3(3, 1, 1)},
        FactoryCase{"LocalRotate", [](eng::Transform& t) { return tween::LocalRotate(t, Vec3(0, 90, 0), 1.f); },
                    [](eng::Transform& t) { return t.localEulerAngles(); }, Vec3(0, 45, 0), Vec3(0, 90, 0)},
        FactoryCase{"RotateQuaternion",
                    [](eng::Transform& t) { return tween::RotateQuaternion(t, eng::EulerToQuat(Vec3(0, 0, 90)), 1.f); },
                    [](eng::Transform& t) { return t.eulerAngles(); }, Vec3(0, 0, 45), Vec3(0, 0, 90)},
        FactoryCase{"AnchorPos", [](eng::Transform& t) { return tween::AnchorPos(t, eng::Vec2(8, -4), 1.f); },
                    [](eng::Transform& t) { return Vec3(t.EnsureRect().anchoredPosition, 0.f); }, Vec3(4, -2, 0),
                    Vec3(8, -4, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

// A tween's accessors live in its recycled storage: whatever they hold must go when the tween ends.
TEST_F(TweenTest, AnEndedTweenLetsGoOfWhatItsAccessorsHold) {
    const std::vector<std::pair<const char*, std::function<void(Tween&)>>> ends{
        {"runs out", [](Tween&) {}},
        {"killed", [](Tween& t) { t.Kill(); }},
        {"completed early", [](Tween& t) { t.Complete(); }},
    };
    for (const auto& [name, end] : ends) {
        auto held = std::make_shared<float>(0.f);
        {
            Tween t = tween::To([held] { return *held; }, [held](float x) { *held = x; }, 1.f, 0.25f);
            // The three owners are the local pointer and the copies captured by the getter and the
            // setter.
            EXPECT_EQ(held.use_count(), 3) << name;
            end(t);
            Run(0.5f);
        }
        // The kill comes before the first frame, so nothing was written; the other two endings
        // reach the target value.
        EXPECT_FLOAT_EQ(*held, std::string(name) == "killed" ? 0.f : 1.f) << name;
        // Back to the local pointer alone, so both captured copies are gone.
        EXPECT_EQ(held.use_count(), 1) << name;
    }
}

TEST_F(TweenTest, ADelayTweenIsATimer) {
    Tween t = tween::Delay(0.5f).OnComplete([this] { journal.push_back("rang @" + std::to_string(Time::time())); });
    EXPECT_FLOAT_EQ(t.Duration(), 0.5f);
    // Runs past the end, so a timer that rang a second time would show in the journal.
    Run(1.f);
    EXPECT_EQ(Take(), (J{"rang @0.500000"}));
}

TEST_F(TweenTest, KillByTargetTakesEveryTweenOfThatTransformOnly) {
    eng::Transform& a = Make("A")->transform();
    eng::Transform& b = Make("B")->transform();
    Tween move = tween::Move(a, Vec3(1, 0, 0), 1.f);
    Tween scale = tween::Scale(a, 2.f, 1.f);
    Tween other = tween::Move(b, Vec3(1, 0, 0), 1.f);
    // The flag completes the tweens before ending them, so a reaches both targets at once, without
    // a frame. The return value is the number of tweens ended, which is why a second call gives 0.
    EXPECT_EQ(tween::Kill(a, true), 2);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(scale.IsActive());
    EXPECT_TRUE(other.IsActive());
    EXPECT_EQ(a.position(), Vec3(1, 0, 0));
    EXPECT_EQ(a.localScale(), Vec3(2));
    EXPECT_EQ(tween::Kill(a), 0);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTheGameIsPaused) {
    float scaled = 0.f, unscaled = 0.f;
    Value(scaled, 1.f, 1.f).SetEase(Ease::Linear);
    Value(unscaled, 1.f, 1.f).SetEase(Ease::Linear).SetUpdate(true);
    Time::SetTimeScale(0.f);
    Run(0.5f);
    EXPECT_EQ(scaled, 0.f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
    // At double speed 0.25 s of real time counts as 0.5 s for the scaled tween, while the unscaled
    // one only goes from 0.5 to 0.75.
    Time::SetTimeScale(2.f);
    Run(0.25f);
    EXPECT_FLOAT_EQ(scaled, 0.5f);
    EXPECT_FLOAT_EQ(unscaled, 0.75f);
}

TEST_F(TweenTest, FromJumpsToTheGivenValueAndComesBack) {
    float v = 3.f;
    // From swaps the two ends: the value held now, 3, becomes the target, and v is set to 7 at
    // once, before a frame has run. Halfway back it reads 5.
    Value(v, 7.f, 1.f).SetEase(Ease::Linear).From();
    EXPECT_EQ(v, 7.f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(v, 5.f);
    eng::Transform& t = Make("T")->transform();
    t.SetPosition(Vec3(1, 1, 1));
    tween::Move(t, Vec3(0, 5, 0), 1.f).From();
    EXPECT_EQ(t.position(), Vec3(0, 5, 0));
    t.SetLocalEulerAngles(Vec3(0, 30, 0));
    tween::LocalRotate(t, Vec3(0, 90, 0), 1.f).SetEase(Ease::Linear).From();
    EXPECT_NEAR(t.localEulerAngles().y, 90.f, 1e-3f);
    Run(0.5f);
    EXPECT_NEAR(t.localEulerAngles().y, 60.f, 1e-3f);
    Run(0.5f);
    EXPECT_NEAR(t.localEulerAngles().y, 30.f, 1e-3f);
    // This move kept the default easing, so only its end is checked: the y it had before From was
    // called.
    EXPECT_NEAR(t.position().y, 1.f, 1e-5f);
}

TEST_F(TweenTest, RotationsTakeTheShortWayRound) {
    eng::Transform& t = Make("T")->transform();
    t.SetLocalEulerAngles(Vec3(0, 350, 0));
    tween::Rotate(t, Vec3(0, 10, 0), 1.f).SetEase(Ease::Linear);
    Run(0.5f);
    // The short way from 350 to 10 is 20 degrees across zero; the long way would be at 180 here.
    EXPECT_NEAR(t.eulerAngles().y, 0.f, 1e-3f);
    Run(0.5f);
    EXPECT_NEAR(t.eulerAngles().y, 10.f, 1e-3f);
}

TEST_F(TweenTest, ATweenWhoseObjectDiesStopsQuietlyAlsoInsideASequence) {
    eng::GameObject* go = Make("Mover");
    Tween alone = tween::LocalMove(go->transform(), Vec3(5, 0, 0), 1.f);
    Tween inner = tween::Scale(go->transform(), 3.f, 1.f);
    eng::Sequence seq = tween::NewSequence();
    seq.AppendInterval(0.25f).Append(inner);
    // Stops while the first tween is moving and the sequence is still in its opening interval, so
    // one tween dies midway and the other before its turn.
    Run(0.125f);
    engine.scene().Destroy(go);
    Run(0.5f);
    EXPECT_FALSE(alone.IsActive());
    EXPECT_FALSE(inner.IsActive());
    // The sequence lasts 1.25 s and only 0.625 s have passed. Losing an item does not end it.
    EXPECT_TRUE(seq.IsActive());
    seq.Complete();  // must not touch the dead transform
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenTest, FailingCallbacksAreLoggedByNameAndTheRestGoesOn) {
    eng::LogCapture log;
    float v = 0.f, w = 0.f;
    // The exception from OnComplete must not keep OnKill from being called.
    Value(v, 1.f, 0.25f).OnComplete([] { throw std::runtime_error("boom"); }).OnKill([this] {
        journal.push_back("killed anyway");
    });
    int sets = 0;
    // Counts the call and then throws a plain int, so the handler must also cope with exceptions
    // not derived from std::exception.
    tween::To([] { return 0.f; }, [&](float) { ++sets, throw 1; }, 1.f, 1.f);
    Value(w, 1.f, 0.5f);
    Run(0.5f);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Exception in tween OnComplete: boom"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Exception in tween step"));
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 2);  // a failing setter ends its tween
    EXPECT_EQ(sets, 1);
    EXPECT_EQ(Take(), (J{"killed anyway"}));
    // The tween made after the two failing ones still finishes.
    EXPECT_EQ(w, 1.f);
}

TEST_F(TweenTest, TweensMadeInACallbackStartOnTheNextFrame) {
    float v = 0.f, w = 0.f;
    Value(v, 1.f, 0.25f).OnComplete([&] { Value(w, 1.f, 0.25f).SetEase(Ease::Linear); });
    Run(0.25f);
    // The new tween is made during the frame at 0.25 s but does not take part in it, so w is
    // untouched until the next frame brings it to 0.125 / 0.25.
    EXPECT_EQ(w, 0.f);
    Run(0.125f);
    EXPECT_FLOAT_EQ(w, 0.5f);
    EXPECT_EQ(eng::TweenManager::Current().ActiveCount(), 1);
    EXPECT_EQ(eng::TweenManager::Current().KillAll(), 1);
}

TEST_F(TweenTest, PausedTweensHoldTheirValue) {
    float v = 0.f;
    Tween t = Value(v, 1.f, 1.f).SetEase(Ease::Linear);
    Run(0.25f);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    Run(0.5f);
    EXPECT_FLOAT_EQ(v, 0.25f);
    t.Play();
    Run(0.25f);
    EXPECT_FLOAT_EQ(v, 0.5f);
    // The clock stands at 1 s, but the 0.5 s spent paused do not count as elapsed.
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
}

}  // namespace
