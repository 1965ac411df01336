// The built-in player's hands: follows the tutorial's hand, taps the free crate CrateChooser picks,
// never taps into a full row of slots but opens a closed slot with a rewarded advertisement when a
// crate waits, revives once per level, replays a lost level, walks on through the win window and,
// between levels, visits the city to collect full bars and buy what it can afford, all by taps on
// the screens like a finger.
// One line per finished level, a summary at the end.
#pragma once

#include <cstdio>
#include <optional>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Math.h"
#include "frame/bus/TypedBus.h"

namespace app {

struct AutoPlayResult {
    int level = 0;
    bool won = false;
    double seconds = 0.0;
    int arrows = 0;       // arrows of the level that landed
    int totalArrows = 0;
    int hp = 0;
    int maxHp = 0;
    int revives = 0;
};

class AutoPlayer final : public eng::AppHost {
public:
    // How a sensible player plays: a short look between taps, one revive per level.
    static constexpr double REACTION_SECONDS = 0.35;
    static constexpr int REVIVES_PER_LEVEL = 1;
    static constexpr double BUTTON_SECONDS = 1.0;  // the time to press a window's button
    static constexpr double START_SECONDS = 0.5;   // a look at the main screen before pressing start
    static constexpr double REVIVE_SECONDS = 40.0;  // an advertisement still not paid by then failed
    static constexpr double AD_WAIT_SECONDS = 15.0; // no advertisement ready by then: play again
    static constexpr double CITY_SECONDS = 30.0;    // a city visit that gets nowhere by then goes back

    // levels: stop after this many finished levels (won or lost); -1: play on.
    // pace: the least time between two taps.
    explicit AutoPlayer(int levels, std::FILE* out = stdout, double pace = REACTION_SECONDS);
    ~AutoPlayer() override;
    AutoPlayer(const AutoPlayer&) = delete;
    AutoPlayer& operator=(const AutoPlayer&) = delete;

    bool PollEvents(eng::Engine& engine) override;

    bool Done() const { return done_; }
    // Prints the summary line once (also when the run was stopped by a time limit).
    void PrintSummary();
    const std::vector<AutoPlayResult>& Results() const { return results_; }

private:
    void OnEnterGame();
    void OnShowLevelInit();
    void OnStarted(int level);
    void OnWin(int level);
    void OnFallen(int level);
    void Finish(int level, bool won);
    void TryTap();
    void WatchRevive();
    void WaitForReviveAd();
    bool TapUnlockSlot();
    void Observe();
    // Between levels: a city visit when a bar is full or the next facility affordable.
    bool WantsCity() const;
    // One step of a city visit: the tutorial's hand, full bars, the next purchase, then back.
    void CityStep();
    // Where the tutorial's hand points, when it shows.
    static std::optional<eng::Vec2> HandPoint();
    bool TapPurchase();
    bool TapUnlockSign();
    bool TapFullBar();
    // A touch at a screen point (origin bottom-left), lifted in the next frame.
    void Touch(eng::Vec2 at);
    // A press on a window's control, released in the next frame; false when it is not on screen.
    bool Press(const char* window, const char* control);
    // No control: the win window's way on, chosen when pressed.
    void PressLater(const char* window, const char* control, double at);

    int levels_;
    std::FILE* out_;
    std::vector<AutoPlayResult> results_;
    bool done_ = false;
    double doneAt_ = 0.0;
    bool summaryPrinted_ = false;

    bool inPlay_ = false;
    int level_ = 0;
    double levelStart_ = 0.0;
    int revives_ = 0;
    int totalRevives_ = 0;
    bool reviving_ = false;
    bool awaitingAd_ = false;  // fallen, the continue window open, waiting for an advertisement
    double fallenAt_ = 0.0;
    double pace_;
    double lastTap_ = -1e9;
    bool releasePending_ = false;
    eng::Vec2 releaseAt_{0.f};
    double reviveAt_ = 0.0;
    AutoPlayResult seen_;
    // Told in the frame's input step, never from inside the game's own calls.
    bool startPending_ = false, winPending_ = false, fallPending_ = false;
    bool booted_ = false;
    double bootTime_ = 0.0;
    // A window button to press at this time.
    const char* buttonWindow_ = nullptr;
    const char* buttonControl_ = nullptr;
    double buttonAt_ = 0.0;
    // The city: when this visit began (the window seen open), and whether this break had one.
    double cityAt_ = -1.0;
    double lastCityTap_ = -1e9;
    bool cityVisited_ = false;
    Subscriptions subs_;
};

}  // namespace app
