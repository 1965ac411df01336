/*
 * Runs the UI's two steps in each engine frame: the input step feeds pointer events, and the
 * render step turns the active canvases into draw lists. Install registers both steps on the
 * engine, and the closures it registers own the system, while the namespace-level pointers only
 * observe it and the fonts. DrawCanvases chooses and sorts the canvases, then DrawSorting walks
 * one canvas's graphics with a matrix that leads from canvas space to the list's y-down space.
 * Textures are reached through a resolver, so a caller of DrawCanvases can supply its own.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/physics/ScenePointer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/ui_draw/UiDrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Gui.h"
#include "engine/ui/RectLayout.h"

namespace eng {
namespace {
UiSystem* g_system = nullptr;
FontLibrary* g_fonts = nullptr;

struct DrawSpace {
    UiDrawList* list;
    Mat4 toDraw;  // canvas space to the list's space (y down)
    bool clips;   // screen lists can clip; world lists cannot
};

// Takes the min and max over all four corners, because a flip swaps top and bottom and a rotation
// tilts the rect. Under a plain y flip, a rect at y 10 with height 5 has corners at -10 and -15,
// so it comes back at y -15, still 5 high.
Rect BoundsIn(const Mat4& m, const Rect& r) {
    Vec2 lo(1e30f), hi(-1e30f);
    for (Vec2 c : {Vec2(r.x, r.y), Vec2(r.x + r.width, r.y), Vec2(r.x + r.width, r.y + r.height), Vec2(r.x, r.y + r.height)}) {
        const Vec2 p(m * Vec4(c, 0.f, 1.f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void DrawSorting(Canvas& sorting, const DrawSpace& space, const TextureResolver& textures) {
    for (Graphic* g : sorting.DrawOrder()) {
        if (!g->isActiveAndEnabled()) continue;
        const Mat4 m = space.toDraw * g->node().toCanvas;
        GraphicDrawArgs args;
        args.rect = BoundsIn(m, g->node().rect);
        // The length of the y column is the number of list units one canvas unit spans. The flip's
        // sign drops out: a column of (0, -2, 0) gives 2.
        args.unitScale = glm::length(Vec3(m[1]));
        args.alpha = g->groupAlpha();
        args.fonts = g_fonts;
        args.texture = textures;
        const bool clipped = space.clips && g->clip();
        // The clip rect is already in canvas space, so it skips the node's toCanvas matrix that
        // the graphic's own rect needs.
        if (clipped) space.list->PushClip(BoundsIn(space.toDraw, *g->clip()));
        Scene::Guarded(g, "Populate", [&] { g->Populate(*space.list, args); });
        if (clipped) space.list->PopClip();
    }
}
}  // namespace

// A repeated call for the same engine updates the system in place, so its steps are not registered
// twice. A null renderer then keeps the earlier one, but beginInputFrame is overwritten each time.
UiSystem& UiSystem::Install(Engine& engine, Renderer* renderer, bool beginInputFrame) {
    if (g_system && g_system->engine_ == &engine) {
        g_system->beginInputFrame_ = beginInputFrame;
        if (renderer) {
            g_system->renderer_ = renderer;
            g_fonts = &renderer->Fonts();
            GUI::SetTarget(&renderer->Ui());
        }
        return *g_system;
    }
    auto sys = std::make_shared<UiSystem>(Token{}, engine, renderer, beginInputFrame);
    g_system = sys.get();
    // Each closure holds a shared pointer, so the system, and the reference returned here, last as
    // long as the engine keeps one of them.
    engine.AddSystem(FramePhase::Input, [sys] { sys->InputStep(); });
    engine.AddSystem(FramePhase::Render, [sys] { sys->RenderStep(); });
    return *sys;
}

UiSystem* UiSystem::Current() { return g_system; }

UiSystem::UiSystem(Token, Engine& engine, Renderer* renderer, bool beginInputFrame)
    : engine_(&engine), renderer_(renderer), beginInputFrame_(beginInputFrame) {
    if (renderer) {
        g_fonts = &renderer->Fonts();
        GUI::SetTarget(&renderer->Ui());
    }
    // Taps on widgets never reach the scene.
    ScenePointer::SetBlockedByUI([](Vec2 p) { return EventSystem::IsPointerOverUI(p); });
}

// A system that is no longer the current one leaves the globals alone, as they now serve its
// successor. Fonts set through SetFonts stay, since only this renderer's library is cleared. The
// renderer is used here, so it must outlive the system.
UiSystem::~UiSystem() {
    if (g_system == this) {
        g_system = nullptr;
        ScenePointer::SetBlockedByUI(nullptr);
        if (renderer_) {
            GUI::SetTarget(nullptr);
            if (g_fonts == &renderer_->Fonts()) g_fonts = nullptr;
        }
    }
}

FontLibrary* UiSystem::Fonts() { return g_fonts; }
void UiSystem::SetFonts(FontLibrary* fonts) { g_fonts = fonts; }

void UiSystem::InputStep() {
    if (beginInputFrame_) Input::BeginFrame();
    GUI::BeginFrame();
    events_.Process();
}

void UiSystem::RenderStep() {
    if (!renderer_) return;
    // A frame that will not be prepared would throw the canvases' vertices away.
    if (const RenderSystem* render = RenderSystem::Current(); render && render->PreparesOnDemand()) return;
    DrawCanvases(renderer_->Ui(), &renderer_->WorldUi(), [this](std::string_view p) { return Texture(p); });
}

// Tries the cache, then a texture the renderer already holds under this path, then the file. An
// empty path or a missing renderer returns before the cache, so neither is recorded as a failure.
TextureId UiSystem::Texture(std::string_view path) {
    if (path.empty() || !renderer_) return {};
    if (auto it = textures_.find(path); it != textures_.end()) return it->second;
    TextureId id = renderer_->FindTexture(path);
    if (!id.Valid()) {
        if (auto file = Resources::Resolve(path, ResourceKind::Texture)) {
            if (auto img = eng::Image::LoadFile(file->string())) id = renderer_->AddTexture(std::string(path), *img);
        }
        if (!id.Valid()) Log::Error("UI texture not found: " + std::string(path));
    }
    textures_.emplace(std::string(path), id);  // failures too, so a missing image is reported once
    return id;
}

void UiSystem::DrawCanvases(UiDrawList& screen, UiDrawList* world, const TextureResolver& textures) {
    Canvas::RefreshScope fresh;
    std::vector<Canvas*> sorting;
    for (Canvas* c : Canvas::All())
        if (c->isActiveAndEnabled() && (c->isRootCanvas() || c->overrideSorting)) sorting.push_back(c);
    // Screen canvases by layer and order; ties keep the order the canvases came alive in.
    std::stable_sort(sorting.begin(), sorting.end(), [](Canvas* a, Canvas* b) {
        if (a->sortingLayer != b->sortingLayer) return a->sortingLayer < b->sortingLayer;
        return a->sortingOrder < b->sortingOrder;
    });
    const Vec2 size = Input::screenSize();
    // The scale applies first, then the shift, so y becomes size.y - y: on a screen 1080 high, 0
    // maps to 1080 and 1080 to 0.
    const Mat4 flipScreen = glm::scale(glm::translate(Mat4(1.f), Vec3(0.f, size.y, 0.f)), Vec3(1.f, -1.f, 1.f));
    const Mat4 flip = glm::scale(Mat4(1.f), Vec3(1.f, -1.f, 1.f));
    for (Canvas* c : sorting) {
        Canvas& root = *c->rootCanvas();
        if (root.renderMode == RenderMode::WorldSpace) {
            if (!world) continue;
            // This flip undoes the one DrawSorting applies to the vertices, so they end up where
            // LocalToWorld puts them while the list still sees y down.
            world->PushTransform(root.transform().LocalToWorld() * flip);
            DrawSorting(*c, {world, flip, false}, textures);
            world->PopTransform();
        } else {
            DrawSorting(*c, {&screen, flipScreen * RectLayout::CanvasToScreen(root, size), true}, textures);
        }
    }
}

}  // namespace eng
