// Scene queries and scene loading: components by type, objects kept across loads, scene files.
#include <gtest/gtest.h>

#include "Probe.h"
#include "TempResources.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"

using namespace enginetest;
using eng::GameObject;

namespace {

struct Marker : eng::Component {
    int value = 0;
    std::string_view TypeName() const override { return "Marker"; }
    void Deserialize(const eng::Json& fields, eng::PrefabContext&) override { value = eng::json::Get(fields, "value", 0); }
};
// Not registered, so it can be added from code but not named in a scene file.
struct Other : eng::Component {};

class SceneTest : public ::testing::Test, public EngineFixture {
protected:
    SceneTest() { eng::ComponentRegistry::Register<Marker>("Marker"); }
};

TEST_F(SceneTest, FindsComponentsByTypeActiveUnlessAskedOtherwise) {
    // The inactive object is made first, so a search that ignored the active state would return 1
    // instead of 2.
    GameObject* off = Make("Off");
    off->AddComponent<Marker>()->value = 1;
    off->SetActive(false);
    GameObject* on = Make("On");
    on->AddComponent<Other>();
    on->AddComponent<Marker>()->value = 2;
    Make("Child", &on->transform())->AddComponent<Marker>()->value = 3;
    auto values = [](const std::vector<Marker*>& v) {
        std::vector<int> out;
        for (Marker* m : v) out.push_back(m->value);
        return out;
    };
    auto& scene = engine.scene();
    EXPECT_EQ(scene.FindObjectOfType<Marker>()->value, 2);
    EXPECT_EQ(scene.FindObjectOfType<Marker>(true)->value, 1);
    EXPECT_EQ(values(scene.FindObjectsOfType<Marker>()), (std::vector<int>{2, 3}));
    EXPECT_EQ(values(scene.FindObjectsOfType<Marker>(true)), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(eng::FindObjectOfType<Other>(), on->GetComponent<Other>());
    EXPECT_EQ(on->GetComponentInChildren<Marker>()->value, 2);
    EXPECT_EQ(values(on->GetComponentsInChildren<Marker>()), (std::vector<int>{2, 3}));
    std::vector<Marker*> kept{off->GetComponent<Marker>()};  // a caller's buffer holding last time's find
    // The buffer is replaced, not appended to; otherwise the old entry would come first and give
    // 1, 2, 3.
    on->GetComponentsInChildren(kept, false);
    EXPECT_EQ(values(kept), (std::vector<int>{2, 3}));
    // The child has no Other of its own, so the search has to climb to its parent.
    EXPECT_EQ(on->transform().GetChild(0)->gameObject()->GetComponentInParent<Other>(), on->GetComponent<Other>());
    // Queued for destruction: no longer found.
    scene.Destroy(on);
    // Destruction is deferred, but the search skips queued objects at once. The child goes with
    // its parent, and the marker on Off is inactive, so nothing is left to find.
    EXPECT_EQ(scene.FindObjectOfType<Marker>(), nullptr);
}

TEST_F(SceneTest, LoadingASceneReplacesAllButTheKeptObjects) {
    TempResources res;
    res.Write("Scenes/Battle.scene.json", R"({"objects": [
        {"name": "Ground", "components": [{"type": "Marker", "value": 7}],
         "children": [{"name": "Spawn", "transform": {"position": [1, 2, 3]}}]},
        {"name": "Sky", "active": false}
    ]})");
    GameObject* kept = Make("Keep");
    GameObject* keptChild = Make("KeptChild", &kept->transform());
    GameObject* dropped = Make("Drop");
    // The Probe records how an object that is not kept goes through its last frame.
    dropped->AddComponent<Probe>(journal, "drop");
    eng::DontDestroyOnLoad(keptChild);  // keeps the whole tree
    // Takes out the Probe's Awake and OnEnable, so the list checked after the load starts with its
    // Start.
    Take();
    ASSERT_TRUE(engine.scene().LoadScene("Scenes/Battle"));
    // The name changes as soon as the load returns, although the old objects are still there until
    // the end of the next frame.
    EXPECT_EQ(engine.scene().Name(), "Scenes/Battle");
    Step();
    // The old objects see this frame out, then go.
    EXPECT_EQ(Take(), (J{"drop.Start", "drop.Update", "drop.LateUpdate", "drop.OnGUI", "drop.OnDisable", "drop.OnDestroy"}));
    EXPECT_EQ(engine.scene().Find("Keep/KeptChild"), keptChild);
    EXPECT_EQ(engine.scene().Find("Drop"), nullptr);
    GameObject* spawn = engine.scene().Find("Ground/Spawn");
    ASSERT_NE(spawn, nullptr);
    EXPECT_EQ(spawn->transform().position(), eng::Vec3(1, 2, 3));
    EXPECT_EQ(engine.scene().FindObjectOfType<Marker>()->value, 7);
    ASSERT_NE(engine.scene().Find("Sky"), nullptr);
    EXPECT_FALSE(engine.scene().Find("Sky")->activeSelf());
    // Keep, KeptChild, Ground, Spawn and the inactive Sky, which counts as well.
    EXPECT_EQ(engine.scene().ObjectCount(), 5);
}

TEST_F(SceneTest, MissingSceneIsAnErrorAndLeavesTheSceneAlone) {
    TempResources res;
    eng::LogCapture log;
    Make("Stay");
    EXPECT_FALSE(engine.scene().LoadScene("Scenes/Nowhere"));
    // Removal waits for the end of a frame, so an object wrongly queued by the failed load would
    // only be gone after this step.
    Step();
    EXPECT_NE(engine.scene().Find("Stay"), nullptr);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Scene not found: Scenes/Nowhere"));
}

}  // namespace
