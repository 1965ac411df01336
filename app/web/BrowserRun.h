// The window run mode in a browser page: the page's animation frames call the same frame the
// desktop loop does, the page's visibility is the game's focus, and the data folder is copied
// into IndexedDB as it changes.
#pragma once

#include <string>

namespace eng {
class Application;
class Engine;
class RenderHost;
class WebPlatform;
}  // namespace eng

namespace app {

// Does not return: the page owns the loop from here on.
[[noreturn]] void RunInBrowser(eng::WebPlatform& platform, eng::Application& application, eng::RenderHost& host,
                               eng::Engine& engine);

// The one line a player sees on the page instead of the canvas when the game cannot start.
void ShowPageProblem(const std::string& line);

}  // namespace app
