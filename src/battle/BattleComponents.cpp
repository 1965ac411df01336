/*
 * Ties eleven component classes to the string keys under which the component registry can look
 * them up. Call it once at start-up, before anything is built from data that uses these names. A
 * new battle component needs its own line here, and changing a key breaks the data that spells the
 * old one.
 */
#include "battle/BattleComponents.h"

#include "battle/archers/ArcheryProxy.h"
#include "battle/archers/ArrowProxy.h"
#include "battle/formations/BossFormationProxy.h"
#include "battle/formations/SiegeFormationProxy.h"
#include "battle/units/BossProxy.h"
#include "battle/units/Hand.h"
#include "battle/units/RobotAutoRotateProxy.h"
#include "battle/units/SiegeBrokenFloorProxy.h"
#include "battle/units/SiegeProxy.h"
#include "battle/units/SoldierProxy.h"
#include "engine/core/ComponentRegistry.h"

void RegisterBattleComponents() {
    eng::ComponentRegistry::Register<FormationProxy>("FormationProxy");
    eng::ComponentRegistry::Register<BossFormationProxy>("BossFormationProxy");
    eng::ComponentRegistry::Register<SiegeFormationProxy>("SiegeFormationProxy");
    eng::ComponentRegistry::Register<SoldierProxy>("SoldierProxy");
    eng::ComponentRegistry::Register<BossProxy>("BossProxy");
    eng::ComponentRegistry::Register<SiegeProxy>("SiegeProxy");
    eng::ComponentRegistry::Register<SiegeBrokenFloorProxy>("SiegeBrokenFloorProxy");
    eng::ComponentRegistry::Register<Hand>("Hand");
    eng::ComponentRegistry::Register<ArrowProxy>("ArrowProxy");
    eng::ComponentRegistry::Register<ArcheryProxy>("ArcheryProxy");
    // The key is taken from the class's own constant, so a rename there carries over here.
    eng::ComponentRegistry::Register<RobotAutoRotateProxy>(std::string(RobotAutoRotateProxy::CLASS_NAME));
}
