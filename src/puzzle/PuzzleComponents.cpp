#include "puzzle/PuzzleComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "puzzle/authoring/GM.h"
#include "puzzle/box/BoxView.h"

void RegisterPuzzleComponents() {
    eng::ComponentRegistry::Register<BoxView>("BoxView");
    eng::ComponentRegistry::Register<GM>("GM");
}
