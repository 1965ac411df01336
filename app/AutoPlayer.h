// The built-in player: follows the tutorial's hand, taps the free crate whose colour the enemies need
// soonest (or the one lying on it), never taps into a full row of slots but opens a closed slot with
// a rewarded advertisement when a crate waits, revives once per level, replays a lost level, walks on
// through the win window and, between levels, visits the city to collect full bars and buy what it
// can afford, all by taps on the screens like a finger.
// One line per finished level, a summary at the end.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Math.h"
#include "frame/bus/TypedBus.h"

class BoxView;
namespace eng {
class BoxCollider;
}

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

// What the choice of crate looks at, read off the level as plain numbers. Colours are 1..COLOR_COUNT.
struct CrateDemand {
    static constexpr int COLOR_COUNT = 9;
    // (distance from the wall, colour) of each enemy hit point no arrow is reserved for, any order.
    std::vector<std::pair<float, int>> field;
    // Colours of the enemies still to come, in their order.
    std::vector<int> queue;
    // Arrows the slots hold and have not aimed yet, by colour.
    std::array<int, COLOR_COUNT + 1> held{};
};

// A free crate as the player sees it: its colour, and the covered crates it lies on that only free
// crates still cover (their colour, and how many taps, this one included, uncover it).
struct FreeCrate {
    int colour = 0;
    std::vector<std::pair<int, int>> uncovers;  // (colour, taps)
};

class AutoPlayer final : public eng::AppHost {
public:
    // How a sensible player plays: a short look between taps, colours needed within the next few
    // enemies, one revive per level.
    static constexpr double REACTION_SECONDS = 0.35;
    static constexpr int LOOKAHEAD = 20;
    static constexpr int REVIVES_PER_LEVEL = 1;
    // A crate whose colour nobody asks for yet is taken only to dig out one of the next few needs.
    static constexpr std::size_t DIG_REACH = 8;
    // Empty open slots at which, with no crate near at hand, one for a need far off is taken.
    static constexpr int IDLE_SPARE_SLOTS = 2;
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

    // The free crate to tap now, or null: one the finger can reach that gives, or digs out, a need
    // within the lookahead (any need when the slots stand empty).
    static BoxView* ChooseBox(const std::vector<BoxView*>& free);
    // The colours the pile must still give, soonest first, at most `lookahead`: the field nearest the
    // wall first, then the queue; held arrows cover the earliest entries of their colour.
    static std::vector<int> UncoveredDemand(const CrateDemand& demand, int lookahead);
    // Index into `free` of the crate to tap: the one that gives, or digs out, the earliest colour of
    // `demand` (fewer taps to dig first); a crate whose own colour nobody needs only digs for a need
    // within `digReach`.
    static std::optional<std::size_t> ChooseCrate(const std::vector<int>& demand, const std::vector<FreeCrate>& free,
                                                  std::size_t digReach = DIG_REACH);
    // A screen point (origin bottom-left) where a tap lands on the crate itself, if any.
    static std::optional<eng::Vec2> TapPoint(const BoxView& box);
    // The crate a tap aimed at the lid of `box` would meet instead, if any.
    static const BoxView* InFront(const BoxView& box);
    // A screen point (origin bottom-left) where a ray of the main camera on `layers` meets `col` first.
    static std::optional<eng::Vec2> TapPoint(const eng::BoxCollider& col, std::uint32_t layers, float distance,
                                             bool triggers);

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
    static int SpareSlots();  // open slots without a crate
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
