// Registration of the id holder and its fill from the build settings.
#include "game/ads/ad_ids.h"

#include "platform/ads.h"

namespace curbside {

// Puts the identifiers into the reflection table and completes them when the holder wakes; code
// that reads them goes through _instance, so it depends on Awake having run.
CURBSIDE_REGISTER_COMPONENT(AdIds, Field("NetworkAAppId", &AdIds::NetworkAAppId),
                            Field("NetworkABannerId", &AdIds::NetworkABannerId),
                            Field("NetworkAInterstitialId", &AdIds::NetworkAInterstitialId),
                            Field("NetworkARewardedId", &AdIds::NetworkARewardedId),
                            Field("NetworkDGameId", &AdIds::NetworkDGameId),
                            Field("NetworkCAppKey", &AdIds::NetworkCAppKey))

namespace {
void FillFromBuild(std::string& field, const char* key) {
  // A value from scene data wins, because only an empty field is looked up.
  if (field.empty()) field = AdBuildSettings::Get(key);
}
}  // namespace

void AdIds::Awake() {
  // The return matters: without it a duplicate would go on to replace _instance. Comparing with
  // this lets the registered holder pass if Awake runs again.
  if (_instance && _instance != this) {
    Destroy(gameObject);
    return;
  }
  _instance = this;
  FillFromBuild(NetworkAAppId, "NetworkAAppId");
  FillFromBuild(NetworkABannerId, "NetworkABannerId");
  FillFromBuild(NetworkAInterstitialId, "NetworkAInterstitialId");
  FillFromBuild(NetworkARewardedId, "NetworkARewardedId");
  FillFromBuild(NetworkDGameId, "NetworkDGameId");
  FillFromBuild(NetworkCAppKey, "NetworkCAppKey");
}

}  // namespace curbside
