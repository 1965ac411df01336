/*
 * Fills the component registry in one call: the toolkit's components first, then the framework's
 * own under their CLASS_NAME, then the windows, each through its own Register. It has to run
 * before the first prefab that names one of these components is instantiated.
 */
#include "ui/UiWindowComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/UiComponents.h"
#include "ui/QvGraphicRaycaster.h"
#include "ui/UIRootTwoD.h"
#include "ui/WindowInfo.h"
#include "ui/windows/AdWindow.h"
#include "ui/windows/LoadingWindow.h"
#include "ui/windows/MainWindow.h"
#include "ui/windows/PauseWindow.h"
#include "ui/windows/QuitWindow.h"
#include "ui/windows/QvMsgTipWindow.h"
#include "ui/windows/SafeAdapt.h"
#include "ui/windows/SettingWindow.h"
#include "ui/windows/WorldMaskWindow.h"

void RegisterUiWindowComponents() {
    eng::RegisterUiComponents();
    eng::ComponentRegistry::Register<WindowInfo>(std::string(WindowInfo::CLASS_NAME));
    eng::ComponentRegistry::Register<UIRootTwoD>(std::string(UIRootTwoD::CLASS_NAME));
    eng::ComponentRegistry::Register<QvGraphicRaycaster>(std::string(QvGraphicRaycaster::CLASS_NAME));
    eng::ComponentRegistry::Register<SafeAdapt>(std::string(SafeAdapt::CLASS_NAME));
    // WindowMgr looks for a BaseWindow on the instantiated prefab, so a new window class needs its
    // line here too.
    LoadingWindow::Register();
    MainWindow::Register();
    WorldMaskWindow::Register();
    QvMsgTipWindow::Register();
    QuitWindow::Register();
    PauseWindow::Register();
    SettingWindow::Register();
    AdWindow::Register();
}
