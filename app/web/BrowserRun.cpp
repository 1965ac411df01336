#include "app/web/BrowserRun.h"

#include <emscripten.h>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/platform/web/WebPlatform.h"
#include "engine/render/RenderHost.h"
#include "engine/storage/web/BrowserStorage.h"

namespace app {

void RunInBrowser(eng::WebPlatform& platform, eng::Application& application, eng::RenderHost& host,
                  eng::Engine& engine) {
    platform.SetVisibilityHandler([&host, &engine](bool visible) {
        // A hidden page gets no frames, so the focus change is delivered now: the game saves on
        // losing focus, and the copy into IndexedDB starts before the page may be discarded.
        host.Apply(eng::FocusEvent{visible}, engine);
        if (!visible) eng::BrowserStorage::FlushNow();
    });
    eng::WebPlatform::RunLoop(
        [&application] {
            const bool more = application.Tick();
            eng::BrowserStorage::FlushIfChanged();
            return more;
        },
        [&application] { return application.TargetFrameRate(); });
}

// EM_ASM names its arguments $0, $1...
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"
void ShowPageProblem(const std::string& line) {
    EM_ASM({ if (Module.qkShowProblem) Module.qkShowProblem(UTF8ToString($0)); }, line.c_str());
}

}  // namespace app
