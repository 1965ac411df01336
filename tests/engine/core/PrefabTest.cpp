// Prefabs as data: registered component types, trees, nested prefabs and the held-back lifecycle.
#include <gtest/gtest.h>

#include "Probe.h"
#include "TempResources.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"

using namespace enginetest;
using eng::GameObject;
using eng::Prefab;
using eng::Vec3;

namespace {

// The registry makes a Recorder from its name alone, so no journal can be passed to a constructor.
// This must point at a live journal whenever a Recorder hook runs.
Journal* g_journal = nullptr;

// Notes its hooks; in Awake it reports whether its peer (a path in the same prefab) had its fields read.
struct Recorder : eng::Component {
    std::string label;
    Recorder* peer = nullptr;
    void Deserialize(const eng::Json& f, eng::PrefabContext& ctx) override {
        label = eng::json::Get<std::string>(f, "label", "?");
        // An absent peer reads as "-", a path that no tree here contains. The empty string cannot
        // serve as the default because it is a real path: it resolves to the root.
        peer = ctx.ResolveComponent<Recorder>(eng::json::Get<std::string>(f, "peer", "-"));
        g_journal->push_back(label + ".Deserialize");
    }
    void Awake() override {
        // A peer whose fields were not read yet would still have an empty label and print "(peer
        // )", so a wrong order shows up in the journal text.
        g_journal->push_back(label + ".Awake" + (peer ? "(peer " + peer->label + ")" : ""));
    }
    void Start() override { g_journal->push_back(label + ".Start"); }
};

class PrefabTest : public ::testing::Test, public EngineFixture {
protected:
    PrefabTest() {
        g_journal = &journal;
        // This runs again for each test in the process, so registering the same name repeatedly
        // has to be harmless.
        eng::ComponentRegistry::Register<Recorder>("Recorder");
    }
    // This body runs before the EngineFixture base is destroyed, so the pointer is already null
    // while the engine goes down. A Recorder that also noted OnDisable or OnDestroy would need the
    // journal kept for longer.
    ~PrefabTest() override { g_journal = nullptr; }
    GameObject* Build(const char* json) { return Prefab::InstantiateNode(engine.scene(), eng::Json::parse(json), nullptr); }
    TempResources res;
};

TEST_F(PrefabTest, BuildsTheTreeWithItsPlacementTagsAndLayers) {
    // A layer may be given by name or by number, and a single scale number spreads to all three
    // axes.
    GameObject* root = Build(R"({"name": "Crate", "tag": "Box", "layer": "ClickTrigger",
        "transform": {"position": [1, 2, 3], "euler": [0, 90, 0], "scale": 2},
        "children": [
            {"name": "Lid", "transform": {"position": [0, 1, 0]}},
            {"name": "Label", "active": false, "layer": 5,
             "transform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [4, 5], "size": [10, 20]}}
        ]})");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name(), "Crate");
    EXPECT_TRUE(root->CompareTag("Box"));
    EXPECT_EQ(root->layer(), eng::Layers::NameToLayer("ClickTrigger"));
    EXPECT_EQ(root->transform().localPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(root->transform().localScale(), Vec3(2));
    ASSERT_EQ(root->transform().childCount(), 2);
    GameObject* lid = root->transform().GetChild(0)->gameObject();
    GameObject* label = root->transform().GetChild(1)->gameObject();
    EXPECT_EQ(lid->name(), "Lid");
    // The lid sits 1 above a root at y 2 with scale 2, so its world y is 2 + 1 * 2 = 4.
    const Vec3 lidWorld = lid->transform().position();  // turning about y keeps local +y; the scale doubles it
    EXPECT_NEAR(lidWorld.x, 1.f, 1e-4f);
    EXPECT_NEAR(lidWorld.y, 4.f, 1e-4f);
    EXPECT_NEAR(lidWorld.z, 3.f, 1e-4f);
    EXPECT_NEAR(root->transform().localEulerAngles().y, 90.f, 1e-3f);
    EXPECT_FALSE(label->activeSelf());
    EXPECT_EQ(label->layer(), 5);
    // Label's transform has anchor and size keys and gets a rect, with "size" landing in
    // sizeDelta. Lid gives only a position and gets none.
    ASSERT_NE(label->transform().rect(), nullptr);
    EXPECT_EQ(label->transform().rect()->anchorMax, eng::Vec2(1, 1));
    EXPECT_EQ(label->transform().rect()->anchoredPosition, eng::Vec2(4, 5));
    EXPECT_EQ(label->transform().rect()->sizeDelta, eng::Vec2(10, 20));
    EXPECT_EQ(lid->transform().rect(), nullptr);
}

// Building takes two passes. The first creates the nodes and reads their fields, parents before
// children and inactive nodes included; the second calls Awake in the same order, on active nodes
// only.
TEST_F(PrefabTest, LifecycleWaitsUntilTheWholeTreeHasItsFields) {
    Build(R"({"name": "Root", "components": [{"type": "Recorder", "label": "root", "peer": "A/B"}],
        "children": [
            {"name": "A", "components": [{"type": "Recorder", "label": "a", "peer": ""}],
             "children": [{"name": "B", "components": [{"type": "Recorder", "label": "b"}]}]},
            {"name": "Off", "active": false, "components": [{"type": "Recorder", "label": "off"}]}
        ]})");
    // The root's peer is its grandchild, built after it: still found, its fields already read.
    EXPECT_EQ(Take(), (J{"root.Deserialize", "a.Deserialize", "b.Deserialize", "off.Deserialize", "root.Awake(peer b)",
                         "a.Awake(peer root)", "b.Awake"}));
    // Start is not part of building; it comes with the first frame after it.
    Step();
    EXPECT_EQ(Take(), (J{"root.Start", "a.Start", "b.Start"}));
    GameObject* root = engine.scene().Find("Root");
    // Recorder does not override TypeName, so the name it reports has to be the one it was
    // registered under.
    EXPECT_EQ(root->GetComponent<Recorder>()->TypeName(), "Recorder");
    // Awake held back for an inactive node runs inside SetActive itself, which is why no frame is
    // stepped before the check.
    engine.scene().Find("Root/Off")->SetActive(true);
    EXPECT_EQ(Take(), (J{"off.Awake"}));
}

TEST_F(PrefabTest, NestedPrefabsTakeTheirOverrides) {
    // Paths in fields are relative to the file's own root, wherever it ends up nested.
    res.Write("Prefab/Inner.prefab.json", R"({"name": "Inner", "transform": {"position": [0, 0, 9]},
        "components": [{"type": "Recorder", "label": "inner", "peer": "Core"}],
        "children": [{"name": "Core", "components": [{"type": "Recorder", "label": "core"}]}]})");
    // A component added by the outer file resolves its peer from the outer root, hence
    // "Left/Core", while Inner's own component says just "Core". Left overrides the name and
    // position and gains a component and a child; Right changes only its name and active flag.
    res.Write("Prefab/Outer.prefab.json", R"({"name": "Outer", "children": [
        {"prefab": "Prefab/Inner", "name": "Left", "transform": {"position": [-1, 0, 0]},
         "components": [{"type": "Recorder", "label": "extra", "peer": "Left/Core"}],
         "children": [{"name": "Extra"}]},
        {"prefab": "Prefab/Inner", "name": "Right", "active": false}
    ]})");
    GameObject* outer = Prefab::Instantiate("Prefab/Outer");
    ASSERT_NE(outer, nullptr);
    GameObject* left = engine.scene().Find("Outer/Left");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->transform().localPosition(), Vec3(-1, 0, 0));
    EXPECT_NE(engine.scene().Find("Outer/Left/Core"), nullptr);
    EXPECT_NE(engine.scene().Find("Outer/Left/Extra"), nullptr);
    // Right gives no transform, so the position from Inner's own file stays.
    EXPECT_EQ(engine.scene().Find("Outer/Right")->transform().localPosition(), Vec3(0, 0, 9));
    EXPECT_FALSE(engine.scene().Find("Outer/Right")->activeSelf());
    // The second inner and core pair belongs to Right, which is inactive: its fields are read but
    // it gets no Awake. On Left the added component wakes after the template's own and before the
    // child.
    EXPECT_EQ(Take(), (J{"inner.Deserialize", "core.Deserialize", "extra.Deserialize", "inner.Deserialize",
                         "core.Deserialize", "inner.Awake(peer core)", "extra.Awake(peer core)", "core.Awake"}));
    // Under a parent it keeps the template's local placement.
    GameObject* holder = Make("Holder");
    holder->transform().SetPosition(Vec3(10, 0, 0));
    // The file's position is taken as local to the parent, so (0, 0, 9) under a holder at x 10
    // ends up at (10, 0, 9) in the world.
    GameObject* inner = Prefab::Instantiate("Prefab/Inner", &holder->transform());
    Take();
    EXPECT_EQ(inner->transform().localPosition(), Vec3(0, 0, 9));
    EXPECT_EQ(inner->transform().position(), Vec3(10, 0, 9));
}

TEST_F(PrefabTest, BadDataIsReportedAndBuildsWhatItCan) {
    eng::LogCapture log;
    // This prefab contains itself, so nesting has to stop at a depth limit. Reaching the limit is
    // logged, and the levels built until then are kept, so the result is not null.
    res.Write("Prefab/Loop.prefab.json", R"({"name": "Loop", "children": [{"prefab": "Prefab/Loop"}]})");
    EXPECT_EQ(Prefab::Instantiate("Prefab/Missing"), nullptr);
    EXPECT_TRUE(log.Entries().empty());  // a missing prefab is the caller's to report
    GameObject* go = Build(R"({"name": "X", "components": [{"type": "Nope"}, {"type": "Recorder", "label": "r"}],
                               "children": [{"prefab": "Prefab/Gone"}]})");
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Unknown component type \"Nope\" on X"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Nested prefab not found: Prefab/Gone"));
    // Only the Recorder is there: the unknown type is skipped without stopping the one after it,
    // and the transform is not counted as a component.
    EXPECT_EQ(go->components().size(), 1u);
    EXPECT_NE(Prefab::Instantiate("Prefab/Loop"), nullptr);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Prefab nesting too deep"));
    // This is valid JSON but not an object, so there is no node to build.
    EXPECT_EQ(Build("[1, 2]"), nullptr);
    Step();  // whatever was built runs normally
}

TEST_F(PrefabTest, TheRegistryMakesComponentsByName) {
    GameObject* go = Make("G");
    eng::Component* c = eng::ComponentRegistry::Add(*go, "Recorder");
    ASSERT_NE(dynamic_cast<Recorder*>(c), nullptr);
    EXPECT_EQ(eng::ComponentRegistry::Add(*go, "Nope"), nullptr);
    // The registry entry keeps the hook mask computed from the type, because code that adds a
    // component by name no longer has the type to compute it from.
    EXPECT_EQ(eng::ComponentRegistry::Find("Recorder")->hooks, eng::HookMaskOf<Recorder>());
}

// Numbers that do not fit the field's type read as the fallback: a plain conversion would be undefined.
TEST(PrefabFields, NumbersThatDoNotFitTheTypeReadAsTheFallback) {
    // The edges of a 32-bit int: "edge" is its maximum and "big" is one more, "tiny" is its
    // minimum and "low" is one less.
    const eng::Json f = eng::Json::parse(R"({"huge": 1e20, "big": 2147483648, "low": -2147483649, "neg": -1,
        "frac": 3.75, "flag": true, "text": "7", "edge": 2147483647, "tiny": -2147483648.0, "far": 1e300})");
    struct Case {
        const char* key;
        // long long holds the full range of both int and unsigned, so one table can list both
        // results.
        long long asInt;       // json::Get<int>, fallback -5
        long long asUnsigned;  // json::Get<unsigned>, fallback 9
    };
    // "big" overflows int but fits unsigned, and "neg" is the reverse. Fractions are cut towards
    // zero, so 3.75 reads as 3, and true reads as 1. The text "7" is not parsed as a number, and a
    // missing key reads as the fallback too.
    const Case cases[] = {
        {"huge", -5, 9},        {"big", -5, 2147483648LL}, {"low", -5, 9},          {"neg", -1, 9},
        {"frac", 3, 3},         {"flag", 1, 1},            {"text", -5, 9},         {"edge", 2147483647, 2147483647},
        {"tiny", -2147483648LL, 9}, {"far", -5, 9},        {"absent", -5, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Neither -5 nor 9 occurs as a value in the JSON, so a fallback cannot be mistaken for a
        // value that was read.
        EXPECT_EQ(eng::json::Get<int>(f, c.key, -5), c.asInt);
        EXPECT_EQ(eng::json::Get<unsigned>(f, c.key, 9u), c.asUnsigned);
    }
    // 1e300 is beyond the largest float, about 3.4e38, so it falls back. 1e20 is only rounded to
    // the nearest float, and a double holds both.
    EXPECT_EQ(eng::json::Get<float>(f, "far", 0.5f), 0.5f);
    EXPECT_EQ(eng::json::Get<float>(f, "huge", 0.5f), 1e20f);
    EXPECT_EQ(eng::json::Get<double>(f, "far", 0.5), 1e300);
}

}  // namespace
