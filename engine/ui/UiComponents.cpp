/*
 * Binds the UI component classes to the names under which the prefab registry knows them. It has
 * to run before a lookup by these names can succeed.
 */
#include "engine/ui/UiComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

namespace eng {
void RegisterUiComponents() {
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
    // The key is shorter than the class name, so prefab data has to say Image, not UiImage.
    ComponentRegistry::Register<UiImage>("Image");
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<Button>("Button");
    ComponentRegistry::Register<GraphicRaycaster>("GraphicRaycaster");
    ComponentRegistry::Register<EventTrigger>("EventTrigger");
    ComponentRegistry::Register<RectMask>("RectMask");
}
}  // namespace eng
