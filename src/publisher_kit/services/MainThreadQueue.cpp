/*
 * Holds callbacks with a due time and runs them from an engine routine once per frame. Post starts
 * that routine when needed, so the queue needs no setup but does need a running engine. There is
 * no lock, so calls belong on the thread that runs the routine.
 */
#include "publisher_kit/services/MainThreadQueue.h"

#include <algorithm>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Quorrel::Bundles::Internal::kitsvc {

MainThreadQueue& MainThreadQueue::Instance() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::Post(float delaySeconds, std::function<void()> fn) {
    if (!fn) return;
    auto& routines = eng::Engine::Routines();
    if (!routines.IsRunning(pump_)) {
        // The pump died with the engine that ran it: what was queued belongs to a finished run.
        items_.clear();
        pump_ = routines.Start(nullptr, PumpLoop(), "kitsvc.MainThreadQueue");
    }
    double due = eng::Time::unscaledTime() + std::max(0.f, delaySeconds);
    items_.push_back(Item{due, nextSeq_++, std::move(fn)});
}

void MainThreadQueue::Clear() { items_.clear(); }

eng::Routine MainThreadQueue::PumpLoop() {
    for (;;) {
        co_await eng::NextFrame{};
        Pump();
    }
}

void MainThreadQueue::Pump() {
    const double now = eng::Time::unscaledTime() + 1e-9;
    // Due items leave the list before any of them runs, since a callback that posts would
    // otherwise invalidate the iterators. Clear therefore no longer stops items already taken out.
    std::vector<Item> due;
    for (auto it = items_.begin(); it != items_.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = items_.erase(it);
        } else {
            ++it;
        }
    }
    // Equal due times fall back to posting order: two items due at 1.0 with seq 4 and 5 run as 4,
    // then 5.
    std::sort(due.begin(), due.end(), [](const Item& a, const Item& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    // Callbacks may post more; those wait for a later pump.
    for (auto& item : due) {
        // Caught per item, so one failing callback does not cost the others their turn.
        try {
            item.fn();
        } catch (const std::exception& e) {
            eng::Log::ErrorF("Exception in service callback: {}", e.what());
        }
    }
}

}  // namespace Quorrel::Bundles::Internal::kitsvc
