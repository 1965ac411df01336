// The boot component on the game's root object: brings up the frame, initialises every manager in
// its fixed order, picks the first screen, drives the managers' per-frame work and triggers saving.
#pragma once

#include <string_view>

#include "engine/core/Routine.h"
#include "frame/boot/BootTable.h"
#include "frame/SingletonMonoBehavior.h"

class Launch : public SingletonMonoBehavior<Launch> {
public:
    static constexpr std::string_view CLASS_NAME = "Launch";
    static constexpr std::string_view AWAKE_BEGIN = " Launch Awake Begin......";
    static constexpr std::string_view FRAMEWORK_VERSION = " QvFrameWork Version:0.2.7";
    static constexpr float DELAY_START_SECONDS = 1.f;

    // What this boot calls into; wired before the boot object is created.
    static BootTable& Boot();

    void Awake() override;
    // First frame: the client routine.
    void Start() override;
    // The main loop.
    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

    // The only save trigger: SaveGame with an empty payload.
    void SaveData();
    // Every step of the boot table, in order.
    void InitLogic();

    // The delayed start of the first tutorial level; kept, never stopped.
    eng::RoutineHandle delayStart;

private:
    eng::Routine InitClient();
    eng::Routine DelayStart();
    void RunStep(BootStep step);
    void ChooseFirstScreen();
    static bool IsNormalGuide();
};
