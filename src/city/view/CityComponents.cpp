/*
 * Puts the walker and the flying coin into the component registry under their class names, then
 * has the city window register itself.
 */
#include "city/view/CityComponents.h"

#include "city/view/BuildPeopleProxy.h"
#include "city/view/CityWindow.h"
#include "city/view/FxCoinProxy.h"
#include "engine/core/ComponentRegistry.h"

void RegisterCityComponents() {
    eng::ComponentRegistry::Register<BuildPeopleProxy>(std::string(BuildPeopleProxy::CLASS_NAME));
    eng::ComponentRegistry::Register<FxCoinProxy>(std::string(FxCoinProxy::CLASS_NAME));
    CityWindow::Register();
}
