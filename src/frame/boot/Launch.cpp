#include "frame/boot/Launch.h"

#include "frame/boot/DataFault.h"

#include <clocale>
#include <locale>

#include "engine/core/Log.h"
#include "frame/CoDelegator.h"
#include "frame/boot/GameStateMgr.h"
#include "frame/bus/TypedBus.h"
#include "frame/sound/SoundMgr.h"
#include "frame/Util.h"
#include "frame/WindowOpener.h"

namespace {
constexpr std::string_view LOADING_WINDOW = "LoadingWindow";
constexpr std::string_view MAIN_WINDOW = "MainWindow";

// Every number and date text uses the period and the en-US patterns, whatever the device says.
void UseEnUsFormatting() {
    std::locale::global(std::locale::classic());
    std::setlocale(LC_NUMERIC, "C");
    std::setlocale(LC_TIME, "C");
}
}  // namespace

BootTable& Launch::Boot() {
    static BootTable table;
    return table;
}

void Launch::Awake() {
    if (CheckDuplicate()) return;
    eng::Log::Info(AWAKE_BEGIN);
    eng::Log::Info(FRAMEWORK_VERSION);
    UseEnUsFormatting();
    const BootTable& boot = Boot();
    if (boot.keepScreenAwake) boot.keepScreenAwake();
    if (boot.setVSyncCount) boot.setVSyncCount(1);
    Util::AddMissingComponent<CoDelegator>(gameObject());
    Util::AddMissingComponent<SoundMgr>(gameObject());
    eng::DontDestroyOnLoad(gameObject());
    FrameWindows::Open(LOADING_WINDOW);
}

// A duplicate lives on until the end of its frame; it must not boot a second time meanwhile.
void Launch::Start() {
    if (!IsDuplicate()) CoDelegator::Coroutine(InitClient(), "InitClient");
}

eng::Routine Launch::InitClient() {
    if (Boot().loadTables) {
        const eng::RoutineHandle tables = CoDelegator::Coroutine(Boot().loadTables(), "RefDataMgr.Init");
        co_await eng::WaitUntil{[tables] { return !CoDelegator::IsRunning(tables); }};
    }
    InitLogic();
}

void Launch::InitLogic() {
    for (int i = 0; i < BOOT_STEP_COUNT; ++i) RunStep(static_cast<BootStep>(i));
}

void Launch::RunStep(BootStep step) {
    switch (step) {
        case BootStep::TutorialLoading:
            if (IsNormalGuide()) GameStateMgr::Instance().SwitchState(GameState::Loading);
            return;
        case BootStep::EnterGame: Post(msg::EnterGame{}); return;
        case BootStep::FirstScreen: ChooseFirstScreen(); return;
        default:
            if (const auto& call = Boot()[step]) call();
            return;
    }
}

void Launch::ChooseFirstScreen() {
    // Asked again: the tutorial manager may have changed its mind while the managers came up.
    if (!IsNormalGuide()) {
        if (Boot().battleToBuild) Boot().battleToBuild();
        FrameWindows::Open(MAIN_WINDOW);
        FrameWindows::Close(LOADING_WINDOW);
        return;
    }
    delayStart = CoDelegator::Coroutine(DelayStart(), "DelayStart");
}

eng::Routine Launch::DelayStart() {
    co_await eng::WaitSeconds{DELAY_START_SECONDS};
    FrameWindows::Close(LOADING_WINDOW);
    if (Boot().battleToBattle) Boot().battleToBattle();
    Post(msg::ShowLevelInit{});
}

void Launch::Update() {
    if (IsDuplicate()) return;
    Boot().TickMainLoop();
}

void Launch::OnApplicationFocus(bool focused) {
    if (!focused && !IsDuplicate()) SaveData();
}

void Launch::OnApplicationQuit() {
    // A run stopped by damaged data never got going: what it holds must not overwrite the saves.
    if (!IsDuplicate() && !DataFault::Any()) SaveData();
}

void Launch::SaveData() { Post(msg::SaveGame{}); }

bool Launch::IsNormalGuide() { return Boot().isNormalGuide && Boot().isNormalGuide(); }
