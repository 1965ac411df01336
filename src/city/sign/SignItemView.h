// One day of the sign window: its claim button, lock button or claimed mark, its day and reward.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace eng {
class Button;
class Text;
}  // namespace eng
class SignInfo;

class SignItemView {
public:
    // Finds the entry's children and listens to its claim button.
    explicit SignItemView(eng::GameObject& go);
    ~SignItemView();
    SignItemView(const SignItemView&) = delete;
    SignItemView& operator=(const SignItemView&) = delete;

    void SetData(SignInfo* info);
    // Shows the control of the day's state.
    void Refresh();
    // Claims the day, then shows what became of it.
    void OnCanGetClick();

    SignInfo* signInfo = nullptr;
    eng::Ref<eng::GameObject> go;
    eng::Ref<eng::Button> btnCanGet;
    eng::Ref<eng::Button> btnLock;  // pressing it does nothing
    eng::Ref<eng::GameObject> imgGet;
    eng::Ref<eng::Text> txtDay;
    eng::Ref<eng::Text> txtReward;
};
