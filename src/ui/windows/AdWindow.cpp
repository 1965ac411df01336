/*
 * Show stores the ad and opens the window; OnPreOpen freezes the game and OnPreClose thaws it.
 * Update counts unscaled time, because game time is stopped, and polls the ad's callbacks: it
 * closes the panel once isOpen turns false, and otherwise Refresh redraws the countdown, footer
 * and gem counter. Freeze and Thaw are a pair guarded by frozen_, with the saved time scale and
 * music volume held between them.
 */
#include "ui/windows/AdWindow.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "frame/timers/HitStop.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

int AdWindow::GemsLanded(float seconds) {
    // At 6 seconds one full loop gives 4, and the phase of 2.0 has passed 1.35 and 1.95, so 6
    // diamonds have landed.
    const int loops = static_cast<int>(seconds / CARD_LOOP);
    const float phase = seconds - static_cast<float>(loops) * CARD_LOOP;
    int landed = 0;
    for (float at : GEM_LANDS)
        if (phase >= at) ++landed;
    return loops * static_cast<int>(GEM_LANDS.size()) + landed;
}

void AdWindow::Show(Ad ad) {
    AdWindow* window = Instance();
    if (!window) return;
    // Stored before opening, since OnPreOpen already refreshes from it.
    window->ad_ = std::move(ad);
    window->shownFor_ = 0.f;
    WindowMgr::Instance().OpenWindow<AdWindow>();
    // OpenWindow returns early when the panel is already open, so a new ad is drawn here.
    window->Refresh();
}

bool AdWindow::Showing() { return WindowMgr::Instance().IsOpen(CLASS_NAME); }

void AdWindow::InitCtrl() {
    timer = FindChild("Root/Top/Timer");
    txtTimer = FindCtrl<eng::Text>("Root/Top/Timer/Text");
    btnClose = FindCtrl<eng::Button>("Root/Top/btnClose");
    progress = FindCtrl<eng::UiImage>("Root/Progress/Fill");
    txtFooter = FindCtrl<eng::Text>("Root/Footer");
    txtGems = FindCtrl<eng::Text>("Root/Card/Scene/Gems/txtGems");
}

void AdWindow::OnPreOpen() {
    Freeze();
    Refresh();
}

// Time comes back as the panel starts to fade, so a reward that waits on game time lands after it.
void AdWindow::OnPreClose() {
    Thaw();
    ad_ = {};
}

void AdWindow::InitMsg() { Listen(btnClose, [this] { OnCloseClick(); }); }

void AdWindow::ClearMsg() { ClearListeners(btnClose); }

void AdWindow::Freeze() {
    // A second freeze would save the ducked volume as the one to restore.
    if (frozen_) return;
    frozen_ = true;
    // A hit's short freeze under way would otherwise hand back its own scale in the middle of the ad.
    resumeScale_ = HitStop::Instance().TakeOver();
    eng::Time::SetTimeScale(0.f);
    eng::AudioDriver& audio = eng::Audio::Driver();
    musicVolume_ = audio.Volume(eng::AudioBus::Music);
    audio.SetVolume(eng::AudioBus::Music, musicVolume_ * MUSIC_DUCK);
}

void AdWindow::Thaw() {
    if (!frozen_) return;
    frozen_ = false;
    eng::Time::SetTimeScale(resumeScale_);
    eng::Audio::Driver().SetVolume(eng::AudioBus::Music, musicVolume_);
}

void AdWindow::Update() {
    if (!hasOpen) return;
    shownFor_ += eng::Time::unscaledDeltaTime();
    // Whatever set the scale meanwhile (the game shown again after a focus change) waits for the ad.
    if (frozen_ && eng::Time::timeScale() != 0.f) eng::Time::SetTimeScale(0.f);
    if (ad_.isOpen && !ad_.isOpen()) {
        CloseWindow();
        return;
    }
    Refresh();
}

void AdWindow::Refresh() {
    const bool rewarded = ad_.kind == Kind::Rewarded;
    const float left = ad_.remaining ? std::max(0.f, ad_.remaining()) : 0.f;
    const bool closable = ad_.canClose && ad_.canClose();
    if (btnClose) btnClose->gameObject()->SetActive(closable);
    if (timer) timer->SetActive(!closable);
    if (txtTimer) {
        // The small subtraction keeps float noise from adding a second: 5.00001 shows 5, as does
        // 4.2, and 0 shows 0.
        const int secs = static_cast<int>(std::ceil(left - 1e-4f));
        txtTimer->SetText((rewarded ? "Reward in " : "Skip in ") + std::to_string(secs));
    }
    // With 7.5 of 30 seconds left the bar is 0.75 full; a length of zero shows it full.
    if (progress) progress->SetFillAmount(ad_.seconds > 0.f ? 1.f - left / ad_.seconds : 1.f);
    if (txtFooter) {
        const char* footer = !rewarded ? "Thanks for watching!"
                             : closable ? "Reward earned! Close the ad to collect it"
                                        : "Your reward comes when the ad ends";
        txtFooter->SetText(footer);
    }
    if (txtGems) txtGems->SetText(std::to_string(GemsLanded(shownFor_) * GEMS_PER_HOUSE));
}

void AdWindow::OnCloseClick() {
    // Asked again at the click, since the button's state dates from the last Refresh.
    if (!(ad_.canClose && ad_.canClose())) return;
    // The ad is told before the panel closes, because OnPreClose empties ad_ and this callback
    // with it.
    if (ad_.close) ad_.close();
    CloseWindow();
}
