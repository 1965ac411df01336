/*
 * Drives one tutorial through its steps and writes each changed field to LocalSave under a key
 * that carries the guide's type. Construction loads the fields and then either rewinds an
 * unfinished guide or closes a finished one. From there NextGuide advances the step, and on
 * reaching the finish state it clears both flags; the normal guide then posts UseGuide for the
 * build guide. Other code learns of the current step through the SetGuide message.
 */
#include "city/guide/GuideInfo.h"

#include <fmt/format.h>

#include "data/save/LocalSave.h"
#include "frame/bus/TypedBus.h"
#include "frame/WindowOpener.h"

GuideInfo::GuideInfo(GuideType type) : guideType(type) {
    // The defaults apply when nothing is stored yet. guideType must be set by now, since the keys
    // and the start values depend on it.
    m_isGuide = LocalSave::GetBool(GetKey(IS_GUIDE), true);
    m_curGuide = LocalSave::GetEnum(GetKey(CUR_GUIDE), GetStartState());
    m_guideInUse = LocalSave::GetBool(GetKey(GUIDE_IN_USE), GetStartInUse());
    InitGuide();
}

std::string GuideInfo::GetKey(std::string_view suffix) const {
    return fmt::format("Guide_{0}_{1}", EnumToString(guideType), suffix);
}

void GuideInfo::SetIsGuide(bool value) {
    m_isGuide = value;
    LocalSave::SetBool(GetKey(IS_GUIDE), value);
}

void GuideInfo::SetCurGuideState(GuideState value) {
    m_curGuide = value;
    LocalSave::SetEnum(GetKey(CUR_GUIDE), value);
}

void GuideInfo::SetGuideInUse(bool value) {
    m_guideInUse = value;
    LocalSave::SetBool(GetKey(GUIDE_IN_USE), value);
}

GuideState GuideInfo::GetStartState() const {
    return guideType == GuideType::NormalGuide ? GuideState::Normal_WaitInit : GuideState::Build_ClickToBuild;
}

GuideState GuideInfo::GetFinishState() const {
    return guideType == GuideType::NormalGuide ? GuideState::Normal_Finish : GuideState::Build_Finish;
}

void GuideInfo::InitGuide() {
    // A build guide stopped at its last step (the back button) counts as done: the facility is bought.
    const GuideState restartBelow =
        guideType == GuideType::NormalGuide ? GuideState::Normal_Finish : GuideState::Build_ClickBack;
    // Compares enum values, so each guide's states must be declared in the order they are played.
    if (m_curGuide < restartBelow) {
        SetCurGuideState(GetStartState());
    } else {
        SetIsGuide(false);
        SetCurGuideState(GetFinishState());
    }
}

void GuideInfo::StartBattle() {
    if (!m_isGuide) return;
    // The window moves its hand in answer to SetGuide, so it is opened before that message is
    // sent.
    if (guideType == GuideType::BuildGuide) FrameWindows::Open(GUIDE_WINDOW);
    SendSetGuide();
}

void GuideInfo::NextGuide() {
    // The next step is the next enum value: a guide's states must be consecutive and end with its
    // finish state.
    SetCurGuideState(static_cast<GuideState>(static_cast<int>(m_curGuide) + 1));
    // The normal guide needs no window during its opening steps, so it is opened here and not in
    // StartBattle.
    if (m_curGuide == GuideState::Normal_TipClick) FrameWindows::Open(GUIDE_WINDOW);
    if (CheckFinishGuide()) {
        SetIsGuide(false);
        SetGuideInUse(false);
        if (guideType == GuideType::BuildGuide) FrameWindows::Close(GUIDE_WINDOW);
        else Post(msg::UseGuide{GuideType::BuildGuide});
    }
    // Sent after the flags are cleared, so a listener that asks whether the guide is running
    // already gets the final answer.
    SendSetGuide();
}

void GuideInfo::UseGuide() {
    SetGuideInUse(true);
    SendSetGuide();
}

void GuideInfo::SendSetGuide() const { Post(msg::SetGuide{guideType, m_curGuide}); }
