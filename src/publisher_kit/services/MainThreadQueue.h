// Callbacks of the local services, delivered on the main thread on a later frame, after a delay in real time.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Routine.h"

namespace Quorrel::Bundles::Internal::kitsvc {

// The outside services answer asynchronously and on the main thread; the local stand-ins
// do the same through this queue, which the engine's routine step pumps once per frame.
class MainThreadQueue {
public:
    static MainThreadQueue& Instance();

    // Runs `fn` once `delaySeconds` of unscaled time have passed, never before the next pump.
    void Post(float delaySeconds, std::function<void()> fn);
    void Clear();
    int Pending() const { return static_cast<int>(items_.size()); }

private:
    struct Item {
        double due = 0.0;
        std::uint64_t seq = 0;
        std::function<void()> fn;
    };
    eng::Routine PumpLoop();
    void Pump();

    std::vector<Item> items_;
    eng::RoutineHandle pump_;
    std::uint64_t nextSeq_ = 1;
};

}  // namespace Quorrel::Bundles::Internal::kitsvc
