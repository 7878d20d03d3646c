// NetworkA start-up and reward event.
#include "game/ads/network_a_adapter.h"

#include <exception>
#include <sstream>

#include "game/ads/ad_ids.h"
#include "game/ads/on_rewarded_complete.h"

namespace curbside {

// Start brings the network up and subscribes to its reward event, which HandleReward logs and
// passes on to the receiver.
CURBSIDE_REGISTER_COMPONENT(NetworkAAdapter)

void NetworkAAdapter::Start() {
  try {
    // A second adapter stops here, so it neither requests again nor adds another subscription that
    // would pay twice.
    if (NetworkA::IsInitialized()) return;
    // AdIds::Awake must have run by now, since it sets _instance and fills the empty ids.
    const AdIds& ids = *AdIds::_instance;
    NetworkA::Initialize(ids.NetworkAAppId);
    NetworkA::RequestInterstitial(ids.NetworkAInterstitialId);
    NetworkA::RequestRewardedVideo(ids.NetworkARewardedId);
    NetworkA::CreateBanner(ids.NetworkABannerId);
    rewards_ = NetworkA::OnRewarded(&NetworkAAdapter::HandleReward);
  } catch (const std::exception& error) {
    Debug::Log(std::string("NetworkA start-up failed: ") + error.what());
  }
}

void NetworkAAdapter::HandleReward(double amount, const std::string& type) {
  std::ostringstream line;
  line << "NetworkA reward received: " << amount << " " << type;
  Debug::Log(line.str());
  GiveRewardToReceiver("NetworkA");
}

}  // namespace curbside
