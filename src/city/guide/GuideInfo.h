// One tutorial's stored state machine: whether it still runs, its step and whether it has been handed
// control. Every change is written at once; an interrupted guide restarts from its first step.
#pragma once

#include <string>
#include <string_view>

#include "data/types/GuideTypes.h"

class GuideInfo {
public:
    static constexpr std::string_view IS_GUIDE = "IS_GUIDE";
    static constexpr std::string_view CUR_GUIDE = "CUR_GUIDE";
    static constexpr std::string_view GUIDE_IN_USE = "GUIDE_IN_USE";
    static constexpr std::string_view GUIDE_WINDOW = "GuideWindow";

    // Loads the stored state and normalises it (InitGuide).
    explicit GuideInfo(GuideType type);

    // "Guide_<GuideType>_<suffix>".
    std::string GetKey(std::string_view suffix) const;

    bool IsGuide() const { return m_isGuide; }
    void SetIsGuide(bool value);
    GuideState CurGuideState() const { return m_curGuide; }
    void SetCurGuideState(GuideState value);
    bool GuideInUse() const { return m_guideInUse; }
    void SetGuideInUse(bool value);

    // On EnterGame: announces the step of a running guide (the build guide opens the window first).
    void StartBattle();
    // One step on; the finish step ends the guide (the normal one hands over to the build guide).
    void NextGuide();
    void UseGuide();
    void Reset() { SetIsGuide(false); }

    bool CheckFinishGuide() const { return m_curGuide == GetFinishState(); }
    GuideState GetStartState() const;
    GuideState GetFinishState() const;
    bool GetStartInUse() const { return guideType == GuideType::NormalGuide; }

    GuideType guideType;

private:
    void InitGuide();
    void SendSetGuide() const;

    bool m_isGuide = true;
    GuideState m_curGuide = GuideState::Normal_WaitInit;
    bool m_guideInUse = false;
};
