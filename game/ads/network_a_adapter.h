// Starts NetworkA once per application run with the ids of AdIds: one
// interstitial and one rewarded video requested at once, a banner created
// at the bottom but not loaded. Its reward event pays through the receiver.
#pragma once

#include "platform/ads.h"
#include "platform/engine.h"

namespace curbside {

class NetworkAAdapter : public Component {
  CURBSIDE_COMPONENT(NetworkAAdapter)

 public:
  void Start() override;
  // NetworkA's reward event; the amount and type are only logged.
  static void HandleReward(double amount, const std::string& type);

 private:
  AdSubscription rewards_;
};

}  // namespace curbside
