#include "ui/windows/LoadingWindow.h"

void LoadingWindow::InitMsg() {
    if (subs_.Listening()) return;  // subscribed already: the handlers keep their places
    subs_.Clear();
    subs_.Add(Subscribe(this, &LoadingWindow::OnLoadingProgress));
}

void LoadingWindow::ClearMsg() { subs_.Clear(); }

void LoadingWindow::OnLoadingProgress(const msg::LoadingProgress&) {}
