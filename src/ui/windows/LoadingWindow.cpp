#include "ui/windows/LoadingWindow.h"

void LoadingWindow::InitMsg() { Send::RegisterMsg(SendType::LoadingProgress, MakeCallback(this, &LoadingWindow::OnLoadingProgress)); }

void LoadingWindow::ClearMsg() {
    Send::UnregisterMsg(SendType::LoadingProgress, MakeCallback(this, &LoadingWindow::OnLoadingProgress));
}

void LoadingWindow::OnLoadingProgress(const Payload&) {}
