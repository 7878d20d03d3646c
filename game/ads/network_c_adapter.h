// Starts NetworkC once per application run with the app key of AdIds, the
// user id "uniqueUserId" and client-side reward callbacks; an interstitial
// is loaded at once, and the application's pause and resume are forwarded.
#pragma once

#include "platform/ads.h"
#include "platform/engine.h"

namespace curbside {

class NetworkCAdapter : public Component {
  CURBSIDE_COMPONENT(NetworkCAdapter)

 public:
  void Start() override;
  static void HandleReward();
  static void HandleApplicationPause(bool isPaused);

 private:
  AdSubscription rewards_;
  AdSubscription pauses_;
};

}  // namespace curbside
