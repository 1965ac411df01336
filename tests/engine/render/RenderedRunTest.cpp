// The binary's offscreen screenshot run, end to end through the engine: scene objects with render
// components, the main camera, a UI pass, fixed steps up to --at, and the PNG on disk.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cstdlib>
#include <filesystem>

#include <SDL2/SDL.h>

#include "TempDir.h"
#include "app/RenderedRun.h"
#include "engine/platform/BackKey.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/CameraMath.h"
#include "engine/render/Image.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSystem.h"

namespace eng {
namespace {

// Runs the program's render entry point in-process and checks what it leaves behind. BuildScene
// sets up a camera, a sun, a ground plane and a crate whose FrameCounter counts updates. The
// offscreen tests then read the saved PNG back, projecting known world points through the same
// camera to find which pixels to sample. Others press keys by way of an input host, or run
// headless and look at the draw figures. The hooks let a test add a UI pass, a stop condition or
// input before the run starts.
constexpr glm::ivec2 SIZE{540, 960};
const glm::vec4 PANEL{0.95f, 0.30f, 0.55f, 1.0f};
const Rect PANEL_RECT{20, 780, 200, 120};

// Counts frames; with centreFrame set it slides its object one unit a frame, centred on that frame,
// so a picture of the wrong frame shows the crate in the wrong place.
class FrameCounter : public Component {
public:
    void Update() override {
        ++frames;
        // At zero the crate stays where BuildScene put it. With 30 it is at x = -1 on frame 29, at
        // 0 on frame 30 and at 1 on frame 31.
        if (centreFrame > 0) {
            Vec3 p = transform().position();
            p.x = static_cast<float>(frames - centreFrame);
            transform().SetPosition(p);
        }
    }
    int frames = 0;
    int centreFrame = 0;
};

// Borrowed pointers into the engine's scene, usable as long as that engine and its objects live.
struct Scene3D {
    Camera* camera = nullptr;
    FrameCounter* counter = nullptr;
};

Scene3D BuildScene(Engine& engine) {
    Scene3D s;
    GameObject* cam = engine.scene().CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 6, -7.5f});
    cam->transform().SetRotation(glm::angleAxis(glm::radians(36.0f), glm::vec3(1, 0, 0)));
    s.camera = cam->AddComponent<Camera>();
    s.camera->fieldOfView = 50.0f;
    s.camera->backgroundColor = {0.6f, 0.8f, 1.0f, 1.0f};

    GameObject* sun = engine.scene().CreateGameObject("Sun");
    sun->transform().SetRotation(LookRotation(glm::normalize(glm::vec3(0.4f, -1.0f, 0.3f))));
    sun->AddComponent<DirectionalLight>();

    Material grass;
    grass.color = {0.45f, 0.78f, 0.35f, 1.0f};
    grass.specular = 0.0f;
    MeshRenderer* ground = engine.scene().CreateGameObject("Ground")->AddComponent<MeshRenderer>();
    ground->SetMesh("plane");
    ground->SetMaterial(grass);

    Material wood;
    wood.color = {1.0f, 0.6f, 0.2f, 1.0f};
    GameObject* crate = engine.scene().CreateGameObject("Crate");
    // Half the crate's height of 1.6, so it stands on the ground with its lid at y = 1.6, the
    // point that the picture tests project.
    crate->transform().SetPosition({0, 0.8f, 0});
    crate->transform().SetLocalScale(glm::vec3(1.6f));
    MeshRenderer* mr = crate->AddComponent<MeshRenderer>();
    mr->SetMesh("rounded_cube");
    mr->SetMaterial(wood);
    mr->castShadows = true;
    s.counter = crate->AddComponent<FrameCounter>();
    return s;
}

TEST(OffscreenRun, DrawsTheSceneAtTheRequestedTimeAndWritesThePng) {
    const TempDir dir("render");
    const std::filesystem::path file = dir / "offscreen_run.png";
    Engine engine;
    const Scene3D scene = BuildScene(engine);
    scene.counter->centreFrame = 30;

    app::Options options;
    options.screenshotFile = file.string();
    // At fixed steps of 1/60 s, 0.5 s is 30 frames, which matches centreFrame above: the crate is
    // in the middle in this picture and no other.
    options.screenshotAt = 0.5;
    app::RenderedRunHooks hooks;
    hooks.configure = [](Application&) {
        // The hook runs once the render system exists, so passes can be added here. A failed
        // ASSERT leaves just this lambda, not the test.
        ASSERT_NE(RenderSystem::Current(), nullptr);
        RenderSystem::Current()->AddUiPass([](Renderer& r) {
            RoundedRectStyle panel;
            panel.color = PANEL;
            r.Ui().RoundedRect(PANEL_RECT, panel);
        });
    };
    ASSERT_EQ(app::RenderModeFor(options), app::RenderMode::Offscreen);
    ASSERT_EQ(app::RunRendered(options, engine, AppConfig{}, hooks), 0)
        << "no GL context over EGL: offscreen rendering must work on every machine that runs the tests";

    EXPECT_EQ(scene.counter->frames, 30) << "fixed 1/60 s steps up to --at";
    const auto image = Image::LoadFile(file.string());
    ASSERT_TRUE(image.has_value());
    ASSERT_EQ(image->width, SIZE.x);
    ASSERT_EQ(image->height, SIZE.y);

    const CameraParams camera = ToCameraParams(*scene.camera, SIZE);
    const glm::vec3 top = WorldToScreenTopLeft(camera, glm::vec2(SIZE), {0, 1.6f, 0});
    // The centre of the lid, four pixels further down. The crate reaches 0.8 to either side, so a
    // picture one frame off, a whole unit to the side, would miss it here.
    const glm::u8vec4 crate = image->At(static_cast<int>(top.x), static_cast<int>(top.y) + 4);
    EXPECT_GT(crate.r, crate.g + 40) << "the crate's lid is orange";
    EXPECT_GT(crate.g, crate.b + 40);
    // A ground point well clear of the crate, which covers no more than 0.8 from the origin in x
    // and z.
    const glm::vec3 grass = WorldToScreenTopLeft(camera, glm::vec2(SIZE), {2.5f, 0, 3.0f});
    const glm::u8vec4 g = image->At(static_cast<int>(grass.x), static_cast<int>(grass.y));
    EXPECT_GT(g.g, g.r + 30) << "grass around it";
    const glm::u8vec4 panel = image->At(static_cast<int>(PANEL_RECT.Center().x), static_cast<int>(PANEL_RECT.Center().y));
    // The panel colour times 255: 0.95 gives about 242, 0.30 about 77 and 0.55 about 140. The
    // tolerance of 3 leaves room for rounding.
    EXPECT_NEAR(panel.r, 242, 3);
    EXPECT_NEAR(panel.g, 77, 3);
    EXPECT_NEAR(panel.b, 140, 3);
    const glm::u8vec4 sky = image->At(SIZE.x / 2, 5);
    EXPECT_NEAR(sky.b, 255, 2) << "the camera's background colour";
    if (const char* keep = std::getenv("QK_TEST_OUTPUT_DIR")) {
        // Without overwrite_existing, copy_file would throw when an earlier run had left a picture
        // in that folder.
        std::filesystem::copy_file(file, std::filesystem::path(keep) / "offscreen_run.png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

TEST(OffscreenRun, EdgeCasesStillSaveTheLastFrameOrFail) {
    const TempDir dir("render");
    const struct {
        const char* name;
        std::string file;
        double at;
        int stopAfter;  // frames; 0: no stop condition
        int frames;
        int exitCode;
    } cases[] = {
        {"at zero is the first frame", (dir / "first.png").string(), 0.0, 0, 1, 0},
        {"a stop condition before --at", (dir / "early.png").string(), 1.0, 5, 5, 0},
        {"unwritable file", "/nonexistent-folder/shot.png", 0.0, 0, 1, 1},
    };
    for (const auto& c : cases) {
        // A new engine and scene for each case, so that the frame counter starts from zero.
        Engine engine;
        const Scene3D scene = BuildScene(engine);
        app::Options options;
        options.screenshotFile = c.file;
        options.screenshotAt = c.at;
        app::RenderedRunHooks hooks;
        if (c.stopAfter > 0) {
            // The stop condition is called during the run, long after configure has returned. It
            // refers to scene and c, which both outlive RunRendered. With 5 frames it ends the run
            // well before the 60 that one second would take.
            hooks.configure = [&](Application& a) { a.SetStopWhen([&] { return scene.counter->frames >= c.stopAfter; }); };
        }
        EXPECT_EQ(app::RunRendered(options, engine, AppConfig{}, hooks), c.exitCode) << c.name;
        EXPECT_EQ(scene.counter->frames, c.frames) << c.name;
        if (c.exitCode == 0) {
            const auto image = Image::LoadFile(c.file);
            ASSERT_TRUE(image.has_value()) << c.name;
            const CameraParams camera = ToCameraParams(*scene.camera, SIZE);
            const glm::vec3 top = WorldToScreenTopLeft(camera, glm::vec2(SIZE), {0, 1.6f, 0});
            const glm::u8vec4 crate = image->At(static_cast<int>(top.x), static_cast<int>(top.y) + 4);
            EXPECT_GT(crate.r, crate.b + 80) << c.name << ": the crate is in the picture";
        } else {
            // The frame still ran in this case. The failure shows in the exit code, and no file
            // may be left behind.
            EXPECT_FALSE(std::filesystem::exists(c.file)) << c.name;
        }
    }
}

// Keys pressed on the window reach the game: Esc runs the back handler, F12 saves a picture.
class KeyPresser : public AppHost {
public:
    bool PollEvents(Engine&) override {
        ++polls;
        // One key per poll: Esc on the second, F12 on the third. SDL_PushEvent copies the event
        // into SDL's queue, so the local may go out of scope.
        if (polls == 2 || polls == 3) {
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            e.key.keysym.sym = polls == 2 ? SDLK_ESCAPE : SDLK_F12;
            SDL_PushEvent(&e);
        }
        return true;
    }
    int polls = 0;
};

TEST(OffscreenRun, EscapeGoesBackAndF12WritesAScreenshot) {
    const TempDir dir("f12");
    const std::filesystem::path& folder = dir.Path();
    const std::filesystem::path before = std::filesystem::current_path();
    // The working folder belongs to the whole process, so the old one is kept and put back after
    // the run.
    std::filesystem::current_path(folder);  // F12 pictures go to the working folder

    Engine engine;
    BuildScene(engine);
    int backs = 0;
    BackKey::SetHandler([&] { ++backs; });
    KeyPresser keys;
    app::Options options;
    options.screenshotFile = (folder / "final.png").string();
    // Six frames at 1/60 s, enough for the polls that press the keys and for the keys to be
    // handled.
    options.screenshotAt = 0.1;
    app::RenderedRunHooks hooks;
    hooks.input = &keys;
    // An EXPECT and not an ASSERT, so that a failed run still reaches the two lines that restore
    // the handler and the working folder.
    EXPECT_EQ(app::RunRendered(options, engine, AppConfig{}, hooks), 0);
    BackKey::SetHandler({});
    std::filesystem::current_path(before);

    EXPECT_EQ(backs, 1);
    int pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // rfind with position 0 can match at the start of the name only, so this is a prefix test,
        // and final.png is not counted.
        if (entry.path().filename().string().rfind("quiverkeep-", 0) == 0) ++pictures;
    }
    EXPECT_EQ(pictures, 1) << "one F12 picture besides the final one";
}

// Headless frames prepare nothing, but a dump (asked for mid-run, or at exit) still gets the draw
// figures of the scene it reports.
TEST(HeadlessRun, PreparesOnlyTheFramesWhoseFiguresAreDumped) {
    Engine engine;
    BuildScene(engine);
    app::Options options;
    options.headless = true;
    AppConfig config;
    config.maxFrames = 4;
    int frames = 0;
    RenderStats dumped;
    std::uint64_t preparedDuringRun = 0;
    app::RenderedRunHooks hooks;
    // The stop condition serves as a per-frame callback. It returns false throughout, so the run
    // ends at maxFrames.
    hooks.configure = [&](Application& a) { a.SetStopWhen([&] {
        RenderSystem& render = *RenderSystem::Current();
        if (++frames == 2) {
            render.PrepareNow();  // what a script's dump does
            dumped = render.LastStats();
        }
        // Overwritten on each call, so it ends up holding the count as of the last check, before
        // anything that is prepared at exit.
        preparedDuringRun = render.FramesDrawn();
        return false;
    }); };
    ASSERT_EQ(app::RunRendered(options, engine, config, hooks), 0);
    EXPECT_EQ(preparedDuringRun, 1u) << "only the dumped frame";
    EXPECT_EQ(dumped.instances, 2u);
    EXPECT_EQ(dumped.drawCalls, 3u) << "ground, crate, the crate's shadow";
    ASSERT_TRUE(RenderSystem::LastFrameStats().has_value()) << "kept for the state dump at exit";
    EXPECT_EQ(RenderSystem::LastFrameStats()->drawCalls, 3u);
}

}  // namespace
}  // namespace eng
