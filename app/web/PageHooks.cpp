// What the page's script (and the browser test through it) may ask the running game.
#include <emscripten.h>

#include <string>

#include "app/CrateChooser.h"
#include "app/StateDump.h"
#include "app/TapPoint.h"
#include "engine/core/Input.h"
#include "engine/core/Json.h"
#include "engine/core/PrefStore.h"
#include "engine/storage/web/BrowserStorage.h"
#include "puzzle/view/GameView.h"
#include "puzzle/view/GameViewMgr.h"

namespace {
std::string answer;
}

// The STATE JSON of the frame just run.
extern "C" EMSCRIPTEN_KEEPALIVE const char* qk_state() {
    answer = app::StateSnapshot().dump();
    return answer.c_str();
}

// The game's drawing size in device pixels (state positions are in these, origin bottom-left).
extern "C" EMSCRIPTEN_KEEPALIVE const char* qk_screen() {
    const auto size = eng::Input::screenSize();
    answer = "[" + std::to_string(static_cast<int>(size.x)) + "," + std::to_string(static_cast<int>(size.y)) + "]";
    return answer.c_str();
}

// Copies of the data folder into IndexedDB asked for so far.
extern "C" EMSCRIPTEN_KEEPALIVE int qk_flushes() { return eng::BrowserStorage::Flushes(); }

// One stored value as JSON (null when the key is not stored): what a save wrote, as the game
// would read it back after a reload.
extern "C" EMSCRIPTEN_KEEPALIVE const char* qk_pref(const char* key) {
    answer = "null";
    for (const auto& [k, v] : eng::PrefStore::Current().All()) {
        if (k != key) continue;
        switch (v.type) {
            case eng::PrefType::Int: answer = std::to_string(v.i); break;
            case eng::PrefType::Float: answer = std::to_string(v.f); break;
            case eng::PrefType::Text: answer = eng::Json(v.s).dump(); break;
        }
    }
    return answer.c_str();
}

// Where the built-in player would tap next in a level (the free crate it would choose), as [x, y]
// in the state's pixels, or null: a browser test touches there like a finger.
extern "C" EMSCRIPTEN_KEEPALIVE const char* qk_crate_choice() {
    answer = "null";
    if (const GameView* view = GameViewMgr::Instance().View(); view && view->HasScene())
        if (BoxView* box = app::CrateChooser::ChooseBox(view->boxPile.FreeBoxes()))
            if (const auto p = app::TapPoint(*box))
                answer = "[" + std::to_string(static_cast<int>(p->x)) + "," + std::to_string(static_cast<int>(p->y)) + "]";
    return answer.c_str();
}
