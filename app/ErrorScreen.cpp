/*
 * Ends a run whose game data is damaged by printing a count on stderr, then showing the problem
 * lines where the run mode has a screen. Outside the browser, a fresh engine runs with one object
 * whose component draws the whole message each GUI pass, so none of the game's own boot is needed.
 */
#include "app/ErrorScreen.h"

#include <cstdio>

#include "app/RenderedRun.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Gui.h"
#include "engine/ui/UiSystem.h"
#if defined(__EMSCRIPTEN__)
#include "app/web/BrowserRun.h"
#endif

namespace app {
namespace {

class ErrorText final : public eng::Component {
public:
    std::string text;
    void OnGUI() override {
        const float w = static_cast<float>(eng::Input::screenWidth());
        const float h = static_cast<float>(eng::Input::screenSize().y);
        eng::GuiStyle style;
        style.fontSize = 22.f;
        style.wordWrap = true;
        // Margins are 8% of the width and 10% of the height: at 540x960 the text wraps within
        // 453.6x768.
        eng::GUI::Label(eng::Rect{w * 0.08f, h * 0.1f, w * 0.84f, h * 0.8f}, text, style);
    }
};

}  // namespace

int ShowDamagedData(const Options& options, const std::vector<std::string>& lines) {
    // Prints only the count; "above" relies on the caller having logged the lines already.
    std::fprintf(stderr, "quiverkeep: the game's data is damaged (%zu problem%s above); reinstall the game\n",
                 lines.size(), lines.size() == 1 ? "" : "s");
    if (RenderModeFor(options) == RenderMode::Headless) return EXIT_DAMAGED_DATA;
#if defined(__EMSCRIPTEN__)
    // A page has room for one line, and a reload fetches the files again.
    ShowPageProblem("The game could not start: its download is damaged (" + lines.front() +
                    "). Reload the page to fetch it again.");
    return EXIT_DAMAGED_DATA;
#endif

    std::string text = "The game cannot start: its installation is damaged.\n\n";
    for (const std::string& line : lines) text += line + "\n";
    text += "\nPlease reinstall the game. Your saves have not been touched.";
    eng::Engine engine;
    eng::AppConfig config;
    config.maxFrames = options.frames;
    config.maxSeconds = options.seconds;
    RenderedRunHooks hooks;
    hooks.configure = [&](eng::Application&) {
        // Looked up inside the hook because the renderer does not exist before the platform is up.
        eng::RenderSystem* render = eng::RenderSystem::Current();
        eng::UiSystem::Install(engine, render ? &render->renderer() : nullptr);
        engine.scene().CreateGameObject("DamagedData")->AddComponent<ErrorText>()->text = text;
    };
    const int code = RunRendered(options, engine, config, hooks);
    // A nonzero code from the screen's own run wins over EXIT_DAMAGED_DATA.
    return code == 0 ? EXIT_DAMAGED_DATA : code;
}

}  // namespace app
