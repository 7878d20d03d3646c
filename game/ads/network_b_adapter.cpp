// NetworkB start-up and event messages.
#include "game/ads/network_b_adapter.h"

#include <exception>
#include <vector>

#include "game/ads/on_rewarded_complete.h"

namespace curbside {

// Start brings the network up, preloads both advertisement kinds and subscribes to its text
// events. HandleEvent ignores events other than approved rewards, splits the message at its bars
// for the log, pays through the receiver and loads the next video.
CURBSIDE_REGISTER_COMPONENT(NetworkBAdapter)

namespace {

constexpr std::size_t kLoggedFieldLength = 32;

// Splitting "a|b" finds the bar at 1 and yields "a"; from 2 no bar is found, and substr clamps the
// huge count to the end, yielding "b". An empty message gives one empty field.
std::vector<std::string> SplitFields(const std::string& message) {
  std::vector<std::string> fields;
  std::string::size_type start = 0;
  while (true) {
    const auto bar = message.find('|', start);
    fields.push_back(message.substr(start, bar - start));
    if (bar == std::string::npos) return fields;
    start = bar + 1;
  }
}

// A field as it may go into one log line: no control characters, bounded length.
std::string Printable(const std::vector<std::string>& fields, std::size_t index) {
  if (index >= fields.size()) return "";
  std::string text = fields[index].substr(0, kLoggedFieldLength);
  for (char& c : text) {
    // The cast keeps bytes from 0x80 up from counting as negative, and so as control characters,
    // where char is signed.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return text;
}

}  // namespace

void NetworkBAdapter::Start() {
  try {
    if (NetworkB::IsInitialized()) return;
    NetworkB::InitializeSdk(AdBuildSettings::Get("NetworkBSdkKey"));
    NetworkB::PreloadInterstitial();
    NetworkB::LoadRewardedInterstitial();
    events_ = NetworkB::OnEvent(&NetworkBAdapter::HandleEvent);
  } catch (const std::exception& error) {
    Debug::Log(std::string("NetworkB start-up failed: ") + error.what());
  }
}

void NetworkBAdapter::HandleEvent(const std::string& message) {
  try {
    if (Application::internetReachability() == NetworkReachability::NotReachable) return;
    if (message.find("REWARDAPPROVEDINFO") == std::string::npos) return;
    const std::vector<std::string> fields = SplitFields(message);
    Debug::Log("Rewarded " + Printable(fields, 1) + " " + Printable(fields, 2));
    // Paying comes before the reload, so a load that throws cannot cost the player the reward.
    GiveRewardToReceiver("NetworkB");
    NetworkB::LoadRewardedInterstitial();
  } catch (const std::exception& error) {
    Debug::Log(std::string("NetworkB event failed: ") + error.what());
  } catch (...) {
    Debug::Log("NetworkB event failed");
  }
}

}  // namespace curbside
