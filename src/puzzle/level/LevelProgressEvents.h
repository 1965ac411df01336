// The level's analytics reports, kept in one place so the rest of the puzzle never talks to the kit.
#pragma once

namespace LevelProgressEvents {

// A won level: GameSuccess with the level number, then the running level total.
void LevelCompleted(int level);
// A fallen castle: GameFailed with the level number and the share of arrows spent.
void LevelFailed(int level, int ratePercent);

}  // namespace LevelProgressEvents
