// Starts NetworkD once per application run with the game id of AdIds, where
// the platform supports it; an empty id is logged as an error and NetworkD
// stays off. Only a finished "rewardedVideo" pays.
#pragma once

#include <string>

#include "platform/ads.h"
#include "platform/engine.h"

namespace curbside {

class NetworkDAdapter : public Component {
  CURBSIDE_COMPONENT(NetworkDAdapter)

 public:
  void Start() override;
  static void HandleShowResult(const std::string& placementId, NetworkD::ShowResult result);

 private:
  AdSubscription results_;
};

}  // namespace curbside
