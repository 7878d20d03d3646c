// The reward receiver: pays a pending free-cash reward when any network
// reports a rewarded video watched to the end. A second receiver destroys
// itself.
#pragma once

#include "platform/engine.h"

namespace curbside {

class OnRewardedComplete : public Component {
  CURBSIDE_COMPONENT(OnRewardedComplete)

 public:
  static inline Ref<OnRewardedComplete> instance;

  void Awake() override;
  // Pays 100 into "TotalEarning" if "FreeCash" is exactly 1, and clears it.
  void GiveReward();
};

// What every network's reward event calls: the registered receiver's
// GiveReward, or a log line when there is none.
void GiveRewardToReceiver(const char* network);

}  // namespace curbside
