// The identifiers the networks are started with. Fields left empty in scene
// data take their value from the build's advertising settings. A second
// holder destroys itself.
#pragma once

#include <string>

#include "platform/engine.h"

namespace curbside {

class AdIds : public Component {
  CURBSIDE_COMPONENT(AdIds)

 public:
  static inline Ref<AdIds> _instance;

  std::string NetworkAAppId;
  std::string NetworkABannerId;
  std::string NetworkAInterstitialId;
  std::string NetworkARewardedId;
  std::string NetworkDGameId;
  std::string NetworkCAppKey;

  void Awake() override;
};

}  // namespace curbside
