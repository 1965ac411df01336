/*
 * Enters the frame's component classes in the engine's registry, each under a text equal to its
 * class name.
 */
#include "frame/FrameComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "frame/sound/AnimEventMgr.h"
#include "frame/pool/AutoRecycleFX.h"
#include "frame/CoDelegator.h"
#include "frame/boot/Launch.h"
#include "frame/LookAtCamera.h"
#include "frame/sound/SoundMgr.h"

void RegisterFrameComponents() {
    // The text is the lookup key: changing it cuts off data that still uses the old one.
    eng::ComponentRegistry::Register<Launch>("Launch");
    eng::ComponentRegistry::Register<CoDelegator>("CoDelegator");
    eng::ComponentRegistry::Register<SoundMgr>("SoundMgr");
    eng::ComponentRegistry::Register<AutoRecycleFX>("AutoRecycleFX");
    eng::ComponentRegistry::Register<AnimEventMgr>("AnimEventMgr");
    eng::ComponentRegistry::Register<LookAtCamera>("LookAtCamera");
}
