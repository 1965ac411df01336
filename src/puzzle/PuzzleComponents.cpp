/*
 * Makes the puzzle's components known by name. BoxView and GM are entered here, while the windows
 * register themselves, so a new component needs its own line.
 */
#include "puzzle/PuzzleComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "puzzle/authoring/GM.h"
#include "puzzle/box/BoxView.h"
#include "puzzle/windows/BattleWindow.h"
#include "puzzle/windows/ContinueWindow.h"
#include "puzzle/windows/WinWindow.h"

void RegisterPuzzleComponents() {
    eng::ComponentRegistry::Register<BoxView>("BoxView");
    eng::ComponentRegistry::Register<GM>("GM");
    BattleWindow::Register();
    ContinueWindow::Register();
    WinWindow::Register();
}
