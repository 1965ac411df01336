// One archer slot on the wall: its cover and unlock button, the crate it holds, its archer and bubble.
#pragma once

#include "engine/core/Object.h"

namespace eng {
class GameObject;
class Transform;
}
class ArcheryProxy;
class EnemyProxy;
class SceneButton;
class VacanciesItemInfo;

class VacanciesItemView {
public:
    VacanciesItemView(eng::GameObject* go, VacanciesItemInfo* slot);
    ~VacanciesItemView();
    // The slot's callback lists hold this object's address, so a copy would claim to be bound
    // without being registered.
    VacanciesItemView(const VacanciesItemView&) = delete;
    VacanciesItemView& operator=(const VacanciesItemView&) = delete;

    void InitView();
    void TryUnlock();
    void Unlock();
    void ShowTip();
    void Clear();

    eng::GameObject* itemGO = nullptr;
    // Not owned. Null shows the slot as locked and binds no events.
    VacanciesItemInfo* info = nullptr;
    eng::GameObject* lockGO = nullptr;
    eng::GameObject* btnUnlock = nullptr;
    eng::Transform* boxPoint = nullptr;
    ArcheryProxy* archery = nullptr;
    eng::GameObject* tipGO = nullptr;

private:
    void Bind();
    void Unbind();
    void OnShootOnce(EnemyProxy* target);
    void OnShowRecycleBox();
    void OnRefreshBoxAmmo();
    void OnToWait();
    void OnResetAnim();

    // A Ref, unlike the raw pointers above, because unbinding may come after the scene object is
    // destroyed.
    eng::Ref<SceneButton> button_;
    // True while the handlers are registered; Bind and Unbind do nothing when it already matches.
    bool bound_ = false;
};
