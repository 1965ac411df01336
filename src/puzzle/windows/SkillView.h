// One skill button of the battle window: use, count badge, advertisement mark and the lock overlay.
#pragma once

#include "engine/core/Object.h"

namespace eng {
class Button;
class GameObject;
class Text;
}  // namespace eng
class SkillInfo;

class SkillView {
public:
    // Finds its parts below `go`, shows the unlock level, refreshes and binds the buttons.
    SkillView(eng::GameObject& go, int skillIndex);
    ~SkillView();
    SkillView(const SkillView&) = delete;
    SkillView& operator=(const SkillView&) = delete;

    void Refresh();
    void OnUseClick();
    void OnLockClick();
    SkillInfo* Info() const;

    static constexpr float PRESS_SCALE = 0.8f;
    static constexpr float PRESS_TIME = 0.1f;

    eng::Ref<eng::GameObject> gameObject;
    int skillIndex = 0;  // the skill's table row
    eng::Button* btnUse = nullptr;
    eng::Button* btnLock = nullptr;
    eng::GameObject* lockGO = nullptr;
    eng::Text* txtLockLevel = nullptr;
    eng::GameObject* tipGO = nullptr;
    eng::Text* txtCount = nullptr;
    eng::GameObject* adGO = nullptr;
};
