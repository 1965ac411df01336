#include "game/BootWiring.h"

#include <cstdio>
#include <cstdint>
#include <optional>
#include <string>

#include "battle/BossMgr.h"
#include "camera/CameraHooks.h"
#include "camera/CameraMgr.h"
#include "city/CityHooks.h"
#include "city/ads/ADHelper.h"
#include "city/economy/CurrencyMgr.h"
#include "city/economy/GradeMgr.h"
#include "city/economy/ScoreMgr.h"
#include "city/economy/SettingsMgr.h"
#include "city/factory/FactoryMgr.h"
#include "city/guide/GuideMgr.h"
#include "city/guide/GuideWindow.h"
#include "city/shop/ShopMgr.h"
#include "city/sign/SignMgr.h"
#include "city/tasks/TaskMgr.h"
#include "city/view/CityWindow.h"
#include "city/view/FactoryViewMgr.h"
#include "data/lang/LanguageMgr.h"
#include "data/tables/RefDataMgr.h"
#include "data/DataHooks.h"
#include "data/types/GuideStatus.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Platform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "frame/EnumNames.h"
#include "frame/FrameHooks.h"
#include "frame/boot/BattleMgr.h"
#include "frame/boot/BootTable.h"
#include "frame/boot/Launch.h"
#include "frame/bus/TypedBus.h"
#include "frame/sound/SoundMgr.h"
#include "frame/sound/Sounds.h"
#include "publisher_kit/services/AdScreen.h"
#include "publisher_kit/services/KitHooks.h"
#include "puzzle/PuzzleHooks.h"
#include "puzzle/level/LevelMgr.h"
#include "puzzle/play/GameMgr.h"
#include "puzzle/skills/SkillMgr.h"
#include "puzzle/view/GameViewMgr.h"
#include "puzzle/windows/LevelScreens.h"
#include "puzzle/windows/WinWindow.h"
#include "ui/TapBurst.h"
#include "ui/UIRootTwoD.h"
#include "ui/WindowMgr.h"
#include "ui/windows/AdWindow.h"
#include "ui/windows/QvMsgTipWindow.h"
#include "ui/windows/ScreenHooks.h"

namespace {
// What the screens ask of the managers above the window layer.
void WireScreens() {
    ScreenHooks& hooks = ScreenHooks::Get();
    hooks.showTip = [](std::string_view text) { QvMsgTipWindow::Show(text); };
    hooks.curLevel = [] { return LevelMgr::Instance().GetLevel(); };
    hooks.addDiamonds = [](double amount) { CurrencyMgr::Instance().AddDiamond(amount); };
    hooks.rewardedAd = [](std::string_view placement, std::function<void()> onSuccess) {
        const auto type = EnumParse<AdType>(placement);
        if (!type) return;  // an unknown placement pays nothing
        ADHelper::Instance().CheckShowRewardAD(*type, std::move(onSuccess));
    };
    hooks.successReward = [] { return FactoryMgr::Instance().GetSuccessReward(); };
    hooks.cityCanTip = [] { return FactoryMgr::Instance().CheckCanTip(); };
    hooks.switchOn = [](PlayerSwitch which) {
        const SettingsMgr& s = SettingsMgr::Instance();
        switch (which) {
            case PlayerSwitch::Sound: return s.OpenSound();
            case PlayerSwitch::Music: return s.OpenMusic();
            case PlayerSwitch::Vibration: return s.OpenVirate();
        }
        return true;
    };
    hooks.setSwitch = [](PlayerSwitch which, bool on) {
        SettingsMgr& s = SettingsMgr::Instance();
        switch (which) {
            case PlayerSwitch::Sound: s.SetOpenSound(on); break;
            case PlayerSwitch::Music: s.SetOpenMusic(on); break;
            case PlayerSwitch::Vibration: s.SetOpenVirate(on); break;
        }
    };
}

// The local ad network's screens show on the advertisement panel, above every window.
void WireKit() {
    namespace kitsvc = Quorrel::Bundles::Internal::kitsvc;
    kitsvc::KitHooks::Get().presentAdScreen = [](kitsvc::AdScreen& screen) {
        const eng::Ref<kitsvc::AdScreen> ref(&screen);
        AdWindow::Ad ad;
        ad.kind = screen.kind() == kitsvc::AdScreen::Kind::Rewarded ? AdWindow::Kind::Rewarded
                                                                    : AdWindow::Kind::Interstitial;
        ad.seconds = screen.CountdownSeconds();
        ad.remaining = [ref] {
            const kitsvc::AdScreen* s = ref.Get();
            return s ? s->RemainingSeconds() : 0.f;
        };
        ad.canClose = [ref] {
            const kitsvc::AdScreen* s = ref.Get();
            return s && s->CanClose();
        };
        ad.isOpen = [ref] {
            const kitsvc::AdScreen* s = ref.Get();
            return s && s->IsOpen();
        };
        ad.close = [ref] {
            if (kitsvc::AdScreen* s = ref.Get()) s->Close();
        };
        AdWindow::Show(std::move(ad));
    };
}
}  // namespace

namespace {
constexpr std::uintptr_t MUSIC_SWITCH_TAG = 1;
constexpr std::uintptr_t SOUND_SWITCH_TAG = 3;

// The stored music switch reaches the music channel at start and whenever the player flips it; the
// music starts with it, so a switch that is off never lets a note through.
void StartMusic() {
    SettingsMgr& settings = SettingsMgr::Instance();
    SoundMgr& sound = SoundMgr::Instance();
    sound.ApplyMusicSwitch(settings.OpenMusic());
    settings.onMusicChange.Remove(&settings, MUSIC_SWITCH_TAG);  // a second boot in one process
    settings.onMusicChange.Add(&settings, MUSIC_SWITCH_TAG, [](bool open) {
        if (SoundMgr* s = SoundMgr::Existing()) s->ApplyMusicSwitch(open);
    });
    sound.PlayMusic(Sounds::MUSIC);
}

// The sound switch mutes the sound bus (the music has its own switch), from the start and on a flip.
void ApplySoundSwitch() {
    SettingsMgr& settings = SettingsMgr::Instance();
    eng::Audio::Driver().SetMuted(eng::AudioBus::Sound, !settings.OpenSound());
    settings.onSoundChange.Remove(&settings, SOUND_SWITCH_TAG);
    settings.onSoundChange.Add(&settings, SOUND_SWITCH_TAG,
                               [](bool on) { eng::Audio::Driver().SetMuted(eng::AudioBus::Sound, !on); });
}
}  // namespace

namespace {
// What the city asks of the layers beside and above it.
void WireCity() {
    // The tutorials' steps for the layers below the city; none until the manager has its guides.
    DataHooks::Get().guideStep = &GuideMgr::Running;
    CityHooks& hooks = CityHooks::Get();
    hooks.curLevel = [] { return LevelMgr::Instance().GetLevel(); };
    hooks.isClosest = [] { return CameraMgr::Instance().IsClosest; };
    hooks.mostColorBox = []() -> std::optional<eng::Vec3> {
        if (eng::Transform* box = GameViewMgr::Instance().GetMostColorBox()) return box->position();
        return std::nullopt;
    };
    hooks.unlockControl = []() -> std::optional<eng::Vec3> {
        if (!FactoryViewMgr::Instance().View() || !FactoryViewMgr::Instance().View()->factoryUI.info) return std::nullopt;
        return FactoryViewMgr::Instance().GetUnlockUIPos();
    };
    hooks.backButton = []() -> std::optional<eng::Vec3> {
        CityWindow* city = CityWindow::Instance();
        if (!city || !city->btnBack || !WindowMgr::Instance().IsOpen(CityWindow::CLASS_NAME)) return std::nullopt;
        return city->GetBtnBackPos();
    };
}

// Where the camera looks, and what it tells the tutorials.
void WireCamera() {
    CameraHooks& hooks = CameraHooks::Get();
    hooks.mainPoint = [] { return FactoryViewMgr::Instance().GetMainCameraPoint(); };
    hooks.castlePoint = [] { return FactoryViewMgr::Instance().GetCastleCameraPoint(); };
    hooks.nextUnlockFloorPoint = [] { return FactoryViewMgr::Instance().GetNextUnlockFloorPoint(); };
    hooks.battlePoint = [] { return GameViewMgr::Instance().GetBattleCameraPoint(); };
    hooks.isNormalGuide = [] {
        const BootTable& b = Launch::Boot();
        return b.isNormalGuide && b.isNormalGuide();
    };
    hooks.openWindowsWithoutGuide = [] { return WindowMgr::Instance().GetOpenCountWithoutGuide(); };
    // The main window's city button leaves the build tutorial waiting for the camera's arrival.
    hooks.buildGuideWaitsForCamera = [] {
        return GuideStatus::IsAt(GuideType::BuildGuide, GuideState::Build_WaitChange);
    };
    hooks.nextBuildGuide = [] { Post(msg::NextGuide{GuideType::BuildGuide}); };
}

// The field's calls upwards: slots and skills pay only through a watched advertisement.
void WirePuzzle() {
    PuzzleHooks& hooks = PuzzleHooks::Get();
    hooks.onGuideStart = [] { CameraMgr::Instance().SetGuideStart(); };
    hooks.unlockAd = ADHelper::PlacementFor(AdType::UnlockArea);
    hooks.freeSkillAd = ADHelper::PlacementFor(AdType::FreeSkill);
}

// The frame cannot see the tables; the number formatter reads the units table's suffixes through
// them, live, so a later reload is seen too (nothing is formatted before the tables are in). Shakes
// and flashes read the stored effects switch where they happen, so a flip shows at once.
void WireFrame() {
    FrameHooks& hooks = FrameHooks::Get();
    hooks.unitRows = &RefDataMgr::UnitRows;
    hooks.unitPart = &RefDataMgr::UnitPart;
    hooks.effectsReduced = [] { return SettingsMgr::Instance().EffectsReduced(); };
    hooks.storeEffectsReduced = [](bool reduced) { SettingsMgr::Instance().SetEffectsReduced(reduced); };
}

// Every hook the game fills, layer by layer from the windows up; once a process, since a hook filled
// twice is a fault.
void WireHooks() {
    static const bool wired = [] {
        WireFrame();
        WireScreens();
        WireKit();
        WireCity();
        WireCamera();
        WirePuzzle();
        TapBurst::Connect();
        return true;
    }();
    (void)wired;
}
}  // namespace

// Subsystems not built yet leave their slots empty; the boot skips them.
void WireBoot(BootTable& boot) {
    WireHooks();
    boot.loadTables = [] { return RefDataMgr::Instance().Init(); };
    boot[BootStep::LanguageMgr] = [] { LanguageMgr::Instance().Init(); };
    // ObjectPool is the frame's own step and is filled already.
    boot[BootStep::BattleMgr] = [] { BattleMgr::Instance(); };
    boot[BootStep::GradeMgr] = [] { GradeMgr::Instance().Init(); };
    boot[BootStep::CurrencyMgr] = [] {
        CurrencyMgr::Instance().Init();
        WinWindow::PayUnpaidReward();
    };
    boot[BootStep::ScoreMgr] = [] { ScoreMgr::Instance().Init(); };
    // Their tables are not loaded at boot, so these start with empty lists.
    boot[BootStep::ShopMgr] = [] { ShopMgr::Instance().Init(); };
    boot[BootStep::TaskMgr] = [] { TaskMgr::Instance().Init(); };
    boot[BootStep::SignMgr] = [] { SignMgr::Instance().Init(); };
    boot[BootStep::SettingsMgr] = [] {
        SettingsMgr::Instance().Init();
        StartMusic();
        ApplySoundSwitch();
    };
    boot[BootStep::ADHelper] = [] { ADHelper::Instance().Init(); };
    boot[BootStep::GuideMgr] = [] { GuideMgr::Instance().Init(); };
    boot.isNormalGuide = [] { return GuideMgr::Instance().CheckIsGuide(GuideType::NormalGuide); };
    boot[BootStep::BossMgr] = [] { BossMgr::Instance().Init(); };
    boot[BootStep::SkillMgr] = [] { SkillMgr::Instance().Init(); };
    boot[BootStep::LevelMgr] = [] { LevelMgr::Instance().Init(); };
    boot[BootStep::GameMgr] = [] { GameMgr::Instance().Init(); };
    boot[BootStep::FactoryMgr] = [] { FactoryMgr::Instance().Init(); };
    boot[BootStep::GameViewMgr] = [] { GameViewMgr::Instance().Init(); };
    boot[BootStep::FactoryViewMgr] = [] { FactoryViewMgr::Instance().Init(); };
    boot[BootStep::CameraMgr] = [] { CameraMgr::Install().Init(); };
    boot.battleToBuild = [] { BattleMgr::Instance().SwitchState(BattleState::Build); };
    boot.battleToBattle = [] { BattleMgr::Instance().SwitchState(BattleState::Battle); };
    boot.tickFactory = [] {
        FactoryMgr::Instance().Tick(eng::Time::deltaTime(), BattleMgr::Instance().state == BattleState::Build);
    };
    boot.tickGameView = [] { GameViewMgr::Instance().Tick(eng::Time::deltaTime()); };
    boot.tickLevel = [] { LevelMgr::Instance().Tick(eng::Time::deltaTime()); };
}

void ConnectUiToFrame() {
    FrameHooks& frame = FrameHooks::Get();
    frame.openWindow = [](std::string_view name) { WindowMgr::Instance().OpenWindow(name); };
    frame.closeWindow = [](std::string_view name) { WindowMgr::Instance().CloseWindow(name); };
    frame.closeGroupWindow = [](int group) { WindowMgr::Instance().CloseGroupWindow(group); };
    frame.pointerOverUi = [](eng::Vec2 p) { return eng::EventSystem::IsPointerOverUI(p); };
    DataHooks& data = DataHooks::Get();
    data.hasText = [](const eng::GameObject& go) { return go.GetComponent<eng::Text>() != nullptr; };
    data.getText = [](const eng::GameObject& go) {
        const eng::Text* t = go.GetComponent<eng::Text>();
        return t ? t->text() : std::string();
    };
    data.setText = [](eng::GameObject& go, std::string_view text) {
        if (eng::Text* t = go.GetComponent<eng::Text>()) t->SetText(std::string(text));
    };
}

void DisconnectUiFromFrame() {
    FrameHooks& frame = FrameHooks::Get();
    frame.openWindow = nullptr;
    frame.closeWindow = nullptr;
    frame.closeGroupWindow = nullptr;
    frame.pointerOverUi = nullptr;
    DataHooks& data = DataHooks::Get();
    data.hasText = nullptr;
    data.getText = nullptr;
    data.setText = nullptr;
}

void ConnectScreens() {
    ConnectUiToFrame();
    LevelScreens::Connect();
}

void CreateBootObject(eng::Engine& engine) {
    WireBoot(Launch::Boot());
    engine.scene().CreateGameObject(std::string(Launch::CLASS_NAME))->AddComponent<Launch>();
}

void ConnectPlatform(eng::Platform& platform, eng::Application& application) {
    Launch::Boot().keepScreenAwake = [&platform] { platform.SetScreenSaverEnabled(false); };
    if (const int hz = platform.DisplayRefreshRate(); hz > 0) UIRootTwoD::displayRefreshRate = hz;
    ScreenHooks::Get().applyTargetFrameRate = [&application](int fps) { application.SetTargetFrameRate(fps); };
}

void DisconnectPlatform() {
    Launch::Boot().keepScreenAwake = nullptr;
    ScreenHooks::Get().applyTargetFrameRate = nullptr;
}
