// Scene collection for the renderer.
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/anim/ParticleSystem.h"
#include "engine/anim/Trail.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderComponents.h"

namespace eng {
namespace {

// The system attached last. Detach clears it only if it still points to the system being detached,
// so an older one going away does not unseat a newer one.
RenderSystem* g_current = nullptr;
// Outlives the system that wrote it, and is empty until a first frame has been drawn.
std::optional<RenderStats> g_lastFrame;

// The result doubles as the cache key in ResolveMaterial, so "Arrow" and "Material/Arrow" share
// one entry.
std::string MaterialResourcePath(std::string_view path) {
    if (path.find('/') != std::string_view::npos) return std::string(path);
    return "Material/" + std::string(path);
}

HAlign AlignOf(int align) { return align <= 0 ? HAlign::Left : align == 1 ? HAlign::Center : HAlign::Right; }

}  // namespace

// A viewport of zero height, such as a window with no area, gets an aspect of 1 instead of a
// division by zero.
CameraParams ToCameraParams(const Camera& camera, glm::ivec2 viewport) {
    return camera.Params(viewport.y > 0 ? static_cast<float>(viewport.x) / static_cast<float>(viewport.y) : 1.0f);
}

RenderSystem::RenderSystem(Renderer& r, Platform& p) : renderer_(r), platform(p) {}

// The callbacks given to the engine capture this, so they must be gone before the object is. The
// engine has to be alive still at this point if the system is attached.
RenderSystem::~RenderSystem() { Detach(); }

// Detaching first means a second Attach leaves no callbacks behind in the earlier engine. Collect
// fills the renderer's lists in the Render phase and Draw consumes them in PostRender, so the two
// phases must not be swapped. The lists are emptied here so that the first frame starts with none
// of what was submitted earlier.
void RenderSystem::Attach(Engine& e) {
    Detach();
    engine = &e;
    renderer_.ClearSubmissions();
    collectId = e.AddSystem(FramePhase::Render, [this] { Collect(); }, "RenderSystem.Collect");
    drawId = e.AddSystem(FramePhase::PostRender, [this] { Draw(); }, "RenderSystem.Draw");
    g_current = this;
}

void RenderSystem::Detach() {
    if (engine) {
        engine->RemoveSystem(collectId);
        engine->RemoveSystem(drawId);
        engine = nullptr;
    }
    if (g_current == this) g_current = nullptr;
}

RenderSystem* RenderSystem::Current() { return g_current; }

std::optional<RenderStats> RenderSystem::LastFrameStats() { return g_lastFrame; }

int RenderSystem::AddUiPass(std::function<void(Renderer&)> pass) {
    uiPasses.push_back(std::make_unique<UiPass>(UiPass{nextPassId, std::move(pass)}));
    return nextPassId++;
}

// Removal is two steps because a pass may remove itself or another while Draw is walking the list.
// During that walk the entry is only marked, which keeps the indices and the running function
// intact, and Draw erases it afterwards. An unknown id changes nothing.
void RenderSystem::RemoveUiPass(int id) {
    for (auto& p : uiPasses)
        if (p->id == id) p->removed = true;
    if (!drawingPasses) std::erase_if(uiPasses, [](const std::unique_ptr<UiPass>& p) { return p->removed; });
}

MaterialId RenderSystem::ResolveMaterial(std::string_view path) {
    const std::string key = MaterialResourcePath(path);
    if (auto it = materialsByPath.find(key); it != materialsByPath.end()) return it->second;
    MaterialId id;
    if (auto asset = Resources::Load<JsonAsset>(key, ResourceKind::Material)) {
        const Material material = Material::FromJson(asset->Data(), key);
        if (!material.texture.empty()) LoadTexture(material.texture);
        id = renderer_.AddMaterial(key, material);
    } else {
        Log::ErrorF("material '{}' not found", key);
    }
    // A failure is stored as well, as an invalid id. A missing material is thus reported once and
    // not searched for again on each look-up.
    materialsByPath.emplace(key, id);
    return id;
}

// The texture is registered under the path as written, not under the resolved file, so that the
// check at the top finds it when a second material names it. A file that is missing and one that
// cannot be read as an image end in the same error.
void RenderSystem::LoadTexture(const std::string& path) {
    if (renderer_.FindTexture(path).Valid()) return;
    if (auto file = Resources::Resolve(path, ResourceKind::Texture)) {
        if (auto image = Image::LoadFile(file->string())) {
            // Tiled surfaces (ground, walls) repeat their texture across the mesh.
            renderer_.AddTexture(path, *image, {.repeat = true, .mipmaps = true});
            return;
        }
    }
    Log::ErrorF("texture '{}' not found", path);
}

// Draws one frame while on-demand mode is set. Collect and Draw both turn back early when the flag
// is on, so it is lowered for the two calls and then put back to what it was.
void RenderSystem::PrepareNow() {
    const bool onDemand = prepareOnDemand;
    prepareOnDemand = false;
    Collect();
    Draw();
    prepareOnDemand = onDemand;
}

void RenderSystem::Collect() {
    if (prepareOnDemand) return;
    const glm::ivec2 viewport = platform.DrawableSize();
    renderer_.SetOutput(platform.OutputSize(), platform.DrawableOffset());

    Camera* camera = Camera::main();
    const glm::vec4 clear = camera ? camera->backgroundColor : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    // The lists were emptied after the last frame was drawn, so whatever other systems drew this
    // frame before this one ran (the UI toolkit's canvases) stays.
    renderer_.SetFrame(viewport.x, viewport.y, clear);
    if (!camera) return;  // nothing to see the scene with; UI still draws
    renderer_.SetCamera(ToCameraParams(*camera, viewport));

    LightingParams& light = renderer_.Lighting();
    // The first enabled light wins, and the break ignores any others. If none is enabled, this
    // loop leaves the lighting values as they are.
    for (DirectionalLight* sun : RenderList<DirectionalLight>::Items()) {
        if (!sun->isActiveAndEnabled()) continue;
        light.sunDirection = sun->transform().forward();
        light.sunColor = glm::vec3(sun->color);
        light.sunIntensity = sun->intensity;
        light.ambientIntensity = sun->ambient;
        light.shadowStrength = sun->shadowStrength;
        light.shadowScale = sun->shadowScale;
        light.fog = sun->fogEnd > sun->fogStart;
        light.fogColor = glm::vec3(sun->horizon);
        light.fogStart = sun->fogStart;
        light.fogEnd = sun->fogEnd;
        light.sky = sun->sky;
        light.skyTop = glm::vec3(sun->skyTop);
        light.skyFrom = sun->skyFrom;
        light.skyTo = sun->skyTo;
        break;
    }

    CollectMeshes();
    CollectEffects();
    CollectWorldUi();
}

void RenderSystem::CollectMeshes() {
    DrawList& scene = renderer_.Scene();
    for (MeshRenderer* mr : RenderList<MeshRenderer>::Items()) {
        if (!mr->isActiveAndEnabled()) continue;
        MeshRenderer::Resolved& r = mr->resolved();
        // Look-ups by name happen once per renderer, not per frame. The renderer pointer is set
        // even if the mesh is not found, so a mesh registered later under that name is picked up
        // only after SetMesh or SetMaterial resets the cache.
        if (r.renderer != &renderer_) {
            r.renderer = &renderer_;
            r.mesh = renderer_.FindMesh(mr->mesh());
            // Keyed by mesh name, so a hundred objects with the same missing mesh log one error,
            // naming the first of them.
            if (!r.mesh.Valid() && !missingMeshes[mr->mesh()]) {
                missingMeshes[mr->mesh()] = true;
                Log::ErrorF("mesh '{}' not found (on '{}')", mr->mesh(), mr->name());
            }
            r.material = mr->materialPath().empty() ? MaterialId{} : ResolveMaterial(mr->materialPath());
        }
        if (!r.mesh.Valid()) continue;
        // Inline materials live in the frame's draw list, so they are looked up again every frame.
        const MaterialId material = mr->inlineMaterial() ? scene.InlineMaterial(*mr->inlineMaterial()) : r.material;
        scene.Add(r.mesh, material, mr->transform().LocalToWorld(), mr->color, mr->castShadows);
    }
}

namespace {

// An enabled effect of the current scene not about to be destroyed.
bool Shown(const Component& c, const Scene* scene) { return c.gameObject()->scene() == scene && !Scene::Doomed(c.gameObject()); }

}  // namespace

void RenderSystem::CollectEffects() {
    Scene* scene = Scene::Current();
    if (!scene) return;
    // The lists the effects keep of themselves, in the order they were enabled: a battle's few live
    // effects are found without a walk over every object.
    for (ParticleSystem* ps : EnabledList<ParticleSystem>::Items()) {
        // The cheap count test comes first, so idle systems skip the scene check.
        if (ps->particleCount() == 0 || !Shown(*ps, scene)) continue;
        ParticleStyle style;
        // A ParticleRenderer beside the system is optional; without one the default style is used.
        if (const auto* look = ps->gameObject()->GetComponent<ParticleRenderer>()) {
            style.additive = look->additive;
            if (!look->texture.empty()) style.texture = renderer_.FindTexture(look->texture);
        }
        // One buffer serves every system. It is emptied so that one system's particles do not
        // carry over into the next, and clearing a vector keeps its capacity for reuse.
        scratch.clear();
        for (const ParticleSystem::Particle& p : ps->particles()) {
            // Particle rotation is held in degrees and submitted in radians: 90 becomes about
            // 1.57.
            scratch.push_back({ps->WorldPosition(p), p.size, p.color, p.rotation * DEG2RAD});
        }
        renderer_.SubmitParticles(style, scratch);
    }
    for (Trail* trail : EnabledList<Trail>::Items()) {
        // A strip needs two points to have any length.
        if (trail->points().size() < 2 || !Shown(*trail, scene)) continue;
        TrailStrip strip;
        strip.points.reserve(trail->points().size());
        // Copied back to front: points stored as A, B, C are submitted as C, B, A, with the
        // trail's start width and colour given to the head.
        for (auto it = trail->points().rbegin(); it != trail->points().rend(); ++it) strip.points.push_back(it->position);
        strip.headWidth = trail->startWidth;
        strip.tailWidth = trail->endWidth;
        strip.headColor = trail->startColor;
        strip.tailColor = trail->endColor;
        renderer_.SubmitTrail(strip);
    }
}

void RenderSystem::CollectWorldUi() {
    for (WorldBarRenderer* b : RenderList<WorldBarRenderer>::Items()) {
        if (!b->isActiveAndEnabled()) continue;
        WorldBar bar;
        // The offset is added as it is, without the object's rotation or scale, so a bar set 2
        // units up stays straight above an object that tips over.
        bar.position = b->transform().position() + b->offset;
        bar.size = b->size;
        bar.unitSize = b->unitSize;
        bar.fill = Clamp01(b->fill);
        bar.fillColor = b->fillColor;
        bar.backColor = b->backColor;
        bar.outlineColor = b->outlineColor;
        bar.outlineWidth = b->outlineWidth;
        renderer_.SubmitWorldBar(bar);
    }
    for (TextMesh* t : RenderList<TextMesh>::Items()) {
        if (!t->isActiveAndEnabled() || t->text.empty()) continue;
        TextStyle style;
        style.size = t->size;
        style.color = t->color;
        style.hAlign = AlignOf(t->align);
        style.vAlign = VAlign::Middle;
        style.outlineWidth = t->outlineWidth;
        style.outlineColor = t->outlineColor;
        // A camera-facing label takes only the object's position, so its rotation and scale have
        // no effect. Text lying in the object's plane takes the whole matrix.
        if (t->faceCamera) {
            renderer_.SubmitWorldLabel({t->transform().position(), t->text, style, t->unitSize});
        } else {
            renderer_.SubmitText3D({t->transform().LocalToWorld(), t->text, style, t->unitSize});
        }
    }
}

// Runs the UI passes, which may still submit to the renderer, and only then ends the frame. In
// on-demand mode it just empties the lists, which would otherwise grow from frame to frame.
void RenderSystem::Draw() {
    if (prepareOnDemand) {
        renderer_.ClearSubmissions();  // what others drew this frame goes nowhere
        return;
    }
    // Passes added meanwhile wait for the next frame; one removed meanwhile does not run.
    drawingPasses = true;
    for (std::size_t i = 0, n = uiPasses.size(); i < n; ++i) {
        // Each pass is its own heap object, so this reference holds even if the running pass adds
        // another and the vector reallocates.
        UiPass& p = *uiPasses[i];
        if (p.removed) continue;
        // A pass that throws a std::exception is logged and costs only its own drawing; the
        // remaining passes and EndFrame still run.
        try {
            p.pass(renderer_);
        } catch (const std::exception& e) {
            Log::ErrorF("Exception in UI pass: {}", e.what());
        }
    }
    drawingPasses = false;
    // Erases the passes that RemoveUiPass could only mark during the loop.
    std::erase_if(uiPasses, [](const std::unique_ptr<UiPass>& p) { return p->removed; });
    renderer_.EndFrame();
    renderer_.ClearSubmissions();  // the next frame's lists open now
    // Read after EndFrame so that the numbers are those of the frame just finished.
    lastStats = renderer_.Stats();
    g_lastFrame = lastStats;
    ++framesDrawn;
}

}  // namespace eng
