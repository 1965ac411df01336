// Rect layout on the reference-width canvas, image fills, and what the drawing pass emits.
#include <gtest/gtest.h>

#include <optional>

#include "UiFixture.h"
#include "engine/render/text/FontLibrary.h"
#include "engine/render/ui_draw/UiDrawList.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"

namespace uitest {
namespace {

using eng::Rect;
using eng::RectData;
using eng::Vec2;
using eng::Vec3;

// Checks where rects land and what drawing emits from them. The tests build a small scene, set the
// screen size through eng::Input, then read back ScreenRect, the canvas scale or the vertices that
// DrawCanvases puts in a UiDrawList. The numbers rest on a canvas scale of screen width / 750
// unless a case matches height. ScreenRect counts y from the bottom, while the vertices of screen
// canvases count it from the top. The screen size is static state that outlives an engine, which
// is why several tests end with Input::Reset.
RectData R(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 pos, Vec2 size) {
    RectData r;
    r.anchorMin = anchorMin;
    r.anchorMax = anchorMax;
    r.pivot = pivot;
    r.anchoredPosition = pos;
    r.sizeDelta = size;
    return r;
}
// With both anchors on one point nothing stretches, so sizeDelta is the size itself.
RectData At(Vec2 anchor, Vec2 pivot, Vec2 pos, Vec2 size) { return R(anchor, anchor, pivot, pos, size); }

struct LayoutCase {
    const char* name;
    Vec2 screen;
    float match;  // 0: width rules, 1: height rules
    // Empty puts the child straight under the canvas.
    std::optional<RectData> parent;
    RectData child;
    Vec3 localPosition{0.f};
    float localScale = 1.f;
    Rect expected;  // screen pixels, origin bottom-left
};

class Layout : public UiFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(Layout, PlacesTheRectOnScreen) {
    const LayoutCase& c = GetParam();
    eng::Input::SetScreenSize(int(c.screen.x), int(c.screen.y));
    eng::GameObject* canvas = engine_->scene().CreateGameObject("Canvas");
    canvas->AddComponent<eng::Canvas>()->matchWidthOrHeight = c.match;
    eng::Transform* parent = &canvas->transform();
    if (c.parent) {
        parent = &engine_->scene().CreateGameObject("Parent", parent)->transform();
        parent->EnsureRect() = *c.parent;
    }
    eng::GameObject* child = engine_->scene().CreateGameObject("Child", parent);
    child->transform().EnsureRect() = c.child;
    child->transform().SetLocalPosition(c.localPosition);
    // Scaling works about the pivot: with pivot (0, 0) placed at the centre, scale 2 keeps that
    // corner at (375, 667) and grows 100 to 200.
    child->transform().SetLocalScale(Vec3(c.localScale));

    const Rect r = eng::RectLayout::ScreenRect(child->transform());
    EXPECT_NEAR(r.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(r.y, c.expected.y, 1e-3f);
    EXPECT_NEAR(r.width, c.expected.width, 1e-3f);
    EXPECT_NEAR(r.height, c.expected.height, 1e-3f);
}

// Width-matched cases scale by width / 750: 1500 gives 2, so position (10, 20) and size 100 x 50
// become (20, 40) and 200 x 100. TopRight puts the pivot at (740, 1324) and the rect's origin one
// size below and left, at (640, 1224). For stretched anchors sizeDelta is added to the parent's
// size: 750 - 40 = 710, centred with 20 on each side. HeightMatched takes 2668 / 1334 = 2, where
// width would give 1. In the nested case the parent's far corner is (300, 300), and the child
// reaches 50 inward from it.
INSTANTIATE_TEST_SUITE_P(
    Cases, Layout,
    ::testing::Values(
        LayoutCase{"CornerAnchorDoubleWidthScreen", {1500, 2668}, 0, {}, At({0, 0}, {0, 0}, {10, 20}, {100, 50}), {}, 1,
                   {20, 40, 200, 100}},
        LayoutCase{"TopRightAnchorAndPivot", {750, 1334}, 0, {}, At({1, 1}, {1, 1}, {-10, -10}, {100, 100}), {}, 1,
                   {640, 1224, 100, 100}},
        LayoutCase{"CentreOnHalfWidthScreen", {375, 667}, 0, {}, At({.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}), {}, 1,
                   {137.5f, 308.5f, 100, 50}},
        LayoutCase{"StretchWithInset", {750, 1334}, 0, {}, R({0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -40}), {}, 1,
                   {20, 20, 710, 1294}},
        LayoutCase{"TopBar", {750, 1334}, 0, {}, R({0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 100}), {}, 1,
                   {0, 1234, 750, 100}},
        LayoutCase{"ScaleAroundPivot", {750, 1334}, 0, {}, At({.5f, .5f}, {0, 0}, {0, 0}, {100, 100}), {}, 2,
                   {375, 667, 200, 200}},
        LayoutCase{"LocalPositionOffsets", {750, 1334}, 0, {}, At({0, 0}, {0, 0}, {0, 0}, {10, 10}), {5, 7, 0}, 1,
                   {5, 7, 10, 10}},
        LayoutCase{"HeightMatched", {750, 2668}, 1, {}, At({0, 0}, {0, 0}, {0, 0}, {100, 100}), {}, 1, {0, 0, 200, 200}},
        LayoutCase{"NestedInParentCorner", {750, 1334}, 0, At({0, 0}, {0, 0}, {100, 100}, {200, 200}),
                   At({1, 1}, {1, 1}, {0, 0}, {50, 50}), {}, 1, {250, 250, 50, 50}},
        LayoutCase{"NoRectDataStretches", {750, 1334}, 0, At({0, 0}, {0, 0}, {0, 0}, {300, 200}),
                   R({0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}), {}, 1, {0, 0, 300, 200}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasScale, FollowsTheReferenceWidth) {
    eng::Engine engine;
    auto* canvas = engine.scene().CreateGameObject("Canvas")->AddComponent<eng::Canvas>();
    // 1080 / 750 = 1.44 and 540 / 750 = 0.72. Scaling by height would give 1920 / 1334 = 1.4393,
    // which the 1e-4 tolerance tells apart.
    for (auto [w, h, want] : {std::tuple{750, 1334, 1.f}, {1080, 1920, 1.44f}, {540, 960, 0.72f}}) {
        eng::Input::SetScreenSize(w, h);
        EXPECT_NEAR(canvas->scaleFactor(), want, 1e-4f) << w << "x" << h;
    }
    canvas->scaleWithScreen = false;
    canvas->constantScale = 1.5f;
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.5f);
    eng::Input::Reset();
}

// Fill amounts: clamped, and what the renderer gets for each kind of image.
struct FillCase {
    const char* name;
    eng::ImageType type;
    eng::FillMethod method;
    eng::FillOrigin origin;
    float amount;
    // What Fill() hands on, which can differ from what was set: None for a simple image, Bottom
    // for a vertical fill given Left.
    eng::FillMethod wantMethod;
    eng::FillOrigin wantOrigin;
    float wantAmount;
};

class Fill : public ::testing::TestWithParam<FillCase> {};

// Follows an amount through three stages: SetFillAmount clamps it, Fill() settles method and
// origin, and the vertices carry the result.
TEST_P(Fill, ReachesTheRendererClamped) {
    const FillCase& c = GetParam();
    eng::Engine engine;
    eng::Input::SetScreenSize(750, 1334);
    eng::GameObject* canvas = engine.scene().CreateGameObject("Canvas");
    canvas->AddComponent<eng::Canvas>();
    eng::GameObject* go = engine.scene().CreateGameObject("Bar", &canvas->transform());
    go->transform().EnsureRect().sizeDelta = Vec2(200.f, 20.f);
    auto* img = go->AddComponent<eng::UiImage>();
    img->type = c.type;
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->SetFillAmount(c.amount);
    EXPECT_FLOAT_EQ(img->fillAmount(), c.wantAmount);
    const eng::ImageFill fill = img->Fill();
    EXPECT_EQ(fill.method, c.wantMethod);
    if (c.wantMethod != eng::FillMethod::None) {
        EXPECT_EQ(fill.origin, c.wantOrigin);
    }

    eng::UiDrawList list;
    eng::UiSystem::DrawCanvases(list, nullptr, {});
    // An empty fill yields no vertices, so the quad checks below would fail; the test ends here.
    if (c.wantMethod != eng::FillMethod::None && c.wantAmount == 0.f) {
        EXPECT_TRUE(list.Empty()) << "an empty bar draws nothing";
        return;
    }
    ASSERT_EQ(list.Vertices().size(), 4u);
    const eng::Vec4 encoded = list.Vertices()[0].fill;
    // The y of the fill vector is the amount. An unfilled image carries 1, even when its stored
    // amount is 0.3.
    EXPECT_FLOAT_EQ(encoded.y, c.wantMethod == eng::FillMethod::None ? 1.f : c.wantAmount);
    // The quad covers the whole rect; the fill cuts it, not the layout.
    EXPECT_FLOAT_EQ(list.Vertices()[2].position.x - list.Vertices()[0].position.x, 200.f);
}

using eng::FillMethod;
using eng::FillOrigin;
using eng::ImageType;
INSTANTIATE_TEST_SUITE_P(
    Cases, Fill,
    ::testing::Values(
        FillCase{"HorizontalHalf", ImageType::Filled, FillMethod::Horizontal, FillOrigin::Left, .5f,
                 FillMethod::Horizontal, FillOrigin::Left, .5f},
        FillCase{"HorizontalFromRight", ImageType::Filled, FillMethod::Horizontal, FillOrigin::Right, .25f,
                 FillMethod::Horizontal, FillOrigin::Right, .25f},
        FillCase{"RadialFromTop", ImageType::Filled, FillMethod::Radial360, FillOrigin::Top, .75f, FillMethod::Radial360,
                 FillOrigin::Top, .75f},
        FillCase{"OverFullClamps", ImageType::Filled, FillMethod::Horizontal, FillOrigin::Left, 1.7f,
                 FillMethod::Horizontal, FillOrigin::Left, 1.f},
        FillCase{"NegativeClampsToEmpty", ImageType::Filled, FillMethod::Horizontal, FillOrigin::Left, -0.2f,
                 FillMethod::Horizontal, FillOrigin::Left, 0.f},
        FillCase{"VerticalIgnoresASideOrigin", ImageType::Filled, FillMethod::Vertical, FillOrigin::Left, .4f,
                 FillMethod::Vertical, FillOrigin::Bottom, .4f},
        FillCase{"SimpleImagesIgnoreTheAmount", ImageType::Simple, FillMethod::Horizontal, FillOrigin::Left, .3f,
                 FillMethod::None, FillOrigin::Left, .3f}),
    [](const auto& info) { return std::string(info.param.name); });

// Front is created first but has order 5 against Back's 1, so Back fills vertices 0 to 3 and Front
// 4 to 7. Scale 2 turns the offset (10, -10) into 20 right and 20 down, and 100 x 50 into 200 x
// 100, so the opposite corner is (220, 120).
TEST(Drawing, ScreenCanvasesDrawBackToFrontWithGroupAlphaInPixelsFromTheTop) {
    eng::Engine engine;
    eng::Input::SetScreenSize(1500, 2668);  // scale 2
    auto make = [&](const char* name, int order, eng::Vec4 color) {
        eng::GameObject* c = engine.scene().CreateGameObject(name);
        c->AddComponent<eng::Canvas>()->sortingOrder = order;
        eng::GameObject* img = engine.scene().CreateGameObject("Img", &c->transform());
        img->transform().EnsureRect() = At({0, 1}, {0, 1}, {10, -10}, {100, 50});  // top-left corner
        img->AddComponent<eng::UiImage>()->color = color;
        return c;
    };
    eng::GameObject* front = make("Front", 5, {1, 0, 0, 1});
    make("Back", 1, {0, 0, 1, 1});
    // The group sits on the canvas object, and its alpha multiplies the child image's: 1 x 0.5.
    front->AddComponent<eng::CanvasGroup>()->alpha = 0.5f;

    eng::UiDrawList list;
    eng::UiSystem::DrawCanvases(list, nullptr, {});
    ASSERT_EQ(list.Vertices().size(), 8u);
    const auto& v = list.Vertices();
    EXPECT_EQ(v[0].color, eng::PackColor({0, 0, 1, 1})) << "the lower sorting order first";
    EXPECT_EQ(v[4].color, eng::PackColor({1, 0, 0, 0.5f}));
    EXPECT_FLOAT_EQ(v[0].position.x, 20.f);
    EXPECT_FLOAT_EQ(v[0].position.y, 20.f);
    EXPECT_FLOAT_EQ(v[2].position.x, 220.f);
    EXPECT_FLOAT_EQ(v[2].position.y, 120.f);
    eng::Input::Reset();
}

TEST(Drawing, WorldCanvasesGoToTheWorldListPlacedByTheirObject) {
    eng::Engine engine;
    eng::Input::SetScreenSize(750, 1334);
    eng::GameObject* c = engine.scene().CreateGameObject("Bar");
    c->transform().SetPosition(Vec3(2.f, 1.f, 5.f));
    // 200 x 40 units at 0.01 are 2 x 0.4 in the world; centred on (2, 1) that is x 1 to 3 and y
    // 0.8 to 1.2.
    c->transform().SetLocalScale(Vec3(0.01f));
    c->transform().EnsureRect().sizeDelta = Vec2(200.f, 40.f);
    c->AddComponent<eng::Canvas>()->renderMode = eng::RenderMode::WorldSpace;
    eng::GameObject* fill = engine.scene().CreateGameObject("Fill", &c->transform());
    fill->AddComponent<eng::UiImage>();  // stretched over the 200 x 40 canvas
    eng::UiDrawList screen, world;
    eng::UiSystem::DrawCanvases(screen, &world, {});
    EXPECT_TRUE(screen.Empty());
    ASSERT_EQ(world.Vertices().size(), 4u);
    Vec2 lo(1e9f), hi(-1e9f);
    for (const auto& v : world.Vertices()) {
        lo = glm::min(lo, Vec2(v.position));
        hi = glm::max(hi, Vec2(v.position));
        EXPECT_NEAR(v.position.z, 5.f, 1e-4f);
    }
    EXPECT_NEAR(lo.x, 1.f, 1e-4f);
    EXPECT_NEAR(hi.x, 3.f, 1e-4f);
    EXPECT_NEAR(lo.y, 0.8f, 1e-4f);
    EXPECT_NEAR(hi.y, 1.2f, 1e-4f);
    eng::Input::Reset();
}

// Shares one FontLibrary across the suite, so the faces are loaded once rather than per test.
class TextDrawing : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        fonts = std::make_unique<eng::FontLibrary>();
        fonts->SetRasterize(false);
        ASSERT_GE(fonts->LoadDefaultFaces(), 1) << "the UI font must be installed";
    }
    static void TearDownTestSuite() { fonts.reset(); }
    static std::unique_ptr<eng::FontLibrary> fonts;
};
std::unique_ptr<eng::FontLibrary> TextDrawing::fonts;

// Lays out the same label at 750 and 1500 wide, scales 1 and 2. The tags emit nothing: two letters
// at four vertices each make 8, the first red and the second in the default white.
TEST_F(TextDrawing, ColourTagsAlignmentAndCanvasScaleReachTheGlyphs) {
    eng::Engine engine;
    eng::UiSystem::SetFonts(fonts.get());
    float heights[2] = {};
    for (int pass = 0; pass < 2; ++pass) {
        eng::Input::SetScreenSize(750 * (pass + 1), 1334 * (pass + 1));
        eng::GameObject* c = engine.scene().CreateGameObject("Canvas");
        c->AddComponent<eng::Canvas>();
        eng::GameObject* go = engine.scene().CreateGameObject("Label", &c->transform());
        go->transform().EnsureRect().sizeDelta = Vec2(400.f, 100.f);
        auto* text = go->AddComponent<eng::Text>();
        text->SetText("<color=#FF0000>L</color>L");
        text->alignment = eng::TextAnchor::MiddleRight;
        text->fontSize = 40.f;

        eng::UiDrawList list(fonts.get());
        eng::UiSystem::DrawCanvases(list, nullptr, {});
        ASSERT_EQ(list.Vertices().size(), 8u);
        const auto& v = list.Vertices();
        EXPECT_EQ(v[0].color, eng::PackColor({1, 0, 0, 1}));
        EXPECT_EQ(v[4].color, eng::PackColor({1, 1, 1, 1}));
        const float s = float(pass + 1);
        // The 400-wide label is centred, so its right edge is 375 + 200 = 575, or 1150 in the
        // second pass. The last glyph's right side must fall between 535 and 585, or 1070 and
        // 1170.
        const float rectRight = (375.f + 200.f) * s;
        EXPECT_LE(v[5].position.x, rectRight + 10.f * s) << "glyph quads carry a little distance-field padding";
        EXPECT_GT(v[5].position.x, rectRight - 40.f * s) << "right-aligned";
        heights[pass] = v[2].position.y - v[0].position.y;
        // Removed at once so the second pass draws one label, keeping the count at 8.
        engine.scene().DestroyImmediate(c);
    }
    EXPECT_NEAR(heights[1], heights[0] * 2.f, 0.5f) << "text scales with the canvas";
    // UiSystem was given a raw pointer to the suite's library, which TearDownTestSuite frees, so
    // it must not keep it.
    eng::UiSystem::SetFonts(nullptr);
    eng::Input::Reset();
}

TEST_F(TextDrawing, ShadowAndOutlineAddToTheGlyphs) {
    eng::Engine engine;
    eng::Input::SetScreenSize(750, 1334);
    eng::GameObject* c = engine.scene().CreateGameObject("Canvas");
    c->AddComponent<eng::Canvas>();
    auto* text = engine.scene().CreateGameObject("Label", &c->transform())->AddComponent<eng::Text>();
    text->SetText("Go");
    text->shadowOffset = Vec2(2.f, -2.f);
    text->outlineWidth = 2.f;
    text->outlineColor = {0, 0, 0, 1};
    eng::UiDrawList list(fonts.get());
    eng::UiSystem::DrawCanvases(list, nullptr, {});
    // Four quads: vertices 0 to 7 are the shadow, emitted first so that it lies beneath, and 8 to
    // 15 the letters. The outline adds no quads; its colour travels in color2.
    ASSERT_EQ(list.Vertices().size(), 16u) << "two shadow glyphs under two glyphs";
    // Here y grows downward, so a shadow offset of -2 gives the shadow's vertices a y 2 pixels
    // larger than the letters'.
    EXPECT_NEAR(list.Vertices()[8].position.y - list.Vertices()[0].position.y, -2.f, 1e-3f) << "shadow sits lower";
    EXPECT_EQ(list.Vertices()[8].color2, eng::PackColor({0, 0, 0, 1})) << "outline colour";
    eng::Input::Reset();
}

}  // namespace
}  // namespace uitest
