// Renders a real frame with no display (SDL's offscreen driver over EGL) and checks pixels where
// the scene puts known things. Runs once per shader dialect, so the ES shaders are proven too.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/core/CameraMath.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererConfig.h"
#include "engine/render/gl/GlBackend.h"
#include "NamedCase.h"

namespace eng {
namespace {

using testing_names::PrintTo;

constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;

const glm::vec4 SKY{0.62f, 0.82f, 0.98f, 1.0f};
const glm::vec4 PANEL{0.99f, 0.96f, 0.89f, 1.0f};
const glm::vec4 BAR_BACK{0.22f, 0.24f, 0.32f, 1.0f};
const glm::vec4 BAR_FILL{0.36f, 0.82f, 0.30f, 1.0f};
const glm::vec4 TITLE{0.16f, 0.22f, 0.38f, 1.0f};

const Rect PANEL_RECT{40, 60, 460, 250};
const Rect TITLE_RECT{40, 84, 460, 80};
const Rect BAR_RECT{80, 200, 380, 44};

struct Dialect {
    const char* name;
    bool gles;
};

std::string OutputPath(const std::string& file) {
    const char* dir = std::getenv("QK_TEST_OUTPUT_DIR");
    return (std::filesystem::path(dir ? dir : ".") / file).string();
}

int ColorDistance(glm::u8vec4 a, glm::vec4 b) {
    const glm::ivec3 expected(glm::round(glm::vec3(b) * 255.0f));
    return std::abs(a.r - expected.r) + std::abs(a.g - expected.g) + std::abs(a.b - expected.b);
}

CameraParams SceneCamera() {
    CameraParams camera;
    camera.position = {0.0f, 6.0f, -7.5f};
    camera.rotation = glm::angleAxis(glm::radians(36.0f), glm::vec3(1, 0, 0));
    camera.fieldOfView = 50.0f;
    camera.aspect = static_cast<float>(WIDTH) / static_cast<float>(HEIGHT);
    return camera;
}

const glm::vec3 CRATE_CENTER{0.0f, 0.8f, 0.0f};
const glm::vec3 BARE_GROUND{1.6f, 0.0f, 2.6f};
const glm::vec3 SHADOWED_GROUND{0.0f, 0.0f, -1.0f};

// `extra` submits more meshes after the scene's own.
void DrawScene(Renderer& r, const std::function<void(Renderer&)>& extra = {}) {
    r.BeginFrame(WIDTH, HEIGHT, SKY);
    r.SetCamera(SceneCamera());

    Material ground;
    ground.color = {0.56f, 0.80f, 0.42f, 1.0f};
    ground.specular = 0.0f;
    Material crate;
    crate.color = {1.0f, 0.62f, 0.22f, 1.0f};
    r.Submit({r.FindMesh("plane"), r.AddMaterial("test/ground", ground), glm::mat4(1.0f)});
    const glm::mat4 crateWorld = glm::translate(glm::mat4(1.0f), CRATE_CENTER) *
                                 glm::mat4_cast(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0))) *
                                 glm::scale(glm::mat4(1.0f), glm::vec3(1.6f));
    r.Submit({r.FindMesh("rounded_cube"), r.AddMaterial("test/crate", crate), crateWorld, glm::vec4(1.0f), true});
    if (extra) extra(r);

    UiDrawList& ui = r.Ui();
    RoundedRectStyle panel;
    panel.color = PANEL;
    panel.radius = 28.0f;
    panel.outlineWidth = 4.0f;
    panel.outlineColor = {1.0f, 1.0f, 1.0f, 1.0f};
    panel.shadowBlur = 14.0f;
    panel.shadowOffset = {0.0f, 8.0f};
    ui.RoundedRect(PANEL_RECT, panel);

    TextStyle title;
    title.size = 46.0f;
    title.color = TITLE;
    title.hAlign = HAlign::Center;
    title.vAlign = VAlign::Middle;
    title.shadowOffset = {0.0f, 3.0f};
    title.shadowColor = {0.0f, 0.0f, 0.0f, 0.18f};
    ui.Text(TITLE_RECT, "Quiver <color=#E8572A>Keep</color>", title);

    RoundedRectStyle back;
    back.color = BAR_BACK;
    back.radius = BAR_RECT.height * 0.5f;
    ui.RoundedRect(BAR_RECT, back);
    RoundedRectStyle fill;
    fill.color = BAR_FILL;
    fill.radius = BAR_RECT.height * 0.5f;
    ui.RoundedRect(BAR_RECT, fill, {FillMethod::Horizontal, 0.5f, FillOrigin::Left, true});

    r.EndFrame();
}

class OffscreenRenderTest : public ::testing::TestWithParam<Dialect> {
protected:
    void SetUp() override {
        PlatformConfig config;
        config.width = WIDTH;
        config.height = HEIGHT;
        config.offscreen = true;
        config.preferGles = GetParam().gles;
        ASSERT_TRUE(platform.Init(config)) << "offscreen GL is required for this test; see the log above";
        ASSERT_EQ(platform.IsGles(), GetParam().gles) << platform.ContextDescription();
        ASSERT_EQ(platform.DrawableSize(), glm::ivec2(WIDTH, HEIGHT));
        ASSERT_TRUE(renderer.Init(platform)) << "shaders must build in the " << GetParam().name << " dialect";
        ASSERT_TRUE(renderer.DrawsPixels());
    }

    Image Draw(const std::string& pictureName, const std::function<void(Renderer&)>& extra = {}) {
        DrawScene(renderer, extra);
        Image frame;
        EXPECT_TRUE(renderer.ReadPixels(frame));
        EXPECT_EQ(frame.width, WIDTH);
        EXPECT_EQ(frame.height, HEIGHT);
        EXPECT_TRUE(frame.SavePng(OutputPath(pictureName + "_" + GetParam().name + ".png")));
        return frame;
    }

    static glm::u8vec4 PixelAt(const Image& frame, glm::vec3 world) {
        const glm::vec3 p = WorldToScreenTopLeft(SceneCamera(), glm::vec2(WIDTH, HEIGHT), world);
        return frame.At(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    SdlPlatform platform;
    Renderer renderer;
};

TEST_P(OffscreenRenderTest, LitCrateAndRoundedPanelLandWhereExpected) {
    ASSERT_GE(renderer.Fonts().FaceCount(), 1) << "the UI font is missing";
    const Image frame = Draw("offscreen_scene");
    ASSERT_EQ(frame.width, WIDTH);

    // Panel body, clear of text and bar.
    EXPECT_LT(ColorDistance(frame.At(70, 285), PANEL), 12);
    // Half-filled bar: fill on the left half, the track on the right half.
    const int barY = static_cast<int>(BAR_RECT.Center().y);
    EXPECT_LT(ColorDistance(frame.At(static_cast<int>(BAR_RECT.x + BAR_RECT.width * 0.25f), barY), BAR_FILL), 12);
    EXPECT_LT(ColorDistance(frame.At(static_cast<int>(BAR_RECT.x + BAR_RECT.width * 0.45f), barY), BAR_FILL), 12);
    EXPECT_LT(ColorDistance(frame.At(static_cast<int>(BAR_RECT.x + BAR_RECT.width * 0.55f), barY), BAR_BACK), 12);
    EXPECT_LT(ColorDistance(frame.At(static_cast<int>(BAR_RECT.x + BAR_RECT.width * 0.75f), barY), BAR_BACK), 12);

    // Title: dark title-coloured and orange tag-coloured pixels inside its rect, panel elsewhere.
    int titlePixels = 0, tagPixels = 0, panelPixels = 0;
    for (int y = static_cast<int>(TITLE_RECT.y); y < static_cast<int>(TITLE_RECT.y + TITLE_RECT.height); ++y) {
        for (int x = static_cast<int>(TITLE_RECT.x); x < static_cast<int>(TITLE_RECT.x + TITLE_RECT.width); ++x) {
            const glm::u8vec4 p = frame.At(x, y);
            if (ColorDistance(p, TITLE) < 40) ++titlePixels;
            if (ColorDistance(p, glm::vec4(0.91f, 0.34f, 0.16f, 1.0f)) < 40) ++tagPixels;
            if (ColorDistance(p, PANEL) < 12) ++panelPixels;
        }
    }
    EXPECT_GT(titlePixels, 400);
    EXPECT_GT(tagPixels, 300) << "the <color> tag should paint its word";
    EXPECT_GT(panelPixels, titlePixels);

    // The crate stands out from the grass around it: orange versus green.
    const glm::u8vec4 crate = PixelAt(frame, CRATE_CENTER + glm::vec3(0, 0.5f, 0));
    const glm::u8vec4 ground = PixelAt(frame, BARE_GROUND);
    EXPECT_GT(crate.r, crate.g);
    EXPECT_GT(crate.g, crate.b);
    EXPECT_GT(ground.g, ground.r);
    EXPECT_GT(ground.g, ground.b);
    EXPECT_GT(ColorDistance(crate, glm::vec4(glm::vec3(ground) / 255.0f, 1.0f)), 150);

    // Sky above the panel is the clear colour.
    EXPECT_LT(ColorDistance(frame.At(WIDTH / 2, 20), SKY), 6);

    // The blob shadow darkens the grass right beside the crate compared with bare grass.
    const glm::u8vec4 beside = PixelAt(frame, SHADOWED_GROUND);
    EXPECT_LT(beside.g + 20, ground.g);

    EXPECT_GT(renderer.Stats().drawCalls, 0u);
    EXPECT_LE(renderer.Stats().drawCalls, 10u) << "two meshes, one shadow; the UI: the panel's shadow and body as "
                                                  "plain middles and shaped edges, the title, the track, its fill";
}

// Fog is shared by the mesh and shadow programs: past its end, meshes take its colour and blob
// shadows fade out.
TEST_P(OffscreenRenderTest, FogCoversMeshesAndFadesShadowsPastItsEnd) {
    const glm::vec3 fogColor{0.9f, 0.2f, 0.8f};
    renderer.Lighting().fog = true;
    renderer.Lighting().fogColor = fogColor;
    renderer.Lighting().fogStart = 0.5f;
    renderer.Lighting().fogEnd = 1.0f;  // the camera stands about nine units away
    const Image frame = Draw("offscreen_fog");
    EXPECT_LT(ColorDistance(PixelAt(frame, CRATE_CENTER + glm::vec3(0, 0.5f, 0)), glm::vec4(fogColor, 1.0f)), 6);
    const glm::u8vec4 ground = PixelAt(frame, BARE_GROUND);
    EXPECT_LT(ColorDistance(ground, glm::vec4(fogColor, 1.0f)), 6);
    const glm::u8vec4 beside = PixelAt(frame, SHADOWED_GROUND);
    EXPECT_LT(ColorDistance(beside, glm::vec4(glm::vec3(ground) / 255.0f, 1.0f)), 6) << "no shadow through the fog";
}

// The sky fills only what no mesh covered, with the colour its elevation band gives; the sun is
// behind the camera, so no glow falls in the picture.
TEST_P(OffscreenRenderTest, SkyFillsOnlyTheEmptyPixelsWithItsGradient) {
    const Image plain = Draw("offscreen_no_sky");
    const std::size_t plainCalls = renderer.Stats().drawCalls;
    const glm::vec3 horizon{0.95f, 0.55f, 0.25f};
    const glm::vec3 top{0.15f, 0.25f, 0.85f};
    const struct {
        float from, to;  // the gradient's span in degrees; the picture's top row looks about 11 below
        glm::vec3 expected;
    } cases[] = {
        {-80.0f, -40.0f, top},      // all the visible sky above the span: the top colour
        {40.0f, 80.0f, horizon},    // all below it: the horizon's
    };
    for (const auto& c : cases) {
        LightingParams& l = renderer.Lighting();
        l.sky = true;
        l.fogColor = horizon;
        l.skyTop = top;
        l.skyFrom = c.from;
        l.skyTo = c.to;
        const Image frame = Draw("offscreen_sky");
        EXPECT_LT(ColorDistance(frame.At(WIDTH / 2, 20), glm::vec4(c.expected, 1.0f)), 6) << c.from << ".." << c.to;
        for (const glm::vec3 covered : {CRATE_CENTER + glm::vec3(0, 0.5f, 0), BARE_GROUND}) {
            const glm::u8vec4 before = PixelAt(plain, covered);
            EXPECT_LT(ColorDistance(PixelAt(frame, covered), glm::vec4(glm::vec3(before) / 255.0f, 1.0f)), 3)
                << "the sky must stay behind the meshes";
        }
        EXPECT_EQ(renderer.Stats().drawCalls, plainCalls + 1);
    }
}

// Plain and textured meshes draw with separate programs in one frame: the texture multiplies the
// colour on the textured one and the plain crate beside it keeps its own.
TEST_P(OffscreenRenderTest, TexturedMeshesTakeTheirTextureBesidePlainOnes) {
    const glm::vec4 magenta{1.0f, 0.0f, 1.0f, 1.0f};
    renderer.AddTexture("test/magenta", Image::Filled(2, 2, {255, 0, 255, 255}));
    const glm::vec3 tile{1.6f, 0.05f, 2.6f};
    const Image frame = Draw("offscreen_textured", [&](Renderer& r) {
        Material textured;
        textured.lit = false;
        textured.color = {1.0f, 1.0f, 0.0f, 1.0f};  // times magenta: red
        textured.texture = "test/magenta";
        const glm::mat4 world = glm::translate(glm::mat4(1.0f), tile) * glm::scale(glm::mat4(1.0f), {1.0f, 0.1f, 1.0f});
        r.Submit({r.FindMesh("cube"), r.AddMaterial("test/textured", textured), world});
    });
    EXPECT_LT(ColorDistance(PixelAt(frame, tile + glm::vec3(0, 0.05f, 0)), magenta * glm::vec4(1, 1, 0, 1)), 6);
    const glm::u8vec4 crate = PixelAt(frame, CRATE_CENTER + glm::vec3(0, 0.5f, 0));
    EXPECT_GT(crate.r, crate.g);
    EXPECT_GT(crate.g, crate.b) << "the plain crate is still orange, not tinted by the texture";
}

// A small figure is lit at its corners by its own program; on a flat-faced cube that is the same
// light the per-pixel program gives (a double-sided material keeps that one) within a few levels.
TEST_P(OffscreenRenderTest, SmallFiguresLitPerVertexLookAsLitPerPixel) {
    const glm::vec3 at{-1.8f, 0.2f, 2.4f};
    const glm::mat4 world = glm::translate(glm::mat4(1.0f), at) *
                            glm::mat4_cast(glm::angleAxis(glm::radians(35.0f), glm::vec3(0, 1, 0))) *
                            glm::scale(glm::mat4(1.0f), glm::vec3(0.4f));
    const auto cube = [&](bool doubleSided) {
        return [&, doubleSided](Renderer& r) {
            Material m;
            m.color = {0.2f, 0.45f, 0.95f, 1.0f};
            m.doubleSided = doubleSided;
            r.Submit({r.FindMesh("cube"), r.AddMaterial(doubleSided ? "test/two-sided" : "test/small", m), world});
        };
    };
    const Image perVertex = Draw("offscreen_vertex_lit", cube(false));
    const Image perPixel = Draw("offscreen_pixel_lit", cube(true));
    const glm::vec3 top = at + glm::vec3(0, 0.2f, 0);
    const glm::vec3 side = at + glm::vec3(glm::angleAxis(glm::radians(35.0f), glm::vec3(0, 1, 0)) * glm::vec3(0, 0, -0.2f));
    for (const glm::vec3 p : {top, side}) {
        const glm::u8vec4 v = PixelAt(perVertex, p);
        EXPECT_GT(v.b, v.g) << "blue, not the ground or an unset colour";
        EXPECT_GT(v.g, v.r);
        EXPECT_LT(ColorDistance(v, glm::vec4(glm::vec3(PixelAt(perPixel, p)) / 255.0f, 1.0f)), 9);
    }
    EXPECT_GT(ColorDistance(PixelAt(perVertex, top), glm::vec4(glm::vec3(PixelAt(perVertex, side)) / 255.0f, 1.0f)), 9)
        << "the top faces the sun, the side does not: lit, not flat";
}

// A smaller scene is filtered up to the full frame and the screen UI drawn over it at full
// resolution: the panel's inside is the very same pixels as at full scale, and the scene's things
// stay where they were, multisampled or not.
TEST_P(OffscreenRenderTest, SmallerSceneUnderAFullResolutionInterface) {
    const Image full = Draw("offscreen_scale_full");
    for (const float scale : {0.5f, 0.75f}) {
        renderer.SetSceneScale(scale);
        const Image frame = Draw("offscreen_scale_" + std::to_string(static_cast<int>(scale * 100)));
        const Rect inside{PANEL_RECT.x + 30, PANEL_RECT.y + 30, PANEL_RECT.width - 60, PANEL_RECT.height - 60};
        int differing = 0;
        for (int y = static_cast<int>(inside.y); y < static_cast<int>(inside.y + inside.height); ++y) {
            for (int x = static_cast<int>(inside.x); x < static_cast<int>(inside.x + inside.width); ++x) {
                differing += frame.At(x, y) != full.At(x, y);
            }
        }
        EXPECT_EQ(differing, 0) << "the interface must not be scaled (scene at " << scale << ")";
        for (const glm::vec3 p : {CRATE_CENTER + glm::vec3(0, 0.5f, 0), BARE_GROUND, SHADOWED_GROUND}) {
            EXPECT_LT(ColorDistance(PixelAt(frame, p), glm::vec4(glm::vec3(PixelAt(full, p)) / 255.0f, 1.0f)), 12)
                << "scene at " << scale;
        }
        EXPECT_LT(ColorDistance(frame.At(WIDTH / 2, 20), SKY), 6);
    }
    renderer.SetSceneScale(1.0f);
}

// Multisampled and scaled takes its own path (resolved at the scene's size, then filtered up).
TEST(OffscreenRenderScale, MultisampledSmallerSceneStillFillsTheFrame) {
    PlatformConfig config;
    config.width = WIDTH;
    config.height = HEIGHT;
    config.offscreen = true;
    SdlPlatform platform;
    ASSERT_TRUE(platform.Init(config));
    Renderer renderer;
    RendererConfig rc;
    rc.msaaSamples = 4;
    rc.renderScale = 0.5f;
    ASSERT_TRUE(renderer.Init(platform, rc));
    DrawScene(renderer);
    Image frame;
    ASSERT_TRUE(renderer.ReadPixels(frame));
    ASSERT_EQ(frame.width, WIDTH);
    const glm::vec3 p = WorldToScreenTopLeft(SceneCamera(), glm::vec2(WIDTH, HEIGHT), CRATE_CENTER + glm::vec3(0, 0.5f, 0));
    const glm::u8vec4 crate = frame.At(static_cast<int>(p.x), static_cast<int>(p.y));
    EXPECT_GT(crate.r, crate.g);
    EXPECT_GT(crate.g, crate.b);
    EXPECT_LT(ColorDistance(frame.At(WIDTH / 2, 20), SKY), 6);
    EXPECT_LT(ColorDistance(frame.At(70, 285), PANEL), 12);
}

// Multisampling by driver: software rasterizers pay for every sample, so they get none unless the
// setting asks; an explicit count always wins.
TEST(MultisamplingChoice, FollowsTheDriverUnlessTold) {
    constexpr int AUTO = RendererConfig::AUTO_MSAA;
    const struct {
        int requested;
        const char* renderer;
        const char* setting;
        int samples;
    } cases[] = {
        {AUTO, "llvmpipe (LLVM 15.0.6, 256 bits)", nullptr, 0},
        {AUTO, "softpipe", nullptr, 0},
        {AUTO, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", nullptr, 4},
        {AUTO, "llvmpipe (LLVM 15.0.6, 256 bits)", "2", 2},
        {AUTO, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "0", 0},
        {AUTO, "llvmpipe", "lots", 0},  // unreadable: by driver
        {AUTO, "llvmpipe", "", 0},
        {2, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "8", 2},
        {0, "NVIDIA GeForce", nullptr, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GlBackend::SamplesFor(c.requested, c.renderer, c.setting), c.samples)
            << c.requested << " on '" << c.renderer << "' with '" << (c.setting ? c.setting : "(unset)") << "'";
    }
}

INSTANTIATE_TEST_SUITE_P(Dialects, OffscreenRenderTest,
                         ::testing::Values(Dialect{"glsl330", false}, Dialect{"gles300", true}),
                         testing_names::CaseName{});

}  // namespace
}  // namespace eng
