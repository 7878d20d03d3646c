// NetworkD start-up and show results.
#include "game/ads/network_d_adapter.h"

#include <exception>

#include "game/ads/ad_ids.h"
#include "game/ads/on_rewarded_complete.h"

namespace curbside {

CURBSIDE_REGISTER_COMPONENT(NetworkDAdapter)

void NetworkDAdapter::Start() {
  try {
    if (!NetworkD::IsSupported() || NetworkD::IsInitialized()) return;
    const AdIds& ids = *AdIds::_instance;
    if (ids.NetworkDGameId.empty()) {
      Debug::LogError("NetworkD game id is empty; NetworkD stays off");
      return;
    }
    NetworkD::Initialize(ids.NetworkDGameId);
    results_ = NetworkD::OnShowResult(&NetworkDAdapter::HandleShowResult);
  } catch (const std::exception& error) {
    Debug::Log(std::string("NetworkD start-up failed: ") + error.what());
  }
}

// The result names the placement it answers, so a plain "video" that
// finishes never pays.
void NetworkDAdapter::HandleShowResult(const std::string& placementId,
                                       NetworkD::ShowResult result) {
  if (placementId == "rewardedVideo" && result == NetworkD::ShowResult::Finished) {
    GiveRewardToReceiver("NetworkD");
  }
}

}  // namespace curbside
