// A small fixture for the advertising tests: a fresh world on a simulated
// phone, online, with the shipped Advertising template loaded and started,
// fresh simulated networks, and the log lines of advertisements shown.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/simulated_networks.h"
#include "engine/core/log.h"
#include "engine/store/remote_settings.h"
#include "engine/system/application_config.h"
#include "engine/ui/toast.h"
#include "game/ads/ads_loader.h"
#include "support/test_world.h"

namespace curbside::testing {

class AdsTest : public ::testing::Test {
 protected:
  AdsTest() {
    detail::SimulatedAds::Get().Reset();
    detail::ToastLayer::Get().Clear();
    SetPlatform(RuntimePlatform::Android, true);
    MarkLog();
  }
  // Nothing of this test may show in the next one's overlays.
  ~AdsTest() override {
    detail::SimulatedAds::Get().Reset();
    detail::ToastLayer::Get().Clear();
  }

  static void SetPlatform(RuntimePlatform platform, bool online) {
    detail::ApplicationConfig config;
    config.simulatedPlatform = platform;
    config.forcedReachability = online;
    detail::ConfigureApplication(config);
  }

  // The scene holds what the splash scene holds of advertising, plus `extra` objects.
  void LoadAdvertising(const std::string& extra = "") {
    world.LoadSceneText("Ads", R"({"objects": [{"prefab": "Advertising"})" +
                                   (extra.empty() ? "" : ", " + extra) + "]}");
    world.Step();
    MarkLog();
  }

  AdsLoader& loader() { return *AdsLoader::instance; }
  static detail::SimulatedAds& ads() { return detail::SimulatedAds::Get(); }

  void SetAllReady(bool ready) {
    for (auto network : kNetworks) {
      ads().SetReady(network, detail::AdKind::Interstitial, ready);
      ads().SetReady(network, detail::AdKind::Rewarded, ready);
    }
  }

  void MarkLog() { logMark_ = detail::LogMark(); }

  // Log lines since the last mark that contain `text`.
  std::vector<std::string> LinesWith(const std::string& text) const {
    std::vector<std::string> found;
    for (const std::string& line : detail::LoggedSince(logMark_).lines) {
      if (line.find(text) != std::string::npos) found.push_back(line);
    }
    return found;
  }
  std::vector<std::string> Shown() const { return LinesWith(" shown"); }

  // Shows since the last mark, then a new mark.
  std::vector<std::string> TakeShown() {
    auto shown = Shown();
    MarkLog();
    return shown;
  }

  static constexpr detail::AdNetwork kNetworks[] = {detail::AdNetwork::A, detail::AdNetwork::B,
                                                    detail::AdNetwork::C, detail::AdNetwork::D};

  TestWorld world;

 private:
  std::size_t logMark_ = 0;
};

}  // namespace curbside::testing
