// The battle window's skill buttons, one view per skill on the children of "Root/Skill" in table order.
#pragma once

#include <memory>
#include <vector>

#include "frame/bus/TypedBus.h"
#include "puzzle/windows/SkillView.h"

namespace eng {
class Transform;
}

class SkillPanel {
public:
    explicit SkillPanel(eng::Transform* root) : skillRoot(root) {}

    // On each opening of the battle window: the views the first time, a refresh later.
    void InitList();
    void RefreshSkillUI(const msg::RefreshSkillUI& m);
    void InitMsg();
    void ClearMsg();

    eng::Transform* skillRoot = nullptr;
    std::vector<std::unique_ptr<SkillView>> viewList;

private:
    Subscriptions subs_;
};
