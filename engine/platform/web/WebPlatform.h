// The browser platform: SDL's Emscripten video and events for the canvas, WebGL 2 context and
// pointers, plus what only a page has: the browser drives the frames, the page's visibility is
// told at once (a hidden page gets no more frames), and the canvas follows the page's size.
#pragma once

#include <functional>

#include "engine/platform/Platform.h"
#include "engine/platform/sdl/SdlPlatform.h"

namespace eng {

class WebPlatform final : public Platform {
public:
    WebPlatform();
    ~WebPlatform() override;
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    bool Init(const PlatformConfig& config) override;
    void PollEvents(std::vector<PlatformEvent>& out) override { sdl.PollEvents(out); }
    void SwapBuffers() override {}  // the browser shows the canvas when the frame's callback returns
    glm::ivec2 DrawableSize() const override { return sdl.DrawableSize(); }
    glm::ivec2 OutputSize() const override { return sdl.OutputSize(); }
    glm::ivec2 DrawableOffset() const override { return sdl.DrawableOffset(); }
    glm::ivec2 WindowSize() const override { return sdl.WindowSize(); }
    bool HasGL() const override { return sdl.HasGL(); }
    bool IsGles() const override { return true; }
    int DisplayRefreshRate() const override { return 60; }
    void Shutdown() override { sdl.Shutdown(); }

    // Called from inside the page's event with false when the page is hidden or left and true when
    // it shows again; nothing else runs meanwhile, so the handler may save and flush at once.
    void SetVisibilityHandler(std::function<void(bool visible)> handler);

    // Hands `frame` to the browser's animation frames until it returns false; does not return.
    // The frame's target rate (0: every animation frame) is asked before each frame.
    [[noreturn]] static void RunLoop(std::function<bool()> frame, std::function<int()> targetRate);

    // The page calls this (through the exported qk_page_visible) on visibilitychange and pagehide.
    static void PageVisibility(bool visible);

private:
    SdlPlatform sdl;
    std::function<void(bool)> visibility;
};

}  // namespace eng
