/*
 * Carries a run's fare through the preference store to the balance, each stage in one SetMany.
 * StoreWin and StoreOutcome leave the fare and the win's mark there; BankRun reads them back,
 * gathers its changes in one list and writes them together. BankUnbankedWin calls BankRun only
 * while the mark is set, so calling it again after a banking does nothing.
 */
#include "game/state/run_banking.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/engine.h"

namespace curbside {

namespace {
constexpr const char* kWonLevel = "WonLevel";
}  // namespace

int SaturatingSum(int a, int b) {
  // Widened before adding, since int overflow is undefined: 2147483647 + 1 becomes 2147483648 here
  // and is then held at 2147483647.
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

void StoreWin(int level, int earning) {
  PreferenceStore::SetMany({{"Earning", earning}, {kWonLevel, level}});
}

void StoreOutcome(const std::string& outcome, int level, int secondsLeft) {
  const bool complete = outcome == "LevelComplete";
  PreferenceStore::Change change = {{"Time", secondsLeft}, {"GameOver", outcome}};
  if (complete) {
    change.emplace_back(kWonLevel, level);
  } else {
    change.emplace_back("Earning", 0);
  }
  PreferenceStore::SetMany(change);
}

int BankRun(std::optional<int> completedLevel) {
  PreferenceStore::Change change;
  const int fare = PreferenceStore::GetInt("Earning");
  if (fare > 0) {
    change.emplace_back("TotalEarning",
                        SaturatingSum(PreferenceStore::GetInt("TotalEarning"), fare));
  } else if (fare < 0) {
    Debug::LogError("Stored \"Earning\" " + std::to_string(fare) + " is below 0; it is not banked");
  }
  if (fare != 0) change.emplace_back("Earning", 0);
  const int unlocked = PreferenceStore::GetInt("UnlockedLevel");
  // Replaying an older level unlocks nothing: with 5 unlocked, completing 3 leaves 5, while
  // completing 5 gives 6.
  if (completedLevel && unlocked == *completedLevel) {
    change.emplace_back("UnlockedLevel", SaturatingSum(unlocked, 1));
  }
  if (PreferenceStore::GetInt(kWonLevel) != 0) change.emplace_back(kWonLevel, 0);
  PreferenceStore::SetMany(change);
  return std::max(fare, 0);
}

void BankUnbankedWin() {
  const int level = PreferenceStore::GetInt(kWonLevel);
  if (level == 0) return;
  const int fare = BankRun(level);
  Debug::Log("Banked the win of level " + std::to_string(level) +
             " that no result screen had banked: " + std::to_string(fare) + " xp");
}

}  // namespace curbside
