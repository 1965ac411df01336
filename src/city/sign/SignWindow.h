// The sign-in calendar: one entry per day, laid out again on opening and whenever a day is claimed.
#pragma once

#include <memory>
#include <vector>

#include "city/sign/SignItemView.h"
#include "frame/bus/TypedBus.h"
#include "ui/BaseWindowWrapper.h"
#include "ui/TemplateList.h"

namespace eng {
class Button;
}

class SignWindow : public BaseWindowWrapper<SignWindow> {
public:
    static constexpr std::string_view CLASS_NAME = "SignWindow";
    static constexpr std::string_view DAY_TEMPLATE = "Root/BG/panelDay/dayPrefab";
    // The grid the prefab generator draws its template for.
    static constexpr float GAP = 16.f;
    static constexpr int COLUMNS = 4;

    void InitCtrl() override;
    // Today may have opened a day since the list was last refreshed.
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

    // One entry per day, surplus entries hidden; again whenever a day is claimed.
    void SetList();

    eng::Button* btnClose = nullptr;
    TemplateListViews<SignItemView> days;

private:
    Subscriptions subs_;
};
