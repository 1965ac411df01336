// The built-in player: taps the free crate whose colour the enemies need soonest, never taps into a
// full row of slots, revives once per level when a rewarded advertisement is ready, replays a lost
// level and walks on through the win window. One line per finished level, a summary at the end.
#pragma once

#include <cstdio>
#include <optional>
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
