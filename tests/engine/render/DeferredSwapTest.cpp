// Deferred swaps: a drawn frame is flushed when it ends and swapped right before the next one draws;
// nothing is ever left unshown (a frame without a draw, the host going away), and the first frame
// is shown at once.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/RenderHost.h"
#include "engine/render/Renderer.h"

namespace eng {
namespace {

// The offscreen GL platform, recording when swaps happen against the renderer's draws.
class SwapLog final : public Platform {
public:
    bool Init(const PlatformConfig& config) override { return inner.Init(config); }
    void PollEvents(std::vector<PlatformEvent>& out) override { inner.PollEvents(out); }
    void SwapBuffers() override {
        events.push_back('S');
        inner.SwapBuffers();
    }
    glm::ivec2 DrawableSize() const override { return inner.DrawableSize(); }
    glm::ivec2 WindowSize() const override { return inner.WindowSize(); }
    bool HasGL() const override { return inner.HasGL(); }
    bool IsGles() const override { return inner.IsGles(); }
    bool IsOffscreen() const override { return inner.IsOffscreen(); }
    void Shutdown() override { inner.Shutdown(); }

    SdlPlatform inner;
    std::vector<char> events;
};

TEST(DeferredSwaps, EveryDrawnFrameIsShownOnceAndInOrder) {
    SwapLog platform;
    PlatformConfig config;
    config.offscreen = true;
    ASSERT_TRUE(platform.Init(config));
    Renderer renderer;
    ASSERT_TRUE(renderer.Init(platform));
    Engine engine;
    {
        RenderHost host(platform, renderer);
        host.SetDeferredSwaps(true);
        const auto frame = [&](bool draws) {
            renderer.BeginFrame(64, 64, {0.2f, 0.3f, 0.4f, 1.0f});
            if (draws) {
                platform.events.push_back('D');
                renderer.EndFrame();
            }
            host.Present(engine);
            platform.events.push_back('|');
        };
        frame(true);   // the first frame is shown at once
        frame(true);   // flushed only; its swap waits for the next draw
        frame(true);
        frame(false);  // no draw: the waiting swap happens at the end of this frame
        frame(true);
    }  // the host going away shows the last one
    const std::string log(platform.events.begin(), platform.events.end());
    // D marks a frame about to draw; the waiting swap comes inside its EndFrame, before the draws.
    EXPECT_EQ(log, "DS|D|DS|S|D|S");
    renderer.Shutdown();
    platform.Shutdown();
}

}  // namespace
}  // namespace eng
