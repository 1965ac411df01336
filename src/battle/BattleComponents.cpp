#include "battle/BattleComponents.h"

#include "battle/formations/FormationProxy.h"
#include "engine/core/ComponentRegistry.h"

void RegisterBattleComponents() {
    eng::ComponentRegistry::Register<FormationProxy>("FormationProxy");
}
