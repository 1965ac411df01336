// The built-in player: taps the free crate whose colour the enemies need soonest, never taps into a
// full row of slots, revives once per level when a rewarded advertisement is ready, replays a lost
// level and walks on through the win window. One line per finished level, a summary at the end.
#pragma once

#include <array>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "app/LevelFlow.h"
#include "engine/core/Application.h"
#include "engine/core/Math.h"

class BoxView;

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

class AutoPlayer final : public eng::AppHost {
public:
    // How a sensible player plays: a short look between taps, colours needed within the next few
    // enemies, one revive per level.
    static constexpr double REACTION_SECONDS = 0.35;
    static constexpr int LOOKAHEAD = 20;
    static constexpr int REVIVES_PER_LEVEL = 1;
    static constexpr double BUTTON_SECONDS = 1.0;  // the time to press a window's button

    // levels: stop after this many finished levels (won or lost); -1: play on.
    AutoPlayer(LevelFlow& flow, int levels, std::FILE* out = stdout);
    ~AutoPlayer() override;

    bool PollEvents(eng::Engine& engine) override;

    bool Done() const { return done_; }
    // Prints the summary line once (also when the run was stopped by a time limit).
    void PrintSummary();
    const std::vector<AutoPlayResult>& Results() const { return results_; }

    // The free crate to tap now, or null: needed soonest within the lookahead.
    static BoxView* ChooseBox(const std::vector<BoxView*>& free);
    // The colours the pile must still give, soonest first, at most `lookahead`: the field nearest the
    // wall first, then the queue; held arrows cover the earliest entries of their colour.
    static std::vector<int> UncoveredDemand(const CrateDemand& demand, int lookahead);
    // Index into `freeColours` of the crate to tap: the first colour of `demand` a free crate has.
    static std::optional<std::size_t> ChooseCrate(const std::vector<int>& demand, const std::vector<int>& freeColours);
    // A screen point (origin bottom-left) where a tap lands on the crate itself, if any.
    static std::optional<eng::Vec2> TapPoint(const BoxView& box);

private:
    void OnStarted(int level);
    void OnWin(int level);
    void OnFallen(int level);
    void Finish(int level, bool won);
    void TryTap();

    LevelFlow& flow_;
    int levels_;
    std::FILE* out_;
    std::vector<AutoPlayResult> results_;
    bool done_ = false;
    bool summaryPrinted_ = false;

    bool inPlay_ = false;
    int level_ = 0;
    double levelStart_ = 0.0;
    int revives_ = 0;
    int totalRevives_ = 0;
    bool reviving_ = false;
    double lastTap_ = -1e9;
    bool releasePending_ = false;
    eng::Vec2 releaseAt_{0.f};
    // A window button to press at this time: next level or replay.
    enum class Button { None, Next, Replay } button_ = Button::None;
    double buttonAt_ = 0.0;
};

}  // namespace app
