// The scene side of drawing, headless: render components from prefab data, batching into draw calls,
// materials from resources, the host's input feeding, and the two camera implementations agreeing.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "TempResources.h"
#include "engine/core/Camera.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/CoreComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/platform/BackKey.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/core/CameraMath.h"
#include "engine/anim/AnimComponents.h"
#include "engine/anim/Trail.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderHost.h"
#include "engine/render/RenderSystem.h"

namespace eng {
namespace {

// Runs the engine frame by frame on a headless platform and judges drawing by its figures:
// instances, triangles, draw calls and log lines, not pixels. The fixture writes materials and a
// texture to a temporary resource folder, attaches a RenderSystem to an Engine and adds a main
// camera. Tests spawn objects from prefab JSON, call Frame and read the statistics of that frame.
// Later tests cover the light taken from the sun's data, UI drawn around the system, the agreement
// of the two cameras, and RenderHost passing injected platform events on to the engine.
class RenderSceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Component types must be registered before a test spawns a prefab node, since the nodes
        // name their components by type string.
        RegisterCoreComponents();
        RegisterRenderComponents();
        root.Write("Material/Crate red.mat.json", R"({"color": "#FF2020", "lit": true})");
        root.Write("Material/Crate blue.mat.json", R"({"color": "#2040FF"})");
        root.Write("Material/Striped.mat.json", R"({"texture": "Tex/stripes"})");
        root.Write("Material/Lost.mat.json", R"({"texture": "Tex/none"})");
        std::filesystem::create_directories(root / "Tex");
        Image::Filled(4, 4, {255, 0, 0, 255}).SavePng((root / "Tex" / "stripes.png").string());
        root.Write("Material/Glass.mat.json", R"({"color": [1, 1, 1, 0.4], "transparent": true})");
        // Input is static state shared by the tests in this process, so it is reset before each
        // one.
        Input::Reset();

        // The order matters: the renderer is initialised on the platform, the system is built on
        // both, and only then is it attached to the engine's frame.
        platform.Init({});
        renderer.Init(platform);
        system = std::make_unique<RenderSystem>(renderer, platform);
        system->Attach(engine);

        GameObject* cam = engine.scene().CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 8, -10});
        cam->transform().SetRotation(EulerToQuat({35, 0, 0}));
        camera = cam->AddComponent<Camera>();
    }
    // The system goes first, while the engine, renderer and platform it works with are still
    // alive. The resource cache is static, so it is cleared to keep this test's materials from
    // reaching the next.
    void TearDown() override {
        system.reset();
        Resources::ClearCache();
    }

    GameObject* Spawn(const Json& node) { return Prefab::InstantiateNode(engine.scene(), node, nullptr); }
    // Steps one sixtieth of a second and hands back the figures by reference. Tests that compare
    // one frame with a later one keep a copy.
    const RenderStats& Frame() {
        engine.Frame(1.0f / 60.0f);
        return system->LastStats();
    }

    TempResources root{"render"};
    Engine engine;
    HeadlessPlatform platform;
    Renderer renderer;
    // Declared after the platform and renderer it refers to: members are destroyed in reverse
    // order, so it would go before them even without the reset in TearDown.
    std::unique_ptr<RenderSystem> system;
    Camera* camera = nullptr;
};

// A prefab node with one shadow-casting mesh renderer. The material is passed as JSON and tests
// here give a resource name, either with its folder or bare. Tests that need something unusual
// edit the returned node before spawning it.
Json Crate(const std::string& name, float x, const Json& material) {
    return Json{{"name", name},
                {"transform", {{"position", {x, 0.5, 0}}}},
                {"components", Json::array({{{"type", "MeshRenderer"},
                                             {"mesh", "rounded_cube"},
                                             {"material", material},
                                             {"castShadows", true}}})}};
}

// Materials that differ only in colour share a draw per mesh (the colour rides in the instance tint);
// any other difference of look is a draw of its own.
TEST_F(RenderSceneFixture, SameMeshAndLookShareOneDrawCall) {
    // A crate may be drawn with a coarser variant of its mesh, so the exact triangle count depends
    // on its size on screen. The coarsest variant gives a lower bound that holds whichever is
    // chosen.
    const std::uint32_t coarsest = renderer.Meshes().Get(renderer.FindMesh("rounded_cube_low"))->TriangleCount();
    const struct {
        const char* name;
        int crates;
        std::vector<const char*> materials;  // crates cycle through these
        std::uint32_t drawCalls;  // mesh batches plus one shadow batch
    } cases[] = {
        {"one crate", 1, {"Material/Crate red"}, 2},
        {"forty crates, one material", 40, {"Material/Crate red"}, 2},
        {"forty crates, two colours of one look", 40, {"Material/Crate red", "Crate blue"}, 2},
        {"forty crates, two looks", 40, {"Material/Crate red", "Striped"}, 3},
    };
    for (const auto& c : cases) {
        std::vector<GameObject*> spawned;
        for (int i = 0; i < c.crates; ++i) {
            // Cycling the materials interleaves them, so crates of one look are not neighbours in
            // spawn order. With two looks, crates 0, 2, 4 and 1, 3, 5 still have to collapse into
            // two mesh batches, plus one for shadows, which makes 3.
            const Json material = c.materials[static_cast<std::size_t>(i) % c.materials.size()];
            spawned.push_back(Spawn(Crate("crate" + std::to_string(i), static_cast<float>(i % 8), material)));
        }
        LogCapture log;
        const RenderStats stats = Frame();
        EXPECT_EQ(stats.drawCalls, c.drawCalls) << c.name;
        EXPECT_EQ(stats.instances, static_cast<std::uint32_t>(c.crates)) << c.name;
        EXPECT_GE(stats.triangles, static_cast<std::uint64_t>(c.crates) * coarsest) << c.name << ": every crate drawn";
        // Removed at once, not at the end of a frame, so the next case counts its own crates and
        // no others.
        for (GameObject* go : spawned) engine.scene().DestroyImmediate(go);
    }
}

// A figure draws its mesh's coarser variants as it gets smaller on screen.
TEST_F(RenderSceneFixture, SmallFiguresDrawALowDetailVariant) {
    const struct {
        float scale;
        float z;
        const char* drawn;
    } cases[] = {
        {3.0f, 0.0f, "rounded_cube"},       // a third of the screen high
        {1.0f, 0.0f, "rounded_cube_mid"},   // about a hundred pixels
        {1.0f, 40.0f, "rounded_cube_low"},  // a few dozen
    };
    for (const auto& c : cases) {
        Json node = Crate("crate", 0.0f, "Material/Crate red");
        // Replaces the whole transform that Crate wrote, so the position has to be given again
        // along with the scale.
        node["transform"] = {{"position", {0.0, 0.5, c.z}}, {"scale", {c.scale, c.scale, c.scale}}};
        GameObject* crate = Spawn(node);
        const RenderStats stats = Frame();
        // With one crate in the scene the total is its mesh variant plus the two triangles of its
        // shadow. Taking those off leaves a number that identifies the variant drawn.
        EXPECT_EQ(stats.triangles - 2u, renderer.Meshes().Get(renderer.FindMesh(c.drawn))->TriangleCount())
            << c.drawn << " (less the shadow's two)";
        engine.scene().DestroyImmediate(crate);
    }
}

TEST_F(RenderSceneFixture, ResolvesMaterialsFromResourcesAndLogsMissingOnesOnce) {
    LogCapture log;
    Spawn(Crate("a", 0, "Material/Crate red"));
    Spawn(Crate("b", 1, "Crate red"));  // a bare name means the same resource
    Spawn(Crate("c", 2, "Material/Nope"));
    Spawn(Crate("d", 3, "Material/Nope"));
    // Two frames with two users of the missing material: a message per object or per frame would
    // be counted more than once below.
    Frame();
    Frame();
    const Material* red = renderer.GetMaterial(system->ResolveMaterial("Material/Crate red"));
    ASSERT_NE(red, nullptr);
    // The hex colour #FF2020 is split into bytes and divided by 255: FF gives 1, and 20 is 32 in
    // decimal, so 32 / 255.
    EXPECT_EQ(red->color, glm::vec4(1.0f, 32 / 255.0f, 32 / 255.0f, 1.0f));
    EXPECT_EQ(system->ResolveMaterial("Crate red"), system->ResolveMaterial("Material/Crate red"));
    EXPECT_EQ(log.Count("material 'Material/Nope' not found"), 1);
    EXPECT_EQ(system->LastStats().instances, 4u) << "a missing material draws plain, it does not vanish";
}

TEST_F(RenderSceneFixture, MaterialsBringTheirTextures) {
    LogCapture log;
    Spawn(Crate("a", 0, "Striped"));
    Spawn(Crate("b", 1, "Lost"));
    // The checks come after a frame because drawing the crates is what brings in their materials
    // and textures.
    Frame();
    EXPECT_TRUE(renderer.FindTexture("Tex/stripes").Valid());
    EXPECT_EQ(renderer.TextureSize(renderer.FindTexture("Tex/stripes")), glm::ivec2(4, 4));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "texture 'Tex/none' not found"));
}

TEST_F(RenderSceneFixture, SkipsHiddenAndDisabledRenderersAndUnknownMeshes) {
    LogCapture log;
    GameObject* shown = Spawn(Crate("shown", 0, "Crate red"));
    GameObject* hidden = Spawn(Crate("hidden", 1, "Crate red"));
    GameObject* disabled = Spawn(Crate("disabled", 2, "Crate red"));
    Json odd = Crate("odd", 3, "Crate red");
    odd["components"][0]["mesh"] = "teapot";
    Spawn(odd);
    hidden->SetActive(false);
    disabled->GetComponent<MeshRenderer>()->SetEnabled(false);
    // Four crates are spawned, but one is inactive, one has its renderer disabled and one names an
    // unknown mesh, which leaves one instance.
    EXPECT_EQ(Frame().instances, 1u);
    Frame();
    EXPECT_EQ(log.Count("mesh 'teapot' not found"), 1);
    hidden->SetActive(true);
    EXPECT_EQ(Frame().instances, 2u);
    // Destroy is deferred, unlike DestroyImmediate, so the frame that carries it out is run
    // without a check and the count is taken on the one after.
    engine.scene().Destroy(shown);
    Frame();  // destroyed at the end of this frame
    EXPECT_EQ(Frame().instances, 1u);
}

// Effects are found through the lists they keep of themselves, not a walk of the scene: each must
// leave it when hidden, disabled or destroyed and come back when shown again.
TEST_F(RenderSceneFixture, ParticlesAndTrailsDrawOnlyWhileTheyAreShown) {
    RegisterAnimComponents();
    // The baseline of an empty scene, taken before the effects exist. Later counts are compared
    // with it, so the test does not depend on what else the scene draws.
    const RenderStats none = Frame();
    GameObject* sparks = Spawn(Json::parse(R"({"name": "Sparks", "components": [{"type": "ParticleSystem",
        "looping": true, "startLifetime": 5, "emission": {"rateOverTime": 60}}]})"));
    GameObject* arrow = Spawn(Json::parse(R"({"name": "Arrow", "components": [{"type": "Trail", "time": 5,
        "minVertexDistance": 0.01}]})"));
    float z = 0.f;
    // Moves the arrow 0.1 a frame, ten times its minimum vertex distance, so the trail keeps
    // getting new points. Without movement it would have no length to draw.
    auto frame = [&] {
        z += 0.1f;
        if (arrow) arrow->transform().SetPosition({0.f, 1.f, z});
        return Frame().sceneDrawCalls;
    };
    // Lets the effects build up before counting: at 60 particles a second and 60 frames a second
    // about one particle is due per frame, and a trail needs more than one point.
    for (int i = 0; i < 3; ++i) frame();
    const std::uint32_t both = frame();
    sparks->SetActive(false);
    const std::uint32_t trailOnly = frame();
    EXPECT_LT(trailOnly, both);
    EXPECT_GT(trailOnly, none.sceneDrawCalls);
    arrow->GetComponent<Trail>()->SetEnabled(false);
    EXPECT_EQ(frame(), none.sceneDrawCalls);

    sparks->SetActive(true);
    arrow->GetComponent<Trail>()->SetEnabled(true);
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(frame(), both);
    engine.scene().Destroy(sparks);
    engine.scene().Destroy(arrow);
    EXPECT_EQ(frame(), none.sceneDrawCalls) << "queued for destruction: no longer drawn";
    // The lambda captures this pointer by reference, so clearing it stops the next call from
    // moving an object that no longer exists.
    arrow = nullptr;  // gone at the end of that frame
    EXPECT_EQ(frame(), none.sceneDrawCalls);
}

TEST_F(RenderSceneFixture, TransparentMaterialsAndFadedTintsDrawInTheirOwnPass) {
    Spawn(Crate("solid", 0, "Crate red"));
    Spawn(Crate("glass", 1, "Glass"));
    GameObject* faded = Spawn(Crate("faded", 2, "Crate red"));
    // Changes the renderer's own tint, not the shared material. An alpha below 1 is enough to move
    // this crate to the transparent pass, although its material is opaque.
    faded->GetComponent<MeshRenderer>()->color.a = 0.5f;
    Frame();
    // solid; glass and faded are not merged (different materials), shadows are one more draw.
    EXPECT_EQ(system->LastStats().sceneDrawCalls, 4u);
}

TEST_F(RenderSceneFixture, UiPassesAndWorldUiAreCounted) {
    GameObject* enemy = Spawn(Json{{"name", "enemy"},
                                   {"components", Json::array({{{"type", "WorldBarRenderer"}, {"fill", 0.5}},
                                                               {{"type", "TextMesh"},
                                                                {"text", "12"},
                                                                {"faceCamera", true}}})}});
    ASSERT_NE(enemy->GetComponent<WorldBarRenderer>(), nullptr);
    EXPECT_FLOAT_EQ(enemy->GetComponent<WorldBarRenderer>()->fill, 0.5f);
    int passes = 0;
    // The pass is kept and called back during the frame, so passes counts how often the system ran
    // it: once for one frame.
    system->AddUiPass([&](Renderer& r) {
        ++passes;
        r.Ui().SolidRect({10, 10, 100, 40}, {1, 1, 1, 1});
    });
    const RenderStats stats = Frame();
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(stats.uiDrawCalls, 1u);
    EXPECT_GE(stats.sceneDrawCalls, 1u) << "the bar and label are world-space UI";
}

// The sun's prefab data sets the scene's light: a sky only when its top colour is given (one more
// scene draw), haze only over a real span of distances.
TEST_F(RenderSceneFixture, TheSunsDataTurnsTheSkyAndHazeOn) {
    const struct {
        Json sun;
        bool sky, fog;
    } cases[] = {
        {Json{{"type", "DirectionalLight"}, {"shadowScale", 2.0}}, false, false},
        {Json{{"type", "DirectionalLight"}, {"fogStart", 30}, {"fogEnd", 30}, {"skyTop", "#4A8FE0"}}, true, false},
        {Json{{"type", "DirectionalLight"},
              {"horizon", "#FFEBCF"},
              {"fogStart", 20},
              {"fogEnd", 70},
              {"skyTop", "#4A8FE0"},
              {"skyFrom", -10},
              {"skyTo", 30}},
         true, true},
    };
    Spawn(Crate("a", 0, "Crate red"));
    // Counted with a crate and no sun, so that a case's difference is the sky's extra draw and
    // nothing else.
    const std::size_t plainCalls = Frame().sceneDrawCalls;
    for (const auto& c : cases) {
        GameObject* sun = Spawn(Json{{"name", "Sun"}, {"components", Json::array({c.sun})}});
        const std::size_t calls = Frame().sceneDrawCalls;
        const LightingParams& l = renderer.Lighting();
        EXPECT_EQ(l.sky, c.sky) << c.sun.dump();
        EXPECT_EQ(l.fog, c.fog) << c.sun.dump();
        EXPECT_EQ(calls, plainCalls + (c.sky ? 1u : 0u)) << c.sun.dump();
        // The case's own value where it has one, 2.0 in the first, and otherwise the default of
        // 1.6 that the component is expected to apply.
        EXPECT_FLOAT_EQ(l.shadowScale, c.sun.value("shadowScale", 1.6f));
        if (c.fog) {
            EXPECT_NEAR(l.fogColor.b, 0xCF / 255.0f, 1e-3f) << "the haze takes the horizon's colour";
            EXPECT_FLOAT_EQ(l.skyFrom, -10.0f);
            EXPECT_FLOAT_EQ(l.skyTo, 30.0f);
        }
        // Taken out straight away so that the next case has a single sun.
        engine.scene().DestroyImmediate(sun);
    }
}

// The UI toolkit may draw in the Render phase before or after this system; both must survive.
TEST_F(RenderSceneFixture, DrawingBySystemsAddedBeforeOrAfterItIsKept) {
    // SetUp has already attached the system. Detaching and attaching it again places it between
    // the two Render callbacks, which gives one that draws before it and one that draws after.
    system->Detach();
    engine.AddSystem(FramePhase::Render, [&] { renderer.Ui().SolidRect({0, 0, 10, 10}, {1, 0, 0, 1}); });
    system->Attach(engine);
    engine.AddSystem(FramePhase::Render, [&] {
        // Without a clip of its own the second rectangle could merge with the first, and the
        // expected two draw calls would not show that both had survived.
        renderer.Ui().PushClip({0, 0, 5, 5});  // a second batch
        renderer.Ui().SolidRect({0, 0, 10, 10}, {0, 1, 0, 1});
        renderer.Ui().PopClip();
    });
    EXPECT_EQ(Frame().uiDrawCalls, 2u);
    EXPECT_EQ(Frame().uiDrawCalls, 2u) << "nothing carries over into the next frame";
}

TEST_F(RenderSceneFixture, NoCameraStillDrawsTheUi) {
    // Removes the object, not just the component, so the scene has no camera left. The crate then
    // gives no instances, while the UI pass still makes its one draw.
    engine.scene().DestroyImmediate(camera->gameObject());
    Spawn(Crate("a", 0, "Crate red"));
    system->AddUiPass([](Renderer& r) { r.Ui().SolidRect({0, 0, 10, 10}, {1, 0, 0, 1}); });
    const RenderStats stats = Frame();
    EXPECT_EQ(stats.instances, 0u);
    EXPECT_EQ(stats.uiDrawCalls, 1u);
}

// Picking takes the aspect from the screen, drawing from the viewport; at one size they must agree on every pixel.
TEST_F(RenderSceneFixture, CoreCameraAndRenderCameraProjectAlike) {
    // Gives the core camera the aspect 540 / 960, the same size that is passed to the render
    // functions below. With different sizes the two projections would differ by design.
    Input::SetScreenSize(540, 960);
    const glm::vec3 points[] = {{0, 0, 0}, {2, 1, 3}, {-3, 0.5f, -2}, {1, 4, 10}};
    for (bool ortho : {false, true}) {
        camera->orthographic = ortho;
        camera->orthographicSize = 6.0f;
        const CameraParams params = ToCameraParams(*camera, {540, 960});
        for (const glm::vec3& p : points) {
            const glm::vec3 core = camera->WorldToScreenPoint(p);
            const glm::vec3 render = WorldToScreen(params, {540, 960}, p);
            EXPECT_NEAR(core.x, render.x, 0.05f) << ortho;
            EXPECT_NEAR(core.y, render.y, 0.05f) << ortho;
            EXPECT_NEAR(core.z, render.z, 1e-3f) << ortho;
        }
        const Ray a = camera->ScreenPointToRay({100, 700});
        const Ray b = ScreenToWorldRay(params, {540, 960}, {100, 700});
        // For two unit directions the dot product is 1 when they are parallel, so one comparison
        // covers x, y and z.
        EXPECT_NEAR(glm::dot(a.direction, b.direction), 1.0f, 1e-5f) << ortho;
    }
}

// Records each callback in order, so a repeated notification would appear as an extra entry and
// not be hidden by a final flag.
class FocusProbe : public Component {
public:
    void OnApplicationFocus(bool focused) override { changes.push_back(focused); }
    std::vector<bool> changes;
};

TEST_F(RenderSceneFixture, HostFeedsPointersWheelBackAndFocusIntoTheEngine) {
    FocusProbe* probe = engine.scene().CreateGameObject("probe")->AddComponent<FocusProbe>();
    RenderHost host(platform, renderer);
    int backs = 0;
    BackKey::SetHandler([&] { ++backs; });

    platform.Inject(PointerEvent{0, 100.0f, 200.0f, PointerPhase::Down});
    platform.Inject(WheelEvent{-1.5f});
    platform.Inject(BackKeyEvent{});
    platform.Inject(FocusEvent{false});
    platform.Inject(FocusEvent{false});  // repeated by the window system
    // One poll delivers everything injected so far, which is why the pointer, wheel, back key and
    // focus can all be checked after it.
    ASSERT_TRUE(host.PollEvents(engine));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // Platform pointers have a top-left origin; the engine's input a bottom-left one.
    EXPECT_EQ(Input::mousePosition(), Vec2(100.0f, 960.0f - 200.0f));
    EXPECT_FLOAT_EQ(Input::zoomDelta(), -1.5f);
    EXPECT_TRUE(Input::backPressed());
    EXPECT_EQ(backs, 1);
    // Two losses of focus were injected, but the component is told once: the host passes on
    // changes, not repeats.
    EXPECT_EQ(probe->changes, std::vector<bool>{false});

    platform.Inject(PointerEvent{0, 110.0f, 200.0f, PointerPhase::Up});
    platform.Inject(FocusEvent{true});
    platform.Inject(ResizeEvent{600, 1000});
    ASSERT_TRUE(host.PollEvents(engine));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // The back press belongs to the poll that delivered it. No new one was injected, so the flag
    // has to be clear again.
    EXPECT_FALSE(Input::backPressed());
    EXPECT_EQ(Input::screenSize(), Vec2(600.0f, 1000.0f));
    EXPECT_EQ(probe->changes, (std::vector<bool>{false, true}));

    platform.Inject(QuitEvent{});
    // Quit is reported through the return value, which tells the caller to stop its loop.
    EXPECT_FALSE(host.PollEvents(engine));
    // The handler is static and captures the local counter by reference, so it has to be removed
    // before this function returns.
    BackKey::SetHandler({});
}

}  // namespace
}  // namespace eng
