#include "city/sign/SignWindow.h"

#include "city/sign/SignMgr.h"
#include "engine/ui/Button.h"

void SignWindow::InitCtrl() {
    btnClose = EntryCtrl<eng::Button>(*gameObject(), "Root/BG/btnClose");
    days.Bind(*this, DAY_TEMPLATE, COLUMNS, eng::Vec2(GAP));
}

void SignWindow::OnPreOpen() {
    SignMgr::Instance().RefreshList();
    SetList();
}

void SignWindow::InitMsg() {
    if (btnClose) btnClose->onClick.AddListener([this] { CloseWindow(); }, this);
    if (!subs_.Listening()) {  // subscribed already: the handlers keep their places
        subs_.Clear();
        // Not RefreshList: mid-claim the date is not yet stored, so the next day would read claimable.
        subs_.Add(Subscribe<msg::SignDayChange>([this] { SetList(); }));
    }
}

void SignWindow::ClearMsg() {
    if (btnClose) btnClose->onClick.RemoveListeners(this);
    subs_.Clear();
}

void SignWindow::SetList() { days.Fill(SignMgr::Instance().signInfoList); }
