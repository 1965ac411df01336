/*
 * Forwards level results to the publisher kit as decimal strings when QK_PUZZLE_KIT_EVENTS is
 * nonzero; otherwise both functions do nothing, and the void casts prevent unused-parameter
 * warnings.
 */
#include "puzzle/level/LevelProgressEvents.h"

#include <string>

#if QK_PUZZLE_KIT_EVENTS
#include "publisher_kit/SDKBundle.h"
#endif

namespace LevelProgressEvents {

void LevelCompleted(int level) {
#if QK_PUZZLE_KIT_EVENTS
    Quorrel::SDKBundle::GameSuccess(std::to_string(level));
    Quorrel::SDKBundle::LevelTotalEvent();
#else
    (void)level;
#endif
}

void LevelFailed(int level, int ratePercent) {
#if QK_PUZZLE_KIT_EVENTS
    Quorrel::SDKBundle::GameFailed(std::to_string(level), std::to_string(ratePercent));
#else
    (void)level;
    (void)ratePercent;
#endif
}

}  // namespace LevelProgressEvents
