// Start-up of the application service: which platform the run behaves as,
// what the reachability check reports, the game's identity and whether links
// really open.
#pragma once

#include <optional>
#include <string>

#include "platform/engine/application.h"

namespace curbside::detail {

struct ApplicationConfig {
  std::optional<RuntimePlatform> simulatedPlatform;  // a phone, for the advertising paths
  std::optional<bool> forcedReachability;            // what the reachability check reports
  std::string identifier;                            // the package identifier
  std::string moreGamesAddress;                      // the store's page of the maker's games
  bool openUrlsForReal = true;  // false in headless runs: log instead of launching a browser
};
void ConfigureApplication(const ApplicationConfig& config);
void ClearQuitRequest();

}  // namespace curbside::detail
