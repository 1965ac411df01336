// The renderer the game talks to. Each frame: BeginFrame, set camera and lighting, submit scene
// items and UI, EndFrame (the platform swaps buffers afterwards). Without GL it runs the same
// preparation against a null backend, so headless runs get identical draw-call counts.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/core/CameraParams.h"
#include "engine/render/scene/DrawList.h"
#include "engine/render/text/FontLibrary.h"
#include "engine/render/Image.h"
#include "engine/render/scene/LightingParams.h"
#include "engine/render/scene/Material.h"
#include "engine/render/scene/MeshLibrary.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderStats.h"
#include "engine/render/RendererConfig.h"
#include "engine/render/RenderScale.h"
#include "engine/render/scene/SceneBatcher.h"
#include "engine/render/ui_draw/UiDrawList.h"

namespace eng {

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // GL when the platform has a context, otherwise the null backend. False only when a GL context
    // exists but the renderer cannot run on it (the cause is logged).
    bool Init(Platform& platform, const RendererConfig& config = {});
    void Shutdown();
    bool DrawsPixels() const { return backend->DrawsPixels(); }

    MeshLibrary& Meshes() { return meshes; }
    MeshId FindMesh(std::string_view name) const { return meshes.Find(name); }
    MeshId AddMesh(const std::string& name, MeshData mesh);

    // A name already used gets its material replaced under the same id.
    MaterialId AddMaterial(const std::string& name, const Material& material);
    MaterialId FindMaterial(std::string_view name) const;
    const Material* GetMaterial(MaterialId id) const;

    TextureId AddTexture(const std::string& name, const Image& image, const TextureOptions& options = {});
    TextureId FindTexture(std::string_view name) const;
    glm::ivec2 TextureSize(TextureId id) const;
    TextureId ParticleDotTexture() const { return particleDot; }

    FontLibrary& Fonts() { return fonts; }

    void BeginFrame(int width, int height, glm::vec4 clearColor);
    // The two halves of BeginFrame: the frame's size and clear colour, and emptying every list.
    void SetFrame(int width, int height, glm::vec4 clearColor);
    void ClearSubmissions();
    // Where the frame goes in the window (defaults: the window is the frame); stays until changed.
    void SetOutput(glm::ivec2 windowPixels, glm::ivec2 offsetTopLeft) {
        outputSize = windowPixels;
        outputOffset = offsetTopLeft;
    }
    void SetCamera(const CameraParams& camera) { this->camera = camera; }
    const CameraParams& Camera() const { return camera; }
    void SetLighting(const LightingParams& lighting) { this->lighting = lighting; }
    LightingParams& Lighting() { return lighting; }

    DrawList& Scene() { return scene; }
    void Submit(const MeshInstance& instance) { scene.Add(instance); }
    void SubmitParticles(const ParticleStyle& style, std::span<const BillboardParticle> particles) {
        scene.AddParticles(style, particles);
    }
    void SubmitTrail(const TrailStrip& trail) { scene.AddTrail(trail); }
    void SubmitWorldBar(const WorldBar& bar) { scene.AddBar(bar); }
    void SubmitWorldLabel(const WorldLabel& label) { scene.AddLabel(label); }
    void SubmitText3D(const Text3D& text) { scene.AddText(text); }
    // World-space canvases: PushTransform a canvas-to-world matrix, then draw as on screen.
    UiDrawList& WorldUi() { return worldCanvas; }
    // Screen overlay in pixels, top-left origin, drawn last in submission order.
    UiDrawList& Ui() { return screenUi; }

    void EndFrame();
    // Off: EndFrame still prepares, uploads and counts the frame but sends nothing to the GPU
    // (an offscreen run only needs the frame it saves). ReadPixels then returns the last drawn one.
    void SetDrawOnGpu(bool on) { drawOnGpu = on; }
    // True when the last EndFrame put pixels on the GPU (not headless, not skipped).
    bool DrewLastFrame() const { return drewLastFrame; }
    const RenderStats& Stats() const { return stats; }
    // The scene's share of the window's resolution for the coming frames, and what it follows.
    float SceneScale() const { return fixedScale > 0.0f ? fixedScale : scaleController.Scale(); }
    bool SceneScaleFollowsBudget() const { return fixedScale <= 0.0f; }
    void SetSceneScale(float fixed);  // a value in (0, 1] is kept; 0 follows the budget from here on
    // A frame's busy time against its interval; moves a budget-following scale.
    void ReportFrameTime(double busyMs, double budgetMs);
    // The next drawn frame's scene at the window's full resolution (a screenshot wants every pixel).
    void DrawNextAtFullScale() { fullScaleNext = true; }

    // Runs in EndFrame right before the frame's draws are issued (after its CPU-side preparation).
    void SetBeforeDraw(std::function<void()> hook) { beforeDraw = std::move(hook); }
    // Hands what was issued to the GPU without waiting for it.
    void Flush() { backend->Flush(); }
    bool SoftwareRasterizer() const { return backend->SoftwareRasterizer(); }

    // Blocks until the GPU is done with the frame; for measurements.
    void Finish() { backend->Finish(); }
    // Fills the window with one colour at once (the frame before the first one the scene draws).
    void ClearWindow(glm::ivec2 size, glm::vec4 colour) { backend->ClearWindow(size, colour); }

    // The last frame, top row first. False headless or before the first frame.
    bool ReadPixels(Image& out);
    bool SavePng(const std::string& path);

private:
    void SyncMeshes();
    void CountStats();

    std::unique_ptr<RenderBackend> backend;
    MeshLibrary meshes;
    std::vector<std::uint64_t> uploadedMeshRevisions;
    std::vector<Material> materials;
    std::unordered_map<std::string, std::uint32_t> materialNames;
    std::unordered_map<std::string, std::uint32_t> textureNames;
    std::vector<glm::ivec2> textureSizes;
    TextureId particleDot;
    FontLibrary fonts;

    glm::ivec2 viewport{540, 960};
    glm::ivec2 outputSize{0};
    glm::ivec2 outputOffset{0};
    glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    CameraParams camera;
    LightingParams lighting;
    DrawList scene;
    SceneBatcher batcher;
    UiDrawList worldGenerated;
    UiDrawList worldCanvas;
    UiDrawList screenUi;
    std::array<const UiDrawList*, 2> worldLists{};
    RenderStats stats;
    bool drawOnGpu = true;
    bool drewLastFrame = false;
    RenderScaleController scaleController;
    float fixedScale = 1.0f;  // 0 when the controller chooses
    bool fullScaleNext = false;
    std::function<void()> beforeDraw;
};

}  // namespace eng
