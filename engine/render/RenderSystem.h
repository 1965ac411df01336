// Draws the engine's scene: each frame it gathers the render components, particle systems and
// trails of the scene and the main camera, lets the UI draw, and hands the frame to the renderer.
//
// Frame order (phases of eng::Engine):
//   any phase   anything may submit to the renderer's lists (they are emptied only after drawing),
//               e.g. the UI toolkit's canvases in the Render phase, OnGUI into renderer().Ui()
//   Render      Collect(): frame size and clear colour, camera, light, the scene's items
//   PostRender  Draw(): the UI passes in the order added, EndFrame (the GPU work and stats), then
//               the lists are emptied for the next frame
// The platform host presents (swaps buffers) after the frame.
//
// For the UI toolkit: AddUiPass is the place to draw screen canvases (renderer().Ui()) and world
// canvases (renderer().WorldUi() with PushTransform of a canvas-to-world matrix). Both lists take
// UiDrawList calls (SolidRect, SpriteRect, NineSlice, RoundedRect, Text with a TextStyle, clips);
// measure text with renderer().Fonts().Measure. Screen space is drawable pixels, which the host
// also gives eng::Input (flipped to a bottom-left origin there).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/render/scene/BillboardParticle.h"
#include "engine/core/CameraParams.h"
#include "engine/render/Renderer.h"

namespace eng {

// What the renderer needs from a camera component for a viewport of this size.
CameraParams ToCameraParams(const Camera& camera, glm::ivec2 viewport);

class RenderSystem {
public:
    RenderSystem(Renderer& renderer, Platform& platform);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // Hooks Collect into the engine's Render phase and Draw into its PostRender phase; the newest
    // attached system is Current().
    void Attach(Engine& engine);
    void Detach();
    static RenderSystem* Current();

    Renderer& renderer() { return renderer_; }

    // Runs every frame just before the frame is drawn, in the order added.
    int AddUiPass(std::function<void(Renderer&)> pass);
    void RemoveUiPass(int id);

    // A material resource ("Material/Arrow box_UP"; a bare name means "Material/<name>"), loaded
    // on first use with the texture it names. Invalid when there is no such file (logged once);
    // such meshes draw plain white.
    MaterialId ResolveMaterial(std::string_view path);

    // The numbers of the last drawn frame (also with the null backend, headless).
    const RenderStats& LastStats() const { return lastStats; }
    // The last frame any render system drew in this process, kept after it is detached (state
    // dumps at exit); none before the first frame.
    static std::optional<RenderStats> LastFrameStats();
    std::uint64_t FramesDrawn() const { return framesDrawn; }

    // The two halves of a frame, public for tools and tests that drive frames themselves.
    void Collect();
    void Draw();

    // Headless runs show nothing, so their frames prepare nothing (the lists are still emptied each
    // frame) unless asked: PrepareNow() collects and draws the scene as it stands, for a state dump.
    void SetPrepareOnDemand(bool on) { prepareOnDemand = on; }
    bool PreparesOnDemand() const { return prepareOnDemand; }
    void PrepareNow();

private:
    void LoadTexture(const std::string& path);
    void CollectMeshes();
    void CollectEffects();
    void CollectWorldUi();

    Renderer& renderer_;
    Platform& platform;
    Engine* engine = nullptr;
    int collectId = 0;
    int drawId = 0;
    struct UiPass {
        int id;
        std::function<void(Renderer&)> pass;
        bool removed = false;
    };
    // Boxed, so a pass added while the passes run moves none.
    std::vector<std::unique_ptr<UiPass>> uiPasses;
    bool drawingPasses = false;
    int nextPassId = 1;
    std::unordered_map<std::string, MaterialId> materialsByPath;
    std::unordered_map<std::string, bool> missingMeshes;
    std::vector<BillboardParticle> scratch;
    RenderStats lastStats;
    std::uint64_t framesDrawn = 0;
    bool prepareOnDemand = false;
};

}  // namespace eng
