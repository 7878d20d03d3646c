// How a run's fare reaches the balance, with nothing lost or paid twice
// whatever stops the game. A won run is marked under "WonLevel" (the level
// it won) in the same write as the fare that wins it, and keeps the mark
// until it is banked. Banking raises "TotalEarning", unlocks the next level
// and clears both "Earning" and the mark in one write, so a win is banked
// exactly once: on the result screen, or, when the game stopped before it,
// at the next start (the splash or a run, whichever comes first).
#pragma once

#include <optional>
#include <string>

namespace curbside {

// a + b, held at the ends of the 32-bit range.
int SaturatingSum(int a, int b);

// The run is won by `level` with `earning` as its fare so far.
void StoreWin(int level, int earning);

// The end of a run: "Earning" (0 unless the level is complete), "Time" and
// "GameOver", and the mark of the win on a completion, in one write.
void StoreOutcome(const std::string& outcome, int level, int secondsLeft);

// Moves "Earning" into "TotalEarning", raises "UnlockedLevel" when
// `completedLevel` is the newest unlocked level, and clears the mark of a
// win, in one write. A fare below 0 (only a store edited by hand holds one)
// is logged and cleared, never banked. Returns the fare banked.
int BankRun(std::optional<int> completedLevel);

// Banks the win the store holds unbanked, if any, and says so in the log.
void BankUnbankedWin();

}  // namespace curbside
