// SDL2 window with a GL 3.3 core (or ES 3.0) context; also runs offscreen over EGL with no display.
#pragma once

#include <memory>
#include <string>

#include "engine/platform/Platform.h"
#include "engine/platform/sdl/SdlEventTranslator.h"

struct SDL_Window;

namespace eng {

class SdlPlatform final : public Platform {
public:
    SdlPlatform() = default;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;
    ~SdlPlatform() override;

    bool Init(const PlatformConfig& config) override;
    void PollEvents(std::vector<PlatformEvent>& out) override;
    void SwapBuffers() override;
    glm::ivec2 DrawableSize() const override { return GameRect().size; }
    glm::ivec2 OutputSize() const override;
    glm::ivec2 DrawableOffset() const override { return GameRect().offset; }
    glm::ivec2 WindowSize() const override;
    bool HasGL() const override { return context != nullptr; }
    bool IsGles() const override { return gles; }
    bool IsOffscreen() const override { return offscreen; }
    void SetScreenSaverEnabled(bool enabled) override;
    int DisplayRefreshRate() const override;
    void Shutdown() override;

    // "OpenGL 4.5 (Core Profile) Mesa ..." and the like, for logs and bug reports.
    const std::string& ContextDescription() const { return description; }

private:
    struct WindowDeleter {
        void operator()(SDL_Window* window) const;
    };

    bool CreateContext(const PlatformConfig& config);
    // The first haptic device that can rumble drives eng::Vibration; none leaves it a no-op.
    void OpenVibration();
    void CloseVibration();
    PixelRect GameRect() const;
    SdlViewMetrics Metrics() const;

    std::unique_ptr<SDL_Window, WindowDeleter> window;
    void* context = nullptr;
    void* haptic = nullptr;  // SDL_Haptic
    bool videoStarted = false;
    bool offscreen = false;
    bool gles = false;
    float maxAspect = 0.75f;
    std::string description;
    SdlEventTranslator translator;
};

}  // namespace eng
