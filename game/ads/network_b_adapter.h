// Starts NetworkB once per application run with its SDK key from the build
// settings: an interstitial preloaded and a rewarded video loaded at once.
// Its event messages are outside input: an approved reward pays through the
// receiver, whatever else the message holds.
#pragma once

#include <string>

#include "platform/ads.h"
#include "platform/engine.h"

namespace curbside {

class NetworkBAdapter : public Component {
  CURBSIDE_COMPONENT(NetworkBAdapter)

 public:
  void Start() override;
  // Never throws. A message containing "REWARDAPPROVEDINFO", while online,
  // logs "Rewarded <amount> <currency>" from its second and third
  // '|'-separated fields (as received, empty when missing), pays, and loads
  // the next rewarded video. Malformed fields change nothing but the log.
  static void HandleEvent(const std::string& message);

 private:
  AdSubscription events_;
};

}  // namespace curbside
