// The two tutorials and their steps (one numbering shared by both), stored by member name.
#pragma once

#include "frame/EnumNames.h"

enum class GuideType : int { NormalGuide = 0, BuildGuide = 1 };
// A plain constant beside the enumeration: a new guide has to be counted here by hand.
constexpr int GUIDE_TYPE_COUNT = 2;

// The numbering runs on across both guides, 0 to 3 for the normal one and 4 to 8 for the build
// one, so a single value is never a step of both.
enum class GuideState : int {
    Normal_WaitInit = 0,
    Normal_TipClick = 1,
    Normal_WaitFinish = 2,
    Normal_Finish = 3,
    Build_ClickToBuild = 4,
    Build_WaitChange = 5,
    Build_ClickUnlock = 6,
    Build_ClickBack = 7,
    Build_Finish = 8,
};

template <>
struct EnumNames<GuideType> {
    static constexpr EnumEntry<GuideType> entries[] = {{GuideType::NormalGuide, "NormalGuide"},
                                                       {GuideType::BuildGuide, "BuildGuide"}};
};
// EnumToString writes these names and EnumParse matches them letter for letter. Text stored under
// a name that is later changed here no longer parses: it is not a number either, so the result is
// nullopt.
template <>
struct EnumNames<GuideState> {
    static constexpr EnumEntry<GuideState> entries[] = {{GuideState::Normal_WaitInit, "Normal_WaitInit"},
                                                        {GuideState::Normal_TipClick, "Normal_TipClick"},
                                                        {GuideState::Normal_WaitFinish, "Normal_WaitFinish"},
                                                        {GuideState::Normal_Finish, "Normal_Finish"},
                                                        {GuideState::Build_ClickToBuild, "Build_ClickToBuild"},
                                                        {GuideState::Build_WaitChange, "Build_WaitChange"},
                                                        {GuideState::Build_ClickUnlock, "Build_ClickUnlock"},
                                                        {GuideState::Build_ClickBack, "Build_ClickBack"},
                                                        {GuideState::Build_Finish, "Build_Finish"}};
};
