// Frame preparation: resource sync, batching, world-space UI generation, stats; then the backend draws.
#include "engine/render/Renderer.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/CameraMath.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/render/null/NullBackend.h"
#include "engine/render/scene/WorldUi.h"

namespace eng {
namespace {

// Prepares each frame on the CPU and passes it to a backend as one FramePacket, and keeps the
// tables of meshes, materials, textures and fonts that submitted items refer to by id. Init picks
// the GL or the null backend, and has to come before textures are added because it starts with
// Shutdown, which empties the texture tables. EndFrame uploads changed meshes, builds batches,
// fills the packet, draws it and counts it. It leaves the submission lists full, so BeginFrame or
// ClearSubmissions must empty them between frames. Material and texture ids are table positions
// plus one.
Image SoftDot(int size) {
    Image img = Image::Filled(size, size, {255, 255, 255, 0});
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Samples the pixel's centre and maps it to -1..1, so the dot is symmetrical: with
            // size 64, columns 31 and 32 land on -0.015625 and 0.015625.
            const glm::vec2 p((static_cast<float>(x) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f,
                              (static_cast<float>(y) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f);
            // The clamp holds corner pixels, whose distance from the centre is above 1, at zero
            // instead of letting them go negative.
            const float t = std::clamp(1.0f - glm::length(p), 0.0f, 1.0f);
            // A smoothstep falloff: at half the radius t is 0.5, which gives 0.5 * 255 = 127.5,
            // rounded to alpha 128. Colour stays white even where alpha is 0, so filtering brings
            // no dark fringe in.
            img.Set(x, y, {255, 255, 255, static_cast<std::uint8_t>(std::lround(t * t * (3.0f - 2.0f * t) * 255.0f))});
        }
    }
    return img;
}


}  // namespace

// A null backend is in place from the start, and Shutdown puts one back, so the methods here use
// the backend pointer without testing it.
Renderer::Renderer() : backend(std::make_unique<NullBackend>()) {
    worldGenerated.SetFonts(&fonts);
    worldCanvas.SetFonts(&fonts);
    screenUi.SetFonts(&fonts);
}

Renderer::~Renderer() { Shutdown(); }

// On failure the null backend installed by Shutdown stays, because the half-started GL one is a
// local that is dropped on return. Fonts, the particle dot and the scale are then not set up.
bool Renderer::Init(Platform& platform, const RendererConfig& config) {
    Shutdown();
    if (platform.HasGL()) {
        auto gl = std::make_unique<GlBackend>(platform.IsGles() ? ShaderDialect::GlslEs300 : ShaderDialect::Glsl330Core,
                                              config.msaaSamples);
        if (!gl->Init()) {
            Log::ErrorF("render: the GL backend could not start");
            return false;
        }
        gl->SetPresents(!platform.IsOffscreen());
        gl->SetMeshNames(&meshes);
        backend = std::move(gl);
    } else {
        backend = std::make_unique<NullBackend>();
    }
    fonts.SetRasterize(backend->DrawsPixels());
    // Fonts outlive Shutdown, so the face count keeps a second Init from loading the defaults
    // again.
    if (config.loadDefaultFonts && fonts.FaceCount() == 0) fonts.LoadDefaultFaces();

    // Whatever was registered before Init (or on a previous backend) goes to the new one.
    uploadedMeshRevisions.clear();
    SyncMeshes();
    if (!particleDot.Valid()) {
        particleDot = AddTexture("particle_dot", SoftDot(64));
    }
    viewport = platform.DrawableSize();

    float scale = config.renderScale;
    if (const char* text = std::getenv("QK_RENDER_SCALE"); text && *text) {
        if (const std::optional<float> parsed = ParseRenderScale(text)) {
            scale = *parsed;
        } else {
            Log::WarningF("render: QK_RENDER_SCALE '{}' is neither auto nor a number in (0, 1]; ignored", text);
        }
    }
    // AUTO_SCALE is -1 and has to be tested before the "<= 0" branch, which would otherwise take
    // it and start at 1 on a software rasterizer too.
    if (scale == RendererConfig::AUTO_SCALE) {
        // Widened before the multiplication so the pixel count of a large window cannot overflow
        // an int.
        const long long pixels = static_cast<long long>(viewport.x) * viewport.y;
        scaleController.Reset(backend->SoftwareRasterizer() ? RenderScaleController::SoftwareStart(pixels) : 1.0f);
        fixedScale = 0.0f;
    } else if (scale <= 0.0f) {
        scaleController.Reset(1.0f);
        fixedScale = 0.0f;
    } else {
        // Values below 0.5 are raised, so 0.3 gives 0.5. The controller is left alone here;
        // SetSceneScale(0) resets it when it takes over.
        fixedScale = std::clamp(scale, 0.5f, 1.0f);
    }
    if (SceneScale() < 1.0f) Log::InfoF("render: scene at {:.1f}% of the window's resolution", SceneScale() * 100.0f);
    return true;
}

void Renderer::SetSceneScale(float fixed) {
    if (fixed > 0.0f) {
        fixedScale = std::clamp(fixed, 0.5f, 1.0f);
    } else {
        // The controller takes over from the scale in force, so the resolution does not jump. If
        // it was already in charge, its progress is kept.
        if (fixedScale > 0.0f) scaleController.Reset(fixedScale);
        fixedScale = 0.0f;
    }
}

void Renderer::ReportFrameTime(double busyMs, double budgetMs) {
    if (fixedScale > 0.0f) return;
    const float before = scaleController.Scale();
    if (scaleController.Update(busyMs, budgetMs) != before) {
        Log::InfoF("render: scene at {:.1f}% of the window's resolution", scaleController.Scale() * 100.0f);
    }
}

// Replacing the backend destroys the old one and its GL objects, so the context must still be
// current here and in the destructor. Meshes, materials and fonts stay registered.
void Renderer::Shutdown() {
    // Textures live in the backend only; their names are kept but they must be added again.
    backend = std::make_unique<NullBackend>();
    // Both texture tables are emptied together, so ids start again at 1 and a TextureId kept from
    // before must not be used afterwards.
    textureNames.clear();
    textureSizes.clear();
    particleDot = {};
    uploadedMeshRevisions.clear();
}

MeshId Renderer::AddMesh(const std::string& name, MeshData mesh) {
    const MeshId id = meshes.Add(name, std::move(mesh));
    SyncMeshes();
    return id;
}

MaterialId Renderer::AddMaterial(const std::string& name, const Material& material) {
    if (auto it = materialNames.find(name); it != materialNames.end()) {
        materials[it->second - 1] = material;
        return MaterialId{it->second};
    }
    materials.push_back(material);
    const auto value = static_cast<std::uint32_t>(materials.size());
    materialNames.emplace(name, value);
    return MaterialId{value};
}

MaterialId Renderer::FindMaterial(std::string_view name) const {
    auto it = materialNames.find(std::string(name));
    return it == materialNames.end() ? MaterialId{} : MaterialId{it->second};
}

// Looks through the scene list's inline materials first, then the table. A table pointer holds
// only until the next new material, since push_back may move the vector.
const Material* Renderer::GetMaterial(MaterialId id) const {
    if (const Material* m = scene.FindInline(id)) return m;
    if (!id.Valid() || DrawList::IsInline(id) || id.value > materials.size()) return nullptr;
    return &materials[id.value - 1];
}

TextureId Renderer::AddTexture(const std::string& name, const Image& image, const TextureOptions& options) {
    std::uint32_t value = 0;
    if (auto it = textureNames.find(name); it != textureNames.end()) {
        value = it->second;
    } else {
        textureSizes.emplace_back(0, 0);
        // The size after appending is the new entry's one-based id: the first texture gets 1 and
        // lives at index 0.
        value = static_cast<std::uint32_t>(textureSizes.size());
        textureNames.emplace(name, value);
    }
    textureSizes[value - 1] = {image.width, image.height};
    backend->UploadTexture(TextureId{value}, image, options);
    return TextureId{value};
}

TextureId Renderer::FindTexture(std::string_view name) const {
    auto it = textureNames.find(std::string(name));
    return it == textureNames.end() ? TextureId{} : TextureId{it->second};
}

glm::ivec2 Renderer::TextureSize(TextureId id) const {
    if (!id.Valid() || id.value > textureSizes.size()) return {0, 0};
    return textureSizes[id.value - 1];
}

// Uploads only the meshes whose library revision differs from the one last sent. Slots for new
// meshes start at 0, and clearing the vector makes a new backend receive the meshes again.
void Renderer::SyncMeshes() {
    uploadedMeshRevisions.resize(meshes.Count(), 0);
    for (std::uint32_t i = 0; i < meshes.Count(); ++i) {
        const MeshId id{i + 1};
        if (uploadedMeshRevisions[i] == meshes.Revision(id)) continue;
        backend->UploadMesh(id, *meshes.Get(id));
        uploadedMeshRevisions[i] = meshes.Revision(id);
    }
}

void Renderer::BeginFrame(int width, int height, glm::vec4 clear) {
    SetFrame(width, height, clear);
    ClearSubmissions();
}

void Renderer::SetFrame(int width, int height, glm::vec4 clear) {
    viewport = {std::max(0, width), std::max(0, height)};
    clearColor = clear;
    // Skipped at height 0 to avoid dividing by zero, which keeps the previous aspect. A later
    // SetCamera replaces the aspect along with the rest of the camera.
    if (viewport.y > 0) camera.aspect = static_cast<float>(viewport.x) / static_cast<float>(viewport.y);
}

void Renderer::ClearSubmissions() {
    scene.Clear();
    worldGenerated.Clear();
    worldCanvas.Clear();
    screenUi.Clear();
}

void Renderer::EndFrame() {
    // Catches meshes changed through Meshes() since the last upload, before any batch refers to
    // them.
    SyncMeshes();
    BuildWorldUi(camera, scene, worldGenerated);
    SceneBatcher::Resources resources{meshes, materials,
                                      [this](const std::string& name) { return FindTexture(name); }, particleDot,
                                      static_cast<float>(viewport.y)};
    batcher.Build(scene, resources, camera, lighting);

    FramePacket packet;
    packet.viewport = viewport;
    if (drawOnGpu) {
        const float scale = fullScaleNext ? 1.0f : SceneScale();
        // Cleared only when a frame is really drawn, so a full-scale request made while drawing is
        // off waits for the next drawn frame.
        fullScaleNext = false;
        // 540x960 at 0.75 becomes 405x720. The floor of 1 keeps a tiny scene drawable, and the min
        // on the next line turns it back to 0 for an empty viewport.
        packet.sceneSize = glm::max(glm::ivec2(glm::round(glm::vec2(viewport) * scale)), glm::ivec2(1));
        packet.sceneSize = glm::min(packet.sceneSize, viewport);
    }
    packet.outputSize = outputSize;
    packet.outputOffset = outputOffset;
    packet.clearColor = clearColor;
    packet.camera = camera;
    packet.viewProjection = ViewProjectionMatrix(camera);
    packet.lighting = lighting;
    packet.instances = batcher.Instances();
    packet.opaque = batcher.Opaque();
    packet.transparent = batcher.Transparent();
    packet.shadowFirst = batcher.ShadowFirst();
    packet.shadowCount = batcher.ShadowCount();
    packet.particles = batcher.Particles();
    packet.particleBatches = batcher.ParticleBatches();
    // Generated items go before the canvases, so canvases blend over them where both pass the
    // depth test.
    worldLists = {&worldGenerated, &worldCanvas};
    packet.worldUi = worldLists;
    packet.screenUi = &screenUi;

    // The glyphs laid out this frame may still be rendering; the backend's own set-up goes first.
    if (drawOnGpu) backend->Prepare(packet);
    if (fonts.Rasterizes()) backend->UploadGlyphAtlas(fonts.Atlas());
    if (drawOnGpu && beforeDraw) beforeDraw();
    if (drawOnGpu) backend->Draw(packet);
    drewLastFrame = drawOnGpu && backend->DrawsPixels();
    CountStats();
}

// Counts from the batches and lists rather than from the backend, which is why headless and
// skipped frames report numbers too. A 12-triangle mesh with 40 instances adds one draw call and
// 480 triangles.
void Renderer::CountStats() {
    stats = {};
    const auto meshTriangles = [&](const MeshBatch& b) {
        const MeshData* m = meshes.Get(b.mesh);
        return m ? static_cast<std::uint64_t>(m->TriangleCount()) * b.instanceCount : 0;
    };
    for (const auto* batches : {&batcher.Opaque(), &batcher.Transparent()}) {
        for (const MeshBatch& b : *batches) {
            ++stats.sceneDrawCalls;
            stats.triangles += meshTriangles(b);
            stats.instances += b.instanceCount;
        }
    }
    if (lighting.sky) {
        ++stats.sceneDrawCalls;
        stats.triangles += 1;  // one triangle over the whole screen
    }
    if (batcher.ShadowCount() > 0) {
        ++stats.sceneDrawCalls;
        stats.triangles += 2ull * batcher.ShadowCount();
    }
    for (const ParticleBatch& b : batcher.ParticleBatches()) {
        ++stats.sceneDrawCalls;
        stats.triangles += 2ull * b.count;
    }
    const auto countUi = [&](const UiDrawList& list, std::uint32_t& calls) {
        for (const UiBatch& b : list.Batches()) {
            // GlBackend::DrawUi skips empty batches as well, so they must not count as draw calls.
            if (b.indexCount == 0) continue;
            ++calls;
            stats.triangles += b.indexCount / 3;
        }
    };
    countUi(worldGenerated, stats.sceneDrawCalls);
    countUi(worldCanvas, stats.sceneDrawCalls);
    countUi(screenUi, stats.uiDrawCalls);
    stats.drawCalls = stats.sceneDrawCalls + stats.uiDrawCalls;
}

bool Renderer::ReadPixels(Image& out) { return backend->ReadPixels(out); }

bool Renderer::SavePng(const std::string& path) {
    Image image;
    if (!ReadPixels(image)) {
        Log::ErrorF("render: no frame to save as '{}'", path);
        return false;
    }
    return image.SavePng(path);
}

}  // namespace eng
