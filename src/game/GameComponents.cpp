/*
 * Calls the registration function of each component module, the engine's, the game's and the
 * publisher kit's, from one list that runs a single time. Code that resolves component types by
 * name depends on this pass having ended, so a new component module needs a line here.
 */
#include "game/GameComponents.h"

#include "battle/BattleComponents.h"
#include "camera/CameraComponents.h"
#include "city/guide/GuideWindow.h"
#include "city/view/CityComponents.h"
#include "city/shop/ShopWindow.h"
#include "city/sign/SignWindow.h"
#include "data/lang/DataComponents.h"
#include "engine/anim/AnimComponents.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/CoreComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "frame/FrameComponents.h"
#include "publisher_kit/KitInstall.h"
#include "puzzle/PuzzleComponents.h"
#include "ui/UiWindowComponents.h"

void RegisterGameComponents() {
    // C++ initialises a static local once and makes concurrent callers wait, so the lambda needs
    // no flag or lock. If a registration throws, the static stays uninitialised and the next call
    // runs the whole list again.
    static const bool registered = [] {
        eng::RegisterCoreComponents();
        RegisterFrameComponents();
        RegisterDataComponents();
        eng::RegisterAnimComponents();
        eng::RegisterAudioComponents();
        eng::RegisterPhysicsComponents();
        eng::RegisterRenderComponents();
        RegisterBattleComponents();
        RegisterPuzzleComponents();
        RegisterUiWindowComponents();  // the engine's UI toolkit too
        GuideWindow::Register();
        ShopWindow::Register();
        SignWindow::Register();
        RegisterCameraComponents();
        RegisterCityComponents();
        Quorrel::Bundles::Internal::RegisterPublisherKitComponents();
        return true;
    }();
    (void)registered;
}
