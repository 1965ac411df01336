/*
 * Builds the skill list from the skill table and, on each CheckSkillUnlock message, lets the
 * locked skills compare their level. Lookups by type or row index return pointers into the list,
 * or null without a match. Advertisements and tips go out through hooks, and an unset hook leaves
 * a log line instead.
 */
#include "puzzle/skills/SkillMgr.h"

#include "engine/core/Log.h"
#include "puzzle/PuzzleHooks.h"
#include "ui/windows/ScreenHooks.h"

void SkillMgr::Init() {
    InitList();
    InitMsg();
}

// Ends the subscription but leaves infoList filled, so lookups still work until the next InitList.
void SkillMgr::Clear() { ClearMsg(); }

void SkillMgr::InitList() {
    // The rebuilt entries read their state from the save again. Pointers handed out by GetInfo or
    // GetInfoByIndex before this are invalid afterwards.
    infoList.clear();
    infoList.reserve(RefSkill::cacheMap.size());
    for (const RefSkill& ref : RefSkill::cacheMap) infoList.emplace_back(ref);
}

void SkillMgr::InitMsg() {
    if (subs_.Listening()) return;  // subscribed already: the handlers keep their places
    subs_.Clear();
    subs_.Add(Subscribe<msg::CheckSkillUnlock>([this] { CheckSkillUnlock(); }));
}

void SkillMgr::ClearMsg() { subs_.Clear(); }

void SkillMgr::CheckSkillUnlock() {
    for (SkillInfo& info : infoList)
        if (!info.IsUnlock()) info.CheckUnlock();
}

SkillInfo* SkillMgr::GetInfo(SkillType type) {
    for (SkillInfo& info : infoList)
        if (info.Type() == type) return &info;
    return nullptr;
}

SkillInfo* SkillMgr::GetInfoByIndex(int index) {
    for (SkillInfo& info : infoList)
        if (info.refSkill.Index == index) return &info;
    return nullptr;
}

void SkillMgr::RequestFreeSkillAd(std::function<void()> onSuccess) {
    // A reward is never paid without a watched advertisement, so a build without them grants nothing.
    if (const auto& ad = PuzzleHooks::Get().freeSkillAd) ad(std::move(onSuccess));
    else eng::Log::Warning("SkillMgr: no rewarded advertisement to refill a skill");
}

void SkillMgr::ShowTip(std::string_view text) {
    if (const auto& show = ScreenHooks::Get().showTip) show(text);
    else eng::Log::Info(text);
}
