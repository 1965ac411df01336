// Curves, clips and controllers as data: interpolation, parsing, validation and loading through Resources.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempResources.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace {
using eng::AnimationCurve;
using eng::CurveInterpolation;
using eng::Json;

// One sample of a curve: the keys and mode build it, `t` is where it is read, and `t` may lie
// outside the keys.
struct CurveCase {
    const char* name;
    CurveInterpolation mode;
    std::vector<eng::Keyframe> keys;
    float t;
    float expected;
};

// Works the smooth cases by hand. At a quarter of the ramp, 3 * 0.0625 - 2 * 0.015625 = 0.15625,
// times the rise of 10 gives 1.5625. At 1.2 on the peak curve the second segment is a fifth done:
// 0.12 - 0.016 = 0.104, and 10 - 2 * 0.104 = 9.792.
TEST(AnimationCurve, EvaluatesEachInterpolation) {
    const std::vector<eng::Keyframe> ramp{{0.f, 0.f}, {1.f, 10.f}};
    const std::vector<eng::Keyframe> peak{{0.f, 0.f}, {1.f, 10.f}, {2.f, 8.f}};
    const std::vector<CurveCase> cases{
        {"linear quarter", CurveInterpolation::Linear, ramp, 0.25f, 2.5f},
        {"linear before the first key holds it", CurveInterpolation::Linear, ramp, -1.f, 0.f},
        {"linear after the last key holds it", CurveInterpolation::Linear, ramp, 3.f, 10.f},
        // Two keys with flat ends ease in and out: 3s^2 - 2s^3.
        {"smooth quarter", CurveInterpolation::Smooth, ramp, 0.25f, 1.5625f},
        {"smooth half", CurveInterpolation::Smooth, ramp, 0.5f, 5.f},
        {"smooth three quarters", CurveInterpolation::Smooth, ramp, 0.75f, 8.4375f},
        // A peak key is flat, so the curve never goes above it on the way down.
        {"smooth peak is not overshot", CurveInterpolation::Smooth, peak, 1.2f, 9.792f},
        {"smooth on the peak", CurveInterpolation::Smooth, peak, 1.f, 10.f},
        {"constant holds until the next key", CurveInterpolation::Constant, ramp, 0.99f, 0.f},
        {"constant at the next key", CurveInterpolation::Constant, ramp, 1.f, 10.f},
    };
    for (const CurveCase& c : cases) {
        AnimationCurve curve(c.keys, c.mode);
        EXPECT_NEAR(curve.Evaluate(c.t), c.expected, 1e-4f) << c.name;
    }
    // A curve without keys reads as 0 instead of failing.
    EXPECT_EQ(AnimationCurve().Evaluate(1.f), 0.f);
}

TEST(AnimationCurve, GivenTangentsShapeTheSegment) {
    // The object form of a key can carry tangents, and ParseKeys reports through `hasTangents`
    // whether it met some. The first key gives its outgoing and the second its incoming slope, the
    // two that bound this segment.
    std::vector<eng::Keyframe> keys;
    bool hasTangents = false;
    ASSERT_TRUE(AnimationCurve::ParseKeys(Json::parse(R"([{"time":0,"value":0,"outTangent":1},{"time":1,"value":1,"inTangent":1}])"),
                                          keys, hasTangents));
    EXPECT_TRUE(hasTangents);
    // Slope 1 at both ends over a rise of 1: the straight line.
    AnimationCurve curve(keys, CurveInterpolation::Smooth, !hasTangents);
    // Flat ends would give 0.27 - 0.054 = 0.216 here, so 0.3 shows that the given slopes were
    // used.
    EXPECT_NEAR(curve.Evaluate(0.3f), 0.3f, 1e-5f);
    // A single unusable key fails the whole list, although the key before it is well formed.
    EXPECT_FALSE(AnimationCurve::ParseKeys(Json::parse(R"([[0, 1], ["x"]])"), keys, hasTangents));
}

// Feeds one clip with good and bad entries mixed. Bad curves and events are dropped with a warning
// and the rest of the clip still loads.
TEST(AnimationClip, ParsesCurvesEventsAndLength) {
    eng::LogCapture log;
    auto clip = eng::AnimationClip::FromJson(Json::parse(R"({
        "loop": true,
        "curves": [
            {"path": "Body/Arm", "property": "localPosition.y", "keys": [[0, 0], [0.8, 1]]},
            {"path": "Body", "property": "localWobble.x", "keys": [[0, 0], [1, 1]]},
            {"path": "Flag", "property": "active", "keys": [[0, true], [0.5, false]]},
            {"path": "Body", "property": "alpha", "keys": []}
        ],
        "events": [{"time": 1.2, "function": "Late"}, {"time": 0.1, "function": "Early"}, {"time": 0.3}]
    })"),
                                             "Wave");
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->loop);
    // Four curves go in. The unknown property and the empty key list are left out, so the Flag
    // curve moves up to index 1.
    ASSERT_EQ(clip->curves.size(), 2u);
    EXPECT_EQ(clip->curves[0].path, "Body/Arm");
    EXPECT_EQ(clip->curves[1].property, eng::AnimProperty::Active);
    // The JSON names no interpolation for this curve. An active flag is either on or off, so its
    // curve steps between keys instead of blending, and its keys may be written as true and false.
    EXPECT_EQ(clip->curves[1].curve.interpolation(), CurveInterpolation::Constant);
    // No explicit length: the last key or event decides.
    EXPECT_FLOAT_EQ(clip->length, 1.2f);
    // Events are sorted by time, so Early comes first although the JSON lists it second. The one
    // at 0.3 names no function and is gone.
    ASSERT_EQ(clip->events.size(), 2u);
    EXPECT_EQ(clip->events[0].function, "Early");
    EXPECT_EQ(clip->events[1].function, "Late");
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "unknown property \"localWobble.x\""));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "curve alpha has no usable keys"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "event without a function"));

    // An explicit length wins, and events beyond it move to the end.
    auto shortClip = eng::AnimationClip::FromJson(Json::parse(R"({"length": 0.5, "events": [{"time": 2, "function": "End"}]})"), "Short");
    // The event at 2 s is pulled back to the clip's end at 0.5 s, where playback can still reach
    // it.
    EXPECT_FLOAT_EQ(shortClip->events[0].time, 0.5f);
    // A root that is not an object gives no clip at all, unlike a bad entry inside one.
    EXPECT_FALSE(eng::AnimationClip::FromJson(Json::array(), "Bad"));
}

// A transition as JSON text, and a part of the error it must leave in the log.
struct BadTransition {
    const char* transition;
    const char* logged;
};

// Each transition has one thing wrong, so the logged text shows which rule refused it. Names must
// exist, and the mode must suit the parameter's type: a trigger has no size to compare with
// "greater", and a float cannot be tested with "if". A transition also needs a condition or an
// exit time, or nothing would say when to take it.
TEST(AnimatorController, DropsBrokenTransitionsWithALog) {
    const std::vector<BadTransition> cases{
        {R"({"from": "Idle", "to": "Nowhere", "conditions": [{"parameter": "Go"}]})", "Idle -> Nowhere names a missing state"},
        {R"({"from": "Nowhere", "to": "Idle", "exitTime": 1})", "Nowhere -> Idle names a missing state"},
        {R"({"from": "Idle", "to": "Run", "conditions": [{"parameter": "Missing"}]})", "bad condition on \"Missing\""},
        {R"({"from": "Idle", "to": "Run", "conditions": [{"parameter": "Go", "mode": "greater"}]})", "bad condition on \"Go\" (greater)"},
        {R"({"from": "Idle", "to": "Run", "conditions": [{"parameter": "Pace", "mode": "if"}]})", "bad condition on \"Pace\" (if)"},
        {R"({"from": "Idle", "to": "Run", "conditions": [{"parameter": "Go", "mode": "sometimes"}]})", "bad condition on \"Go\" (sometimes)"},
        {R"({"from": "Any", "to": "Run"})", "Any -> Run has neither conditions nor an exit time"},
    };
    for (const BadTransition& c : cases) {
        eng::LogCapture log;
        // Go and Pace have different types so that the same table can test modes that do not fit
        // either one.
        Json data = Json::parse(R"({
            "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Pace", "type": "float", "default": 1.5}],
            "states": [{"name": "Idle"}, {"name": "Run"}]
        })");
        data["transitions"] = Json::array({Json::parse(c.transition)});
        auto ctrl = eng::AnimatorController::FromJson(data, "Test");
        // The fault costs the transition alone: the controller still loads with both states and
        // the default of Pace.
        ASSERT_TRUE(ctrl);
        EXPECT_TRUE(ctrl->transitions.empty()) << c.transition;
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error, c.logged)) << c.transition;
        EXPECT_EQ(ctrl->states.size(), 2u);
        EXPECT_FLOAT_EQ(ctrl->parameters[1].defaultFloat, 1.5f);
    }
}

// Writes a small resources tree before each test: a good clip, a malformed one, and a controller
// that names one clip that exists and one that does not.
class AnimResources : public ::testing::Test {
protected:
    // File names carry the suffix that belongs to the kind, .anim.json or .controller.json, which
    // the paths given to Load leave out.
    void SetUp() override {
        Write("Anim/Archer/Shoot.anim.json", R"({"length": 0.5, "events": [{"time": 0.3, "function": "CreateArrow"}]})");
        Write("Anim/Bad.anim.json", "{ not json");
        Write("Anim/Archer.controller.json", R"({
            "parameters": [{"name": "Shoot", "type": "trigger"}],
            "defaultState": "Idle",
            "states": [{"name": "Idle"}, {"name": "Shoot", "clip": "Anim/Archer/Shoot"}, {"name": "Broken", "clip": "Anim/Missing"}],
            "transitions": [{"from": "Idle", "to": "Shoot", "conditions": [{"parameter": "Shoot"}]}]
        })");
    }
    void Write(const std::string& rel, const std::string& text) { root_.Write(rel, text); }
    TempResources root_{"anim"};
};

TEST_F(AnimResources, LoadsClipsAndControllersByPath) {
    // Capturing starts before the first load, since the errors checked below are logged while
    // loading.
    eng::LogCapture log;
    auto clip = eng::Resources::Load<eng::AnimationClip>("Anim/Archer/Shoot", eng::ResourceKind::Clip);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "Shoot");
    // A second load of the same path returns the same object, so clips are shared and not parsed
    // again.
    EXPECT_EQ(clip, eng::Resources::Load<eng::AnimationClip>("Anim/Archer/Shoot", eng::ResourceKind::Clip));

    // This file exists but does not parse. The load gives null and logs a different error from
    // that of a missing file.
    EXPECT_FALSE(eng::Resources::Load<eng::AnimationClip>("Anim/Bad", eng::ResourceKind::Clip));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Malformed animation clip"));

    auto ctrl = eng::Resources::Load<eng::AnimatorController>("Anim/Archer", eng::ResourceKind::Controller);
    ASSERT_TRUE(ctrl);
    ASSERT_EQ(ctrl->states.size(), 3u);
    // The controller gets its clip through the same cache, so its Shoot state holds the very
    // object loaded above.
    EXPECT_EQ(ctrl->states[1].clip, clip);
    // A state whose clip is missing stays, as an empty state.
    EXPECT_FALSE(ctrl->states[2].clip);
    // The missing clip is logged as an error while the controller itself still loads, with its
    // three states in their places.
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Animation clip not found: Anim/Missing"));
}

}  // namespace
