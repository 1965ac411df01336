// Keeps the two tutorials and moves them on as the screens and the field report the player's steps.
#pragma once

#include <map>
#include <optional>

#include "city/guide/GuideInfo.h"
#include "frame/bus/TypedBus.h"
#include "frame/Singleton.h"

class GuideMgr : public Singleton<GuideMgr> {
public:
    // One GuideInfo per guide (normal first), handlers registered.
    void Init();
    void Clear();

    bool CheckIsGuide(GuideType type) const;
    GuideState GetState(GuideType type) const;
    // Ends every tutorial.
    void Reset();

    GuideInfo* GetInfo(GuideType type);
    // The step a running guide stands at, none once it has finished: what GuideStatus answers.
    static std::optional<GuideState> Running(GuideType type);

    std::map<GuideType, GuideInfo> infoDic;
    // Set before Init by a start straight into a level: the first level's tutorial is stored as done
    // (the build tutorial then runs as after a first win).
    bool skipFirstTutorial = false;

private:
    void InitMsg();
    void ClearMsg();
    void StartBattle();
    void NextGuide(const msg::NextGuide& m);
    void UseGuide(const msg::UseGuide& m);

    Subscriptions subs_;
};
