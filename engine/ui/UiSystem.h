// The toolkit's frame work: pointer routing in the input phase, canvas drawing in the render phase,
// the GUI pass's target, and the renderer's fonts and textures for the widgets.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/render/RenderHandle.h"
#include "engine/ui/EventSystem.h"

namespace eng {

class Engine;
class FontLibrary;
class Renderer;
class UiDrawList;

using TextureResolver = std::function<TextureId(std::string_view)>;

class UiSystem {
    struct Token {
        explicit Token() = default;
    };

public:
    // Installs the input and render systems once per engine. Runs in FramePhase::Input after the
    // platform's event pump; beginInputFrame = true only where nothing else calls Input::BeginFrame.
    // Without a renderer (headless tests) canvases are laid out and hit-tested but not drawn.
    // The renderer must end its frame after the GUI pass (post-render) for GUI drawing to show.
    static UiSystem& Install(Engine& engine, Renderer* renderer = nullptr, bool beginInputFrame = false);
    static UiSystem* Current();

    UiSystem(Token, Engine& engine, Renderer* renderer, bool beginInputFrame);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    EventSystem& events() { return events_; }

    // The fonts texts measure with: the renderer's once installed.
    static FontLibrary* Fonts();
    static void SetFonts(FontLibrary* fonts);

    // Every active canvas, back to front: screen canvases into `screen` (pixels, origin top-left),
    // world canvases into `world` when given.
    static void DrawCanvases(UiDrawList& screen, UiDrawList* world, const TextureResolver& textures);

    // A texture by resource path, loaded into the renderer on first use; none when missing.
    TextureId Texture(std::string_view path);

private:
    void InputStep();
    void RenderStep();

    Engine* engine_;
    Renderer* renderer_;
    bool beginInputFrame_;
    EventSystem events_;
    std::map<std::string, TextureId, std::less<>> textures_;
};

}  // namespace eng
