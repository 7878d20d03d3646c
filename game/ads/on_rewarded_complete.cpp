// The payment of a completed rewarded video.
#include "game/ads/on_rewarded_complete.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(OnRewardedComplete,
                            Operation("GiveReward", &OnRewardedComplete::GiveReward))

void OnRewardedComplete::Awake() {
  if (instance && instance != this) {
    Destroy(gameObject);
  } else {
    instance = this;
  }
}

// The mark makes one request pay at most once, whichever network reports and
// however often; the amount a network reports plays no part. The mark is
// cleared in the write that pays, so a crash can neither pay twice nor lose
// the reward.
void OnRewardedComplete::GiveReward() {
  if (PreferenceStore::GetInt("FreeCash") != 1) return;
  const std::int64_t balance = std::int64_t{PreferenceStore::GetInt("TotalEarning")} + 100;
  PreferenceStore::SetMany(
      {{"FreeCash", 0},
       {"TotalEarning", static_cast<std::int32_t>(std::min<std::int64_t>(
                            balance, std::numeric_limits<std::int32_t>::max()))}});
}

void GiveRewardToReceiver(const char* network) {
  if (OnRewardedComplete* receiver = OnRewardedComplete::instance.get()) {
    receiver->GiveReward();
    return;
  }
  Debug::Log(std::string(network) + " reported a reward, but no OnRewardedComplete is running");
}

}  // namespace curbside
