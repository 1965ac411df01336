// The installed toolkit draws canvases and the GUI pass into a real (GL-less) renderer's frame.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Gui.h"

namespace uitest {
namespace {

// Two tests run the fixture's engine against a renderer initialised on a headless platform. The
// first runs one engine frame inside a renderer frame and looks at the UI vertices it left; the
// second counts Populate calls on a graphic while preparation is switched from on-demand to every
// frame. Both install the UI system with the renderer before creating objects, and shut the
// renderer down before the fixture destroys the engine.
class RendererWiring : public UiFixture {};

TEST_F(RendererWiring, CanvasesAndGuiReachTheScreenListBetweenBeginAndEndFrame) {
    eng::HeadlessPlatform platform;
    ASSERT_TRUE(platform.Init({}));
    eng::Renderer renderer;
    ASSERT_TRUE(renderer.Init(platform));
    renderer.Fonts().SetRasterize(false);
    renderer.Fonts().LoadDefaultFaces();
    eng::UiSystem::Install(*engine_, &renderer, true);

    struct Hud : eng::Component {
        void OnGUI() override { eng::GUI::Label({40, 0, 200, 100}, "Dev Test"); }
    };
    eng::GameObject* canvas = engine_->scene().CreateGameObject("Canvas");
    canvas->AddComponent<eng::Canvas>();
    engine_->scene().CreateGameObject("Panel", &canvas->transform())->AddComponent<eng::UiImage>()->type =
        eng::ImageType::Rounded;
    engine_->scene().CreateGameObject("Hud")->AddComponent<Hud>();

    renderer.BeginFrame(750, 1334, {0, 0, 0, 1});
    engine_->Frame(1.f / 60.f);
    // The vertices are read after the engine frame but before EndFrame; the draw-call count is
    // checked only once EndFrame has run.
    const size_t panelAndLabel = renderer.Ui().Vertices().size();
    EXPECT_GT(panelAndLabel, 4u) << "the panel and the label's glyphs";
    renderer.EndFrame();
    EXPECT_GE(renderer.Stats().uiDrawCalls, 1u);
    renderer.Shutdown();
}

// Headless frames that prepare nothing must not pay for the canvases either.
TEST_F(RendererWiring, CanvasesArePopulatedOnlyOnFramesTheRenderSystemPrepares) {
    eng::HeadlessPlatform platform;
    ASSERT_TRUE(platform.Init({}));
    eng::Renderer renderer;
    ASSERT_TRUE(renderer.Init(platform));
    eng::RenderSystem render(renderer, platform);
    render.Attach(*engine_);
    eng::UiSystem::Install(*engine_, &renderer, true);

    struct Counted : eng::Graphic {
        void Populate(eng::UiDrawList&, const eng::GraphicDrawArgs&) const override { ++populated; }
        // Mutable because Populate is const, and the test holds the component by a const pointer.
        mutable int populated = 0;
    };
    eng::GameObject* canvas = engine_->scene().CreateGameObject("Canvas");
    canvas->AddComponent<eng::Canvas>();
    const Counted* panel = engine_->scene().CreateGameObject("Panel", &canvas->transform())->AddComponent<Counted>();

    // Nothing asks for a prepared frame here, so three frames leave the count at 0. Once on-demand
    // is off, a single frame adds one, giving exactly 1.
    render.SetPrepareOnDemand(true);
    for (int i = 0; i < 3; ++i) engine_->Frame(1.f / 60.f);
    EXPECT_EQ(panel->populated, 0);
    render.SetPrepareOnDemand(false);
    engine_->Frame(1.f / 60.f);
    EXPECT_EQ(panel->populated, 1);
    // Detach comes first, while the engine, the render system and the renderer all still exist.
    render.Detach();
    renderer.Shutdown();
}

}  // namespace
}  // namespace uitest
