/*
 * Shows a short message, counts its time in Update and closes it after the closing animation.
 * ShowTip fills the text and opens the window; when curTime reaches closeTime, Update fires
 * "Close" and starts DelayClose, which closes the window CLOSE_DELAY later. A set coDelay marks
 * that last phase, in which neither the countdown nor the close button acts.
 */
#include "ui/windows/QvMsgTipWindow.h"

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/CoDelegator.h"

void QvMsgTipWindow::InitCtrl() {
    txtTitle = FindCtrl<eng::Text>("Root/imgBG/txtTitle");
    m_anim = FindCtrl<eng::Animator>("Root/imgBG");
    btnClose = FindCtrl<eng::Button>("Root/btnClose");
}

void QvMsgTipWindow::ShowTip(std::string_view titleStr, const std::vector<std::string>& objs) {
    std::string text(titleStr);
    for (std::size_t i = 0; i < objs.size(); ++i) {
        const std::string slot = "{" + std::to_string(i) + "}";
        // The search goes on behind the inserted text, so an argument that contains its own slot
        // cannot loop for ever. "Got {0} of {1}" with "2" and "5" becomes "Got 2 of 5".
        for (std::size_t at = text.find(slot); at != std::string::npos; at = text.find(slot, at + objs[i].size()))
            text.replace(at, slot.size(), objs[i]);
    }
    if (txtTitle) txtTitle->SetText(std::move(text));
    WindowMgr::Instance().OpenWindow<QvMsgTipWindow>();
}

void QvMsgTipWindow::Show(std::string_view text) {
    if (QvMsgTipWindow* tip = Instance()) tip->ShowTip(text);
}

void QvMsgTipWindow::OnPreOpen() { curTime = 0.f; }

void QvMsgTipWindow::OnOpen() {
    if (m_anim) m_anim->Play("Show");
    // A closing routine left from the previous showing would otherwise shut the window that has
    // just opened.
    StopDelay();
}

void QvMsgTipWindow::InitMsg() { Listen(btnClose, [this] { OnCloseClick(); }); }

void QvMsgTipWindow::ClearMsg() { ClearListeners(btnClose); }

void QvMsgTipWindow::Update() {
    if (!hasOpen || coDelay) return;
    curTime += eng::Time::deltaTime();
    if (curTime < closeTime) return;
    curTime = 0.f;
    if (m_anim) m_anim->SetTrigger("Close");
    coDelay = CoDelegator::Coroutine(DelayClose(), "QvMsgTipWindow.DelayClose");
}

eng::Routine QvMsgTipWindow::DelayClose() {
    co_await eng::WaitSeconds{CLOSE_DELAY};
    // Emptied before closing, so that no later StopDelay acts on a routine that has run its
    // course.
    coDelay = {};
    CloseWindow();
}

void QvMsgTipWindow::StopDelay() {
    if (!coDelay) return;
    CoDelegator::StopCoroutineEx(coDelay);
    coDelay = {};
}

void QvMsgTipWindow::OnCloseClick() {
    // Only makes the countdown due: the next Update plays the same closing animation as a timeout
    // does.
    if (!coDelay) curTime = closeTime;
}
