// The simulated advertising networks behind platform/ads.h. Tests and
// scenario scripts decide what each network has ready, how the next rewarded
// video ends and when a call fails; every show writes one log line
// "<network> <kind> shown" (kinds: interstitial, rewarded, video,
// rewardedVideo) so that a run can be followed in the log.
//
// Readiness is a standing state, not a stock: a network set ready stays ready
// after a show (as if every request were filled at once), one set not ready
// stays empty whatever is requested. Requests are counted so that tests can
// see them.
//
// An advertisement on screen runs on unscaled time, so that a paused game
// (time scale near 0) still gets its video to the end. Without cards
// (headless) an interstitial ends in the next frame and a rewarded video
// after kVideoSeconds, each with its network's outcome; FinishVideo ends the
// video at once. With cards (a window) an interstitial stays until the
// player closes its card, and closing a rewarded video's card before the
// end counts as closed early.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/ads.h"

namespace curbside::detail {

enum class AdNetwork { A, B, C, D };
// NetworkD's "video" placement counts as its interstitial, "rewardedVideo" as its rewarded video.
enum class AdKind { Interstitial, Rewarded };
enum class VideoOutcome { Watched, Closed, Failed };

const char* NetworkName(AdNetwork network);
const char* KindName(AdNetwork network, AdKind kind);
std::optional<AdNetwork> ParseNetwork(const std::string& name);

// An advertisement on screen.
struct AdShowing {
  AdNetwork network = AdNetwork::A;
  AdKind kind = AdKind::Interstitial;
  float remaining = 0.0f;              // seconds of video left
  std::optional<VideoOutcome> result;  // set when it ended; a card then waits to be closed
};

struct BannerState {
  bool exists = false;
  bool loaded = false;
  bool visible = false;
  BannerPosition position = BannerPosition::Bottom;
  std::string unitId;
};

class SimulatedAds {
 public:
  static constexpr float kVideoSeconds = 5.0f;
  // What the simulated networks report with a reward; never what the game pays.
  static constexpr double kRewardAmount = 10.0;
  static constexpr const char* kRewardType = "coins";

  static SimulatedAds& Get();
  SimulatedAds() = default;

  // Forgets every network's state, listener and showing; cards off.
  void Reset();
  // Cards on: advertisements wait for the player to close them.
  void SetCardsShown(bool shown) { cardsShown_ = shown; }
  bool cardsShown() const { return cardsShown_; }

  // Controls for tests and scripts.
  void SetReady(AdNetwork network, AdKind kind, bool ready);
  void SetOutcome(AdNetwork network, VideoOutcome outcome);
  void FailNextCall(AdNetwork network);
  // Ends the rewarded video on screen with its outcome; false if none plays.
  bool FinishVideo();
  // The player closes the front card: an unfinished video counts as closed early.
  void CloseFront();
  // Raises a network's reward event as its SDK would after a watched video.
  void RaiseReward(AdNetwork network);
  void RaiseNetworkBMessage(const std::string& message);
  void RaiseNetworkDResult(const std::string& placementId, NetworkD::ShowResult result);
  void NotifyApplicationPause(bool paused);

  // Runs showings forward; called once per frame.
  void Advance(float unscaledSeconds);

  // State, for tests, scripts and the cards.
  struct Network {
    bool initialized = false;
    std::string startedWith;  // app id, SDK key, app key or game id
    std::array<bool, 2> ready{true, true};
    std::array<int, 2> requests{0, 0};
    std::array<int, 2> shows{0, 0};
    VideoOutcome outcome = VideoOutcome::Watched;
    bool failNext = false;
  };
  const Network& network(AdNetwork which) const { return networks_[Index(which)]; }
  const std::deque<AdShowing>& showings() const { return showings_; }
  const BannerState& networkABanner() const { return bannerA_; }
  bool networkBBannerVisible() const { return bannerBVisible_; }
  const std::string& networkCUserId() const { return networkCUserId_; }
  bool networkCClientSideCallbacks() const { return networkCClientCallbacks_; }
  bool networkCPaused() const { return networkCPaused_; }
  const std::string& networkAUnit(AdKind kind) const { return unitA_[static_cast<int>(kind)]; }

  // The networks' side, used by the adapters of platform/ads.h. Each first
  // calls Enter, which throws once after FailNextCall.
  void Enter(AdNetwork which);
  void Start(AdNetwork which, const std::string& id);
  bool IsReady(AdNetwork which, AdKind kind) const;
  void Request(AdNetwork which, AdKind kind);
  void Show(AdNetwork which, AdKind kind);
  void SetNetworkAUnit(AdKind kind, const std::string& unitId);
  BannerState& bannerA() { return bannerA_; }
  void SetNetworkBBannerVisible(bool visible) { bannerBVisible_ = visible; }
  void SetNetworkCUserId(const std::string& userId) { networkCUserId_ = userId; }
  void SetNetworkCClientCallbacks(bool enabled) { networkCClientCallbacks_ = enabled; }
  void SetNetworkCPaused(bool paused) { networkCPaused_ = paused; }

  AdSubscription ListenNetworkA(NetworkA::RewardListener listener);
  AdSubscription ListenNetworkB(NetworkB::EventListener listener);
  AdSubscription ListenNetworkC(NetworkC::RewardListener listener);
  AdSubscription ListenNetworkD(NetworkD::ResultListener listener);
  AdSubscription ListenApplicationPause(std::function<void(bool)> listener);

 private:
  static int Index(AdNetwork which) { return static_cast<int>(which); }
  Network& state(AdNetwork which) { return networks_[Index(which)]; }
  void EndVideo(AdShowing& showing, VideoOutcome outcome);
  void ReportEnd(const AdShowing& showing);

  // Ids are never reused, not even after Reset, so a stale subscription
  // cannot disconnect a newer listener.
  template <class Listener>
  struct Listeners {
    std::uint64_t next = 1;
    std::map<std::uint64_t, Listener> entries;
  };
  template <class Listener>
  AdSubscription Add(Listeners<Listener>& list, Listener listener);
  template <class Listener, class... Args>
  static void Raise(const Listeners<Listener>& list, Args&&... args);

  std::array<Network, 4> networks_{};
  std::array<std::string, 2> unitA_{};
  std::deque<AdShowing> showings_;
  BannerState bannerA_;
  bool bannerBVisible_ = false;
  std::string networkCUserId_;
  bool networkCClientCallbacks_ = false;
  bool networkCPaused_ = false;
  bool cardsShown_ = false;

  Listeners<NetworkA::RewardListener> networkAListeners_;
  Listeners<NetworkB::EventListener> networkBListeners_;
  Listeners<NetworkC::RewardListener> networkCListeners_;
  Listeners<NetworkD::ResultListener> networkDListeners_;
  Listeners<std::function<void(bool)>> pauseListeners_;
};

}  // namespace curbside::detail
