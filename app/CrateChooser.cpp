#include "app/CrateChooser.h"

#include <algorithm>
#include <limits>
#include <tuple>

#include "app/TapPoint.h"
#include "battle/units/EnemyProxy.h"
#include "battle/waves/EnemyView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "puzzle/box/BoxView.h"
#include "puzzle/play/GameMgr.h"
#include "puzzle/view/GameView.h"
#include "puzzle/view/GameViewMgr.h"

namespace app {
namespace {

// The level as the choice of crate sees it; empty while no level is built.
CrateDemand ReadDemand() {
    CrateDemand d;
    const GameView* view = GameViewMgr::Instance().View();
    const GameMgr& game = GameMgr::Instance();
    if (!view || !view->enemyView || !game.info) return d;
    EnemyView& enemies = *view->enemyView;
    for (const VacanciesItemInfo& slot : game.info->vacanciesInfo.infoList)
        if (slot.inUse && slot.colorNum >= 1 && slot.colorNum <= CrateDemand::COLOR_COUNT)
            d.held[static_cast<std::size_t>(slot.colorNum)] += slot.FreeAmmo();
    for (int c = 1; c <= CrateDemand::COLOR_COUNT; ++c)
        for (EnemyProxy* e : enemies.GetCanShootTargetList(c, true)) d.field.emplace_back(e->transform().position().z, c);
    for (ProductType c : enemies.useColorList) d.queue.push_back(static_cast<int>(c));
    return d;
}

// Open slots without a crate.
int SpareSlots() {
    const GameInfo* game = GameMgr::Instance().info.get();
    if (!game) return 0;
    int spare = 0;
    for (const VacanciesItemInfo& slot : game->vacanciesInfo.infoList)
        if (slot.State == UnlockState::Unlock && !slot.inUse) ++spare;
    return spare;
}

}  // namespace

std::vector<int> CrateChooser::UncoveredDemand(const CrateDemand& demand, int lookahead) {
    std::vector<int> out;
    std::vector<std::pair<float, int>> field = demand.field;
    std::stable_sort(field.begin(), field.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::array<int, CrateDemand::COLOR_COUNT + 1> held = demand.held;
    auto take = [&](int c) {
        if (c < 1 || c > CrateDemand::COLOR_COUNT) return;
        int& h = held[static_cast<std::size_t>(c)];
        if (h > 0) {
            --h;
            return;
        }
        out.push_back(c);
    };
    for (const auto& [z, c] : field) {
        if (static_cast<int>(out.size()) >= lookahead) return out;
        take(c);
    }
    for (int c : demand.queue) {
        if (static_cast<int>(out.size()) >= lookahead) break;
        take(c);
    }
    return out;
}

std::optional<std::size_t> CrateChooser::ChooseCrate(const std::vector<int>& demand, const std::vector<FreeCrate>& free,
                                                      std::size_t digReach) {
    constexpr std::size_t NONE = std::numeric_limits<std::size_t>::max();
    auto firstNeed = [&](int colour) {
        const auto it = std::find(demand.begin(), demand.end(), colour);
        return it == demand.end() ? NONE : static_cast<std::size_t>(it - demand.begin());
    };
    // (soonest need it meets, taps to meet it, its own colour's need, the soonest need it digs out):
    // smallest wins, so of two crates alike the one that uncovers something is taken.
    using Key = std::tuple<std::size_t, int, std::size_t, std::size_t>;
    std::optional<std::size_t> best;
    Key bestKey{};
    for (std::size_t i = 0; i < free.size(); ++i) {
        const std::size_t own = firstNeed(free[i].colour);
        std::size_t soonest = own, dug = NONE;
        int taps = 1;
        for (const auto& [colour, digTaps] : free[i].uncovers) {
            const std::size_t need = firstNeed(colour);
            // A crate nobody needs yet blocks its slot a long while: only for a need close at hand.
            if (own == NONE && need >= digReach) continue;
            dug = std::min(dug, need);
            // The dug-out crate still needs its own tap.
            if (std::pair(need, digTaps + 1) < std::pair(soonest, taps)) {
                soonest = need;
                taps = digTaps + 1;
            }
        }
        if (soonest == NONE) continue;
        const Key key{soonest, taps, own, dug};
        if (!best || key < bestKey) {
            best = i;
            bestKey = key;
        }
    }
    return best;
}

BoxView* CrateChooser::ChooseBox(const std::vector<BoxView*>& free) {
    if (free.empty()) return nullptr;
    constexpr std::size_t NONE = std::numeric_limits<std::size_t>::max();
    // Only crates the finger can reach are candidates; one hidden from the camera counts as dug out
    // by the crate in front of it.
    std::vector<FreeCrate> crates;
    std::vector<BoxView*> boxes;
    std::vector<std::size_t> slot(free.size(), NONE);
    for (std::size_t i = 0; i < free.size(); ++i) {
        if (!TapPoint(*free[i])) continue;
        slot[i] = crates.size();
        crates.push_back({static_cast<int>(free[i]->data().ProductType), {}});
        boxes.push_back(free[i]);
    }
    auto crateOf = [&](const BoxView* box) {
        const auto it = std::find(free.begin(), free.end(), box);
        return it == free.end() ? NONE : slot[static_cast<std::size_t>(it - free.begin())];
    };
    for (std::size_t i = 0; i < free.size(); ++i)
        if (slot[i] == NONE)
            if (const std::size_t front = crateOf(InFront(*free[i])); front != NONE)
                crates[front].uncovers.emplace_back(static_cast<int>(free[i]->data().ProductType), 1);
    // What each reachable crate lies on, where every crate still on top is a reachable one.
    if (const GameView* view = GameViewMgr::Instance().View()) {
        for (const BoxView* under : view->boxPile.AllBoxes()) {
            if (under->isUsed || under->IsEnable) continue;
            std::vector<std::size_t> over;
            bool reachable = true;
            for (const BoxView* top : under->upBasketList) {
                if (top->isUsed) continue;
                const std::size_t k = crateOf(top);
                if (k == NONE) {
                    reachable = false;
                    break;
                }
                over.push_back(k);
            }
            if (!reachable || over.empty()) continue;
            for (std::size_t k : over)
                crates[k].uncovers.emplace_back(static_cast<int>(under->data().ProductType), static_cast<int>(over.size()));
        }
    }
    const CrateDemand demand = ReadDemand();
    std::optional<std::size_t> pick = ChooseCrate(UncoveredDemand(demand, LOOKAHEAD), crates);
    // Nothing near at hand while the slots stand empty: the enemies walk on all the same, so the crate
    // for the soonest need however far off, or the one lying on it, beats waiting.
    if (!pick && SpareSlots() >= IDLE_SPARE_SLOTS)
        pick = ChooseCrate(UncoveredDemand(demand, std::numeric_limits<int>::max()), crates,
                           std::numeric_limits<std::size_t>::max());
    return pick ? boxes[*pick] : nullptr;
}

}  // namespace app
