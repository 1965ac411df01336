/*
 * Builds a complete game world for each window test and keeps a journal of the messages the
 * screens put on the bus. SetUp connects the screens and registers one recorder per watched
 * message, which appends to two vectors that grow in step: texts for comparing and types for
 * counting. Tests advance the engine in frames of a sixtieth of a second with Step or StepUntil,
 * then drain the journal with Sent. The bus, window manager and hooks are reached through global
 * access points, so TearDown has to undo each connection before the next case starts.
 */
#include "ScreenFixture.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "frame/bus/Send.h"
#include "puzzle/skills/SkillMgr.h"
#include "puzzle/windows/LevelScreens.h"
#include "game/BootWiring.h"
#include "ui/UiWindowComponents.h"
#include "ui/windows/ScreenHooks.h"
#include "puzzle/PuzzleHooks.h"

namespace {
// The messages the screens send or answer, as the journal names them.
constexpr std::pair<SendType, const char*> WATCHED[] = {
    {SendType::StartBattle, "StartBattle"},       {SendType::CameraToBattle, "CameraToBattle"},
    {SendType::ExitBattle, "ExitBattle"},         {SendType::RestartLevel, "RestartLevel"},
    {SendType::SetNewLevel, "SetNewLevel"},       {SendType::BattleToCastle, "BattleToCastle"},
    {SendType::ShowLevelInit, "ShowLevelInit"},   {SendType::NextLevel, "NextLevel"},
    {SendType::Revive, "Revive"},                 {SendType::NextGuide, "NextGuide"},
    {SendType::EnterCastle, "EnterCastle"},       {SendType::CameraToIdle, "CameraToIdle"},
    {SendType::StopAllEnemy, "StopAllEnemy"},     {SendType::UseSkill, "UseSkill"},
    {SendType::EnterGame, "EnterGame"},
};
// Only its address matters: together with the message type it identifies a recorder, so TearDown
// can unregister with an empty function.
int owner;
}  // namespace

void ScreenFixture::SetUp() {
    world = std::make_unique<LevelWorld>(7);
    eng::Input::SetScreenSize(540, 960);
    RegisterUiWindowComponents();
    WindowMgr::Instance().Clear();
    DataHooks::Get().guideStep.Swap(nullptr);
    ConnectScreens();
    // The screens run over the game's own wiring (the world's); the rewarded advertisements are the
    // case's to pay or not, the free skill's among them.
    ScreenHooks::Get().rewardedAd.Swap(nullptr);
    // The hook is looked up when the skill asks, not here, so a case that swaps rewardedAd later
    // also decides the free skill's advertisement.
    PuzzleHooks::Get().freeSkillAd.Swap([](std::function<void()> onSuccess) {
        ScreenHooks::Get().RewardedAd("FreeSkill", std::move(onSuccess));
    });
    SkillMgr::Instance().Init();
    for (const auto& [type, name] : WATCHED) {
        const SendType t = type;
        std::string n = name;
        // The handler outlives this loop turn, so it owns copies of the type and name. It also
        // holds the fixture's address and therefore has to leave the bus before the fixture is
        // destroyed.
        Send::RegisterMsg(type, BroadcastCallBack(&owner, static_cast<std::uintptr_t>(type), [this, t, n](const Payload& p) {
            // The two messages whose first value matters carry it in their journal entry.
            if (t == SendType::NextGuide) sent_.push_back(n + " " + std::to_string(p.GetInt(0)));
            else if (t == SendType::StopAllEnemy) sent_.push_back(n + " " + std::to_string(p.GetBool(0)));
            else sent_.push_back(n);
            sentTypes_.push_back(t);
        }));
    }
}

void ScreenFixture::TearDown() {
    for (const auto& [type, name] : WATCHED)
        Send::UnregisterMsg(type, BroadcastCallBack(&owner, static_cast<std::uintptr_t>(type), {}));
    // Open windows leave the bus before the scene that holds them goes.
    const std::vector<std::string> open = WindowMgr::Instance().openList;
    // The loop walks a copy of the names, since closing a window can change the open list during
    // the walk.
    for (const std::string& name : open)
        if (BaseWindow* w = WindowMgr::Instance().GetWindow(name)) w->DoClose(false);
    SkillMgr::Instance().Clear();
    LevelScreens::Disconnect();
    DisconnectUiFromFrame();
    WindowMgr::Instance().Clear();
    ScreenHooks::Get() = ScreenHooks();
    DataHooks::Get().guideStep.Swap(nullptr);
    world.reset();
    eng::TweenManager::Current().KillAll(false);
    eng::Time::Reset();
    eng::Input::Reset();
}

void ScreenFixture::BootLevel() { world->Boot(); }

void ScreenFixture::Step(float seconds) {
    // The small margin absorbs rounding in the summed time, which could otherwise add a frame: 0.3
    // seconds gives 18 frames, and zero gives none.
    for (float t = 0.f; t < seconds - 1e-4f; t += 1.f / 60.f) world->engine().Frame(1.f / 60.f);
}

// The condition is tested before the first frame, so one that already holds costs no time, and
// once more after the last, so a change made by that frame still counts.
bool ScreenFixture::StepUntil(const std::function<bool()>& done, float maxSeconds) {
    for (float t = 0.f; t < maxSeconds; t += 1.f / 60.f) {
        if (done()) return true;
        world->engine().Frame(1.f / 60.f);
    }
    return done();
}

std::vector<std::string> ScreenFixture::Sent() {
    std::vector<std::string> out = std::move(sent_);
    // A moved-from vector has no guaranteed content, so it is cleared explicitly. The types are
    // cleared with it, which makes SentCount count from the last call of Sent.
    sent_.clear();
    sentTypes_.clear();
    return out;
}

int ScreenFixture::SentCount(SendType type) const {
    return static_cast<int>(std::count(sentTypes_.begin(), sentTypes_.end(), type));
}
