// The "ads" verb of scenario scripts, which sets up the simulated networks:
//
//   ads all ready|notready                   every network, every kind
//   ads NETWORK KIND ready|notready          KIND: interstitial, rewarded
//                                            (NetworkD also: video, rewardedVideo)
//   ads NETWORK rewarded outcome watched|closed|failed
//   ads NETWORK fail                         the network's next call throws
//   ads NETWORK reward                       its reward event once more
//   ads NetworkB message "TEXT"              a raw NetworkB event message
//   ads finish                               the rewarded video on screen ends now
//   ads close                                the player closes the advertisement in front
//   ads pause|resume                         the application goes to the background and back
//   ads expect shown N                       exactly N advertisements were shown since start
#include <charconv>
#include <string>
#include <vector>

#include "engine/ads/simulated_networks.h"
#include "engine/script/script_commands.h"

namespace curbside::detail {
namespace {

using Words = std::vector<std::string>;

constexpr const char* kUsage =
    "usage: ads all ready|notready | ads NETWORK interstitial|rewarded ready|notready | "
    "ads NETWORK rewarded outcome watched|closed|failed | ads NETWORK fail | "
    "ads NETWORK reward | ads NetworkB message \"TEXT\" | ads finish | ads close | "
    "ads pause|resume | ads expect shown N";

[[noreturn]] void Fail(const std::string& message) {
  throw ScriptError(message);
}

bool ParseReadiness(const std::string& word) {
  if (word == "ready") return true;
  if (word == "notready") return false;
  Fail("expected ready or notready, found \"" + word + "\"");
}

AdKind ParseKind(AdNetwork network, const std::string& word) {
  const bool isD = network == AdNetwork::D;
  if (word == "interstitial" || (isD && word == "video")) return AdKind::Interstitial;
  if (word == "rewarded" || (isD && word == "rewardedVideo")) return AdKind::Rewarded;
  Fail(std::string("unknown kind \"") + word + "\" for " + NetworkName(network));
}

VideoOutcome ParseOutcome(const std::string& word) {
  if (word == "watched") return VideoOutcome::Watched;
  if (word == "closed") return VideoOutcome::Closed;
  if (word == "failed") return VideoOutcome::Failed;
  Fail("expected watched, closed or failed, found \"" + word + "\"");
}

void SetAll(bool ready) {
  for (AdNetwork network : {AdNetwork::A, AdNetwork::B, AdNetwork::C, AdNetwork::D}) {
    for (AdKind kind : {AdKind::Interstitial, AdKind::Rewarded}) {
      SimulatedAds::Get().SetReady(network, kind, ready);
    }
  }
}

void RunNetworkCommand(AdNetwork network, const Words& words) {
  SimulatedAds& ads = SimulatedAds::Get();
  if (words.size() == 2 && words[1] == "fail") return ads.FailNextCall(network);
  if (words.size() == 2 && words[1] == "reward") return ads.RaiseReward(network);
  if (words.size() == 3 && words[1] == "message" && network == AdNetwork::B) {
    return ads.RaiseNetworkBMessage(words[2]);
  }
  if (words.size() == 3) {
    return ads.SetReady(network, ParseKind(network, words[1]), ParseReadiness(words[2]));
  }
  if (words.size() == 4 && words[2] == "outcome" &&
      ParseKind(network, words[1]) == AdKind::Rewarded) {
    return ads.SetOutcome(network, ParseOutcome(words[3]));
  }
  Fail(kUsage);
}

int ShownSoFar() {
  int shown = 0;
  for (AdNetwork network : {AdNetwork::A, AdNetwork::B, AdNetwork::C, AdNetwork::D}) {
    for (int count : SimulatedAds::Get().network(network).shows) shown += count;
  }
  return shown;
}

void ExpectShown(const std::string& word) {
  int expected = 0;
  const char* end = word.data() + word.size();
  const auto [last, error] = std::from_chars(word.data(), end, expected);
  if (error != std::errc() || last != end) Fail("expected a whole number, found \"" + word + "\"");
  const int found = ShownSoFar();
  if (found != expected) {
    Fail("expected " + std::to_string(expected) + " advertisements shown, found " +
         std::to_string(found));
  }
}

void RunAdsCommand(const Words& words) {
  if (words.empty()) Fail(kUsage);
  SimulatedAds& ads = SimulatedAds::Get();
  const std::string& first = words[0];
  if (words.size() == 1 && first == "finish") {
    if (!ads.FinishVideo()) Fail("no rewarded video is playing");
    return;
  }
  if (words.size() == 1 && first == "close") {
    if (ads.showings().empty()) Fail("no advertisement is on screen");
    return ads.CloseFront();
  }
  if (words.size() == 1 && (first == "pause" || first == "resume")) {
    return ads.NotifyApplicationPause(first == "pause");
  }
  if (words.size() == 2 && first == "all") return SetAll(ParseReadiness(words[1]));
  if (words.size() == 3 && first == "expect" && words[1] == "shown") return ExpectShown(words[2]);
  if (auto network = ParseNetwork(first)) return RunNetworkCommand(*network, words);
  Fail(kUsage);
}

[[maybe_unused]] const bool registered = (RegisterScriptCommand("ads", RunAdsCommand), true);

}  // namespace
}  // namespace curbside::detail
