#include "ui/UiWindowComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiComponents.h"
#include "ui/QvGraphicRaycaster.h"
#include "ui/UIRootTwoD.h"
#include "ui/WindowInfo.h"

void RegisterUiWindowComponents() {
    eng::RegisterUiComponents();
    eng::ComponentRegistry::Register<WindowInfo>(std::string(WindowInfo::CLASS_NAME));
    eng::ComponentRegistry::Register<UIRootTwoD>(std::string(UIRootTwoD::CLASS_NAME));
    eng::ComponentRegistry::Register<QvGraphicRaycaster>(std::string(QvGraphicRaycaster::CLASS_NAME));
}
