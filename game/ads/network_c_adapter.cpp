// NetworkC start-up, reward event and pause forwarding.
#include "game/ads/network_c_adapter.h"

#include <exception>

#include "game/ads/ad_ids.h"
#include "game/ads/on_rewarded_complete.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(NetworkCAdapter)

void NetworkCAdapter::Start() {
  try {
    // When NetworkC is already up, this component subscribes to nothing, so a later Start adds no
    // second reward handler.
    if (NetworkC::IsInitialized()) return;
    const AdIds& ids = *AdIds::_instance;
    NetworkC::SetClientSideCallbacks(true);
    NetworkC::SetUserId("uniqueUserId");
    NetworkC::Init(ids.NetworkCAppKey);
    NetworkC::LoadInterstitial();
    rewards_ = NetworkC::OnRewardedVideoRewarded(&NetworkCAdapter::HandleReward);
    pauses_ = OnApplicationPause(&NetworkCAdapter::HandleApplicationPause);
  } catch (const std::exception& error) {
    Debug::Log(std::string("NetworkC start-up failed: ") + error.what());
  }
}

// Pays only while a request is pending: a repeated event finds "FreeCash" already cleared and adds
// nothing.
void NetworkCAdapter::HandleReward() {
  GiveRewardToReceiver("NetworkC");
}

void NetworkCAdapter::HandleApplicationPause(bool isPaused) {
  // A standard exception from the SDK ends here as a log line and does not reach the code that
  // delivers the pause.
  try {
    NetworkC::OnApplicationPause(isPaused);
  } catch (const std::exception& error) {
    Debug::Log(std::string("NetworkC pause forwarding failed: ") + error.what());
  }
}

}  // namespace curbside
