/*
 * Shows one SignInfo in a prefab entry and passes the claim click on to SignMgr. SetData keeps the
 * pointer and writes the texts, Refresh picks which of the three controls is visible, and a click
 * claims through the manager and then redraws from the same SignInfo.
 */
#include "city/sign/SignItemView.h"

#include <string>

#include "city/sign/SignInfo.h"
#include "city/sign/SignMgr.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/ToolMgr.h"
#include "ui/TemplateList.h"

namespace {

void ShowIf(eng::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

}  // namespace

SignItemView::SignItemView(eng::GameObject& entry)
    : go(&entry),
      btnCanGet(EntryCtrl<eng::Button>(entry, "btnCanGet")),
      btnLock(EntryCtrl<eng::Button>(entry, "btnLock")),
      imgGet(EntryChild(entry, "imgGet")),
      txtDay(EntryCtrl<eng::Text>(entry, "txtDay")),
      txtReward(EntryCtrl<eng::Text>(entry, "txtReward")) {
    // The lambda holds this view, so the view is also the listener's key, by which the destructor
    // takes it off again.
    if (eng::Button* b = btnCanGet.Get()) b->onClick.AddListener([this] { OnCanGetClick(); }, this);
}

SignItemView::~SignItemView() {
    if (eng::Button* b = btnCanGet.Get()) b->onClick.RemoveListeners(this);
}

void SignItemView::SetData(SignInfo* info) {
    // A null info leaves the old texts in place and turns Refresh and the click into no-ops.
    signInfo = info;
    if (!info) return;
    if (eng::Text* t = txtDay.Get()) t->SetText("Day " + std::to_string(info->Day()));
    if (eng::Text* t = txtReward.Get()) t->SetText(ToolMgr::Instance().ACNum(info->refSign.RewardNum));
    Refresh();
}

void SignItemView::Refresh() {
    if (!signInfo) return;
    const SignState state = signInfo->signState;
    ShowIf(btnCanGet.Get() ? btnCanGet->gameObject() : nullptr, state == SignState::CanSign);
    ShowIf(btnLock.Get() ? btnLock->gameObject() : nullptr, state == SignState::SignLock);
    ShowIf(imgGet.Get(), state == SignState::Signed);
}

void SignItemView::OnCanGetClick() {
    if (!signInfo) return;
    SignMgr::Instance().TrySign(signInfo->Day());
    // SignDayChange goes out before TrySign updates the day's state, so a list redrawn on that
    // message still finds CanSign; this call brings up the claimed mark.
    Refresh();
}
