/*
 * Holds one GuideInfo per guide type and passes bus messages on to them. Init rebuilds the map
 * from the store, applies the tutorial skip and then subscribes. EnterGame goes to every guide,
 * while NextGuide and UseGuide messages reach only the guide they name. A lookup for a type that
 * is not in the map gives a neutral answer instead of failing.
 */
#include "city/guide/GuideMgr.h"

void GuideMgr::Init() {
    infoDic.clear();
    // Casts 0 up to GUIDE_TYPE_COUNT - 1 to GuideType, so the enum values must run from zero
    // without gaps.
    for (int t = 0; t < GUIDE_TYPE_COUNT; ++t) infoDic.emplace(static_cast<GuideType>(t), GuideInfo(static_cast<GuideType>(t)));
    // Skips only a tutorial that is still running; on later starts the stored flags of both guides
    // are left alone.
    if (GuideInfo& first = infoDic.at(GuideType::NormalGuide); skipFirstTutorial && first.IsGuide()) {
        first.SetIsGuide(false);
        // The finish step is stored along with the flag; otherwise the next load would rewind the
        // step to the start.
        first.SetCurGuideState(first.GetFinishState());
        first.SetGuideInUse(false);
        // Stands in for the UseGuide message that the normal guide posts when it finishes, but
        // announces no step.
        infoDic.at(GuideType::BuildGuide).SetGuideInUse(true);
    }
    InitMsg();
}

void GuideMgr::Clear() { ClearMsg(); }

GuideInfo* GuideMgr::GetInfo(GuideType type) {
    auto it = infoDic.find(type);
    // Map entries do not move, so the pointer holds until Init clears the map.
    return it == infoDic.end() ? nullptr : &it->second;
}

bool GuideMgr::CheckIsGuide(GuideType type) const {
    auto it = infoDic.find(type);
    return it != infoDic.end() && it->second.IsGuide();
}

std::optional<GuideState> GuideMgr::Running(GuideType type) {
    const GuideMgr& mgr = Instance();
    if (!mgr.CheckIsGuide(type)) return std::nullopt;
    return mgr.GetState(type);
}

GuideState GuideMgr::GetState(GuideType type) const {
    auto it = infoDic.find(type);
    return it != infoDic.end() ? it->second.CurGuideState() : GuideState::Normal_WaitInit;
}

void GuideMgr::Reset() {
    for (auto& [type, info] : infoDic) info.Reset();
}

void GuideMgr::InitMsg() {
    if (subs_.Listening()) return;  // subscribed already: the handlers keep their places
    subs_.Clear();
    subs_.Add(Subscribe<msg::EnterGame>([this] { StartBattle(); }));
    subs_.Add(Subscribe(this, &GuideMgr::NextGuide));
    subs_.Add(Subscribe(this, &GuideMgr::UseGuide));
}

void GuideMgr::ClearMsg() { subs_.Clear(); }

void GuideMgr::StartBattle() {
    for (auto& [type, info] : infoDic) info.StartBattle();
}

void GuideMgr::NextGuide(const msg::NextGuide& m) {
    if (GuideInfo* info = GetInfo(m.guide)) info->NextGuide();
}

void GuideMgr::UseGuide(const msg::UseGuide& m) {
    if (GuideInfo* info = GetInfo(m.guide)) info->UseGuide();
}
