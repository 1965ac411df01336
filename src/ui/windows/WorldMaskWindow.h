// The screen transition: darkens, performs the change of its kind while nothing shows, and brightens
// once the scene side reports ready with EnableDark [kind, false].
#pragma once

#include "data/types/SharedTypes.h"
#include "frame/bus/TypedBus.h"
#include "ui/BaseWindowWrapper.h"

namespace eng {
class Animator;
}
class AnimEventMgr;

class WorldMaskWindow : public BaseWindowWrapper<WorldMaskWindow> {
public:
    static constexpr std::string_view CLASS_NAME = "WorldMaskWindow";

    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

    void EnableDark(const msg::EnableDark& m);
    // Screen fully dark / brightening finished, raised by the clips.
    void DarkDown();
    void DarkUp();

    eng::GameObject* mask = nullptr;
    eng::Animator* dark = nullptr;
    AnimEventMgr* animEvent = nullptr;
    DarkType type = DarkType::EnterLevel;

private:
    Subscription darkSub_;
};
