// The full-screen advertisement: a panel above every screen with the ad's card, its countdown and a
// close button once the ad may be closed. While it shows the game stands still as if the phone had
// put it in the background: game time stops, the music ducks and no tap reaches what lies below.
#pragma once

#include <array>
#include <functional>
#include <string_view>

#include "ui/BaseWindowWrapper.h"

namespace eng {
class Button;
class GameObject;
class Text;
class UiImage;
}  // namespace eng

class AdWindow : public BaseWindowWrapper<AdWindow> {
public:
    static constexpr std::string_view CLASS_NAME = "AdWindow";
    static constexpr float MUSIC_DUCK = 0.25f;    // share of the music's volume left while an ad shows
    // The card's loop as its animation has it (tools/assets/make_window_assets.py): a diamond lands
    // in the counter at each of these moments.
    static constexpr float CARD_LOOP = 4.f;
    static constexpr std::array<float, 4> GEM_LANDS{1.35f, 1.95f, 2.55f, 3.15f};
    static constexpr int GEMS_PER_HOUSE = 30;
    static int GemsLanded(float seconds);

    enum class Kind { Interstitial, Rewarded };
    // The ad on display as the window sees it; the program's wiring binds it to the ad network's screen.
    struct Ad {
        Kind kind = Kind::Rewarded;
        float seconds = 0.f;                  // the countdown's full length
        std::function<float()> remaining;     // seconds left on the countdown
        std::function<bool()> canClose;       // the close button shows
        std::function<bool()> isOpen;         // false once the ad has gone, by itself or closed
        std::function<void()> close;          // the player's close button
    };

    // Opens the panel over everything for `ad`; a panel already open takes the new ad.
    static void Show(Ad ad);
    // An advertisement covers the screen: nothing below it answers.
    static bool Showing();

    void InitCtrl() override;
    void OnPreOpen() override;
    void OnPreClose() override;
    void InitMsg() override;
    void ClearMsg() override;
    void Update() override;

    void OnCloseClick();

    eng::Text* txtTimer = nullptr;
    eng::Text* txtFooter = nullptr;
    eng::Text* txtGems = nullptr;
    eng::GameObject* timer = nullptr;
    eng::Button* btnClose = nullptr;
    eng::UiImage* progress = nullptr;

private:
    void Freeze();
    void Thaw();
    void Refresh();

    Ad ad_;
    float shownFor_ = 0.f;  // real seconds on screen
    bool frozen_ = false;
    float resumeScale_ = 1.f;
    float musicVolume_ = 1.f;
};
