// State and behaviour of the simulated advertising networks.
#include "engine/ads/simulated_networks.h"

#include <exception>
#include <vector>

#include "engine/core/service.h"
#include "platform/engine/application.h"

namespace curbside::detail {
namespace {

// Keeps the state of each network and a queue of showings, and turns the end of a showing into the
// events its network sends. Show appends to the queue; Advance, FinishVideo and CloseFront end an
// entry through EndVideo, which stores the result and lets ReportEnd choose the events that Raise
// delivers. An entry is ended first and removed afterwards; with cards on it stays in between.
// Listeners run inside these calls and may change the queue or the listener lists, so both are
// looked up again afterwards.
int Slot(AdKind kind) {
  return static_cast<int>(kind);
}

const char* OutcomeName(VideoOutcome outcome) {
  switch (outcome) {
    case VideoOutcome::Watched:
      return "watched";
    case VideoOutcome::Closed:
      return "closed";
    case VideoOutcome::Failed:
      return "failed";
  }
  return "";
}

NetworkD::ShowResult ResultOf(AdKind kind, VideoOutcome outcome) {
  // An interstitial ignores the outcome, which is meant for rewarded videos: with Failed set,
  // "video" still reports Finished.
  if (kind == AdKind::Interstitial) return NetworkD::ShowResult::Finished;
  switch (outcome) {
    case VideoOutcome::Watched:
      return NetworkD::ShowResult::Finished;
    case VideoOutcome::Closed:
      return NetworkD::ShowResult::Skipped;
    case VideoOutcome::Failed:
      return NetworkD::ShowResult::Failed;
  }
  return NetworkD::ShowResult::Failed;
}

// The message NetworkB sends when a rewarded video ends.
std::string NetworkBEndMessage(VideoOutcome outcome) {
  switch (outcome) {
    case VideoOutcome::Watched:
      // The cast drops the decimals that std::to_string prints for a double: the message reads
      // REWARDAPPROVEDINFO|10|coins, not 10.000000.
      return "REWARDAPPROVEDINFO|" + std::to_string(static_cast<int>(SimulatedAds::kRewardAmount)) +
             "|" + SimulatedAds::kRewardType;
    case VideoOutcome::Closed:
      return "USERCLOSEDEARLY";
    case VideoOutcome::Failed:
      return "REWARDREJECTED";
  }
  return "";
}

}  // namespace

const char* NetworkName(AdNetwork network) {
  switch (network) {
    case AdNetwork::A:
      return "NetworkA";
    case AdNetwork::B:
      return "NetworkB";
    case AdNetwork::C:
      return "NetworkC";
    case AdNetwork::D:
      return "NetworkD";
  }
  return "";
}

const char* KindName(AdNetwork network, AdKind kind) {
  // These names double as NetworkD's placement ids: NetworkDKind compares with them and ReportEnd
  // sends them to listeners.
  if (network == AdNetwork::D) return kind == AdKind::Interstitial ? "video" : "rewardedVideo";
  return kind == AdKind::Interstitial ? "interstitial" : "rewarded";
}

std::optional<AdNetwork> ParseNetwork(const std::string& name) {
  for (AdNetwork network : {AdNetwork::A, AdNetwork::B, AdNetwork::C, AdNetwork::D}) {
    if (name == NetworkName(network)) return network;
  }
  return std::nullopt;
}

SimulatedAds& SimulatedAds::Get() {
  return Service<SimulatedAds>::Get();
}

void SimulatedAds::Reset() {
  // Assigning {} brings back the member defaults, so both kinds of each network are ready again
  // rather than false.
  networks_ = {};
  unitA_ = {};
  showings_.clear();
  bannerA_ = {};
  bannerBVisible_ = false;
  networkCUserId_.clear();
  networkCClientCallbacks_ = false;
  networkCPaused_ = false;
  cardsShown_ = false;
  // Only the entries go. A fresh Listeners would put next back to 1, and an old subscription with
  // id 1 could then erase a new listener.
  networkAListeners_.entries.clear();
  networkBListeners_.entries.clear();
  networkCListeners_.entries.clear();
  networkDListeners_.entries.clear();
  pauseListeners_.entries.clear();
}

void SimulatedAds::SetReady(AdNetwork network, AdKind kind, bool ready) {
  state(network).ready[Slot(kind)] = ready;
}

void SimulatedAds::SetOutcome(AdNetwork network, VideoOutcome outcome) {
  state(network).outcome = outcome;
}

void SimulatedAds::FailNextCall(AdNetwork network) {
  state(network).failNext = true;
}

void SimulatedAds::Enter(AdNetwork which) {
  Network& network = state(which);
  if (!network.failNext) return;
  network.failNext = false;
  throw AdNetworkError(std::string(NetworkName(which)) + ": the network failed the call");
}

void SimulatedAds::Start(AdNetwork which, const std::string& id) {
  if (id.empty()) {
    throw AdNetworkError(std::string(NetworkName(which)) + ": cannot start without an id");
  }
  Network& network = state(which);
  network.initialized = true;
  network.startedWith = id;
}

// ready starts out true, so by default a network is ready right after Start, without a request.
bool SimulatedAds::IsReady(AdNetwork which, AdKind kind) const {
  const Network& state = network(which);
  return state.initialized && state.ready[Slot(kind)];
}

void SimulatedAds::Request(AdNetwork which, AdKind kind) {
  Network& network = state(which);
  if (network.initialized) ++network.requests[Slot(kind)];
}

void SimulatedAds::Show(AdNetwork which, AdKind kind) {
  if (!IsReady(which, kind)) return;
  // Counted when queued, not when it reaches the front, so a showing that waits behind another
  // already counts in "ads expect shown".
  ++state(which).shows[Slot(kind)];
  Debug::Log(std::string(NetworkName(which)) + " " + KindName(which, kind) + " shown");
  AdShowing showing;
  showing.network = which;
  showing.kind = kind;
  showing.remaining = kind == AdKind::Rewarded ? kVideoSeconds : 0.0f;
  showings_.push_back(showing);
}

void SimulatedAds::SetNetworkAUnit(AdKind kind, const std::string& unitId) {
  unitA_[Slot(kind)] = unitId;
}

// Time runs for the front showing only. A 5-second video with frames of 2 seconds goes 3, 1, -1
// and ends in the third frame.
void SimulatedAds::Advance(float unscaledSeconds) {
  while (!showings_.empty()) {
    AdShowing& front = showings_.front();
    if (!front.result) {
      if (front.kind == AdKind::Interstitial && cardsShown_) break;
      front.remaining -= unscaledSeconds;
      if (front.remaining > 0.0f) break;
      // The rest of the frame is not carried over: a video next in line keeps its full 5 seconds.
      // An interstitial next in line still ends in this call when cards are off, since 0 - 0 is
      // not above 0.
      unscaledSeconds = 0.0f;
      // The outcome is read only now, so a SetOutcome made while the video plays still counts.
      EndVideo(front, network(front.network).outcome);
      continue;  // the listeners may have changed the queue
    }
    if (cardsShown_) break;  // an ended card stays until the player closes it
    showings_.pop_front();
  }
}

bool SimulatedAds::FinishVideo() {
  for (AdShowing& showing : showings_) {
    if (showing.kind != AdKind::Rewarded || showing.result) continue;
    EndVideo(showing, network(showing.network).outcome);
    // Without cards no player closes the ended entry, so it is removed here; with cards it waits
    // for CloseFront.
    if (!cardsShown_)
      std::erase_if(showings_, [](const AdShowing& s) { return s.result.has_value(); });
    // The loop must not go on after EndVideo: a listener that shows an advertisement grows the
    // deque, which invalidates its iterators.
    return true;
  }
  return false;
}

void SimulatedAds::CloseFront() {
  if (showings_.empty()) return;
  AdShowing& front = showings_.front();
  // A video that ran to its end was reported then, so closing its card only removes it and the
  // reward stands.
  if (!front.result) {
    EndVideo(front, front.kind == AdKind::Rewarded ? VideoOutcome::Closed : VideoOutcome::Watched);
  }
  // A listener may have closed this showing from inside EndVideo; the front is then a different
  // one and is popped only if it has ended too.
  if (!showings_.empty() && showings_.front().result) showings_.pop_front();
}

void SimulatedAds::EndVideo(AdShowing& showing, VideoOutcome outcome) {
  // Stored before the events go out, so a listener that calls FinishVideo or CloseFront does not
  // end the same showing twice.
  showing.result = outcome;
  showing.remaining = 0.0f;
  // The listeners may show or close advertisements, so they get a copy.
  const AdShowing ended = showing;
  if (ended.kind == AdKind::Rewarded) {
    Debug::Log(std::string(NetworkName(ended.network)) + " " + KindName(ended.network, ended.kind) +
               " " + OutcomeName(outcome));
  }
  ReportEnd(ended);
}

void SimulatedAds::ReportEnd(const AdShowing& showing) {
  const VideoOutcome outcome = *showing.result;
  switch (showing.network) {
    case AdNetwork::A:
      if (showing.kind == AdKind::Rewarded && outcome == VideoOutcome::Watched) {
        RaiseReward(AdNetwork::A);
      }
      break;
    case AdNetwork::B:
      if (showing.kind == AdKind::Rewarded) {
        // The outcome message comes first and HIDDENREWARDED follows whatever the outcome.
        // NetworkB interstitials send nothing when they end.
        RaiseNetworkBMessage(NetworkBEndMessage(outcome));
        RaiseNetworkBMessage("HIDDENREWARDED");
      }
      break;
    case AdNetwork::C:
      if (showing.kind == AdKind::Rewarded && outcome == VideoOutcome::Watched) {
        RaiseReward(AdNetwork::C);
      }
      break;
    case AdNetwork::D:
      RaiseNetworkDResult(KindName(AdNetwork::D, showing.kind), ResultOf(showing.kind, outcome));
      break;
  }
}

// Does not check that the network is started or has shown a video, so a script can raise a reward
// on its own. For NetworkB this sends the approval without HIDDENREWARDED.
void SimulatedAds::RaiseReward(AdNetwork network) {
  switch (network) {
    case AdNetwork::A:
      Raise(networkAListeners_, kRewardAmount, std::string(kRewardType));
      break;
    case AdNetwork::B:
      RaiseNetworkBMessage(NetworkBEndMessage(VideoOutcome::Watched));
      break;
    case AdNetwork::C:
      // Without client-side callbacks the reward only reaches the network's server.
      if (networkCClientCallbacks_) Raise(networkCListeners_);
      break;
    case AdNetwork::D:
      RaiseNetworkDResult(KindName(AdNetwork::D, AdKind::Rewarded), NetworkD::ShowResult::Finished);
      break;
  }
}

void SimulatedAds::RaiseNetworkBMessage(const std::string& message) {
  Raise(networkBListeners_, message);
}

void SimulatedAds::RaiseNetworkDResult(const std::string& placementId,
                                       NetworkD::ShowResult result) {
  Raise(networkDListeners_, placementId, result);
}

void SimulatedAds::NotifyApplicationPause(bool paused) {
  Raise(pauseListeners_, paused);
}

template <class Listener>
AdSubscription SimulatedAds::Add(Listeners<Listener>& list, Listener listener) {
  const std::uint64_t id = list.next++;
  list.entries.emplace(id, std::move(listener));
  // Erasing an id that Reset has already removed does nothing. The lambda refers to a list inside
  // this object, so it must not run once the object is gone.
  return AdSubscription([&list, id] { list.entries.erase(id); });
}

template <class Listener, class... Args>
void SimulatedAds::Raise(const Listeners<Listener>& list, Args&&... args) {
  // A listener may connect or disconnect listeners while it runs.
  std::vector<std::uint64_t> ids;
  // With the ids collected first, a listener connected during the loop waits for the next event,
  // and one disconnected meanwhile is skipped by the find below.
  for (const auto& entry : list.entries) ids.push_back(entry.first);
  for (std::uint64_t id : ids) {
    auto found = list.entries.find(id);
    if (found == list.entries.end()) continue;
    // The copy keeps the function alive when the listener disconnects itself while running.
    const Listener listener = found->second;
    try {
      // Passed as lvalues, not forwarded, so one listener cannot move a string out and leave the
      // next one an empty one.
      listener(args...);
    } catch (const std::exception& error) {
      Debug::LogError(std::string("Advertising event listener failed: ") + error.what());
    } catch (...) {
      Debug::LogError("Advertising event listener failed");
    }
  }
}

AdSubscription SimulatedAds::ListenNetworkA(NetworkA::RewardListener listener) {
  return Add(networkAListeners_, std::move(listener));
}
AdSubscription SimulatedAds::ListenNetworkB(NetworkB::EventListener listener) {
  return Add(networkBListeners_, std::move(listener));
}
AdSubscription SimulatedAds::ListenNetworkC(NetworkC::RewardListener listener) {
  return Add(networkCListeners_, std::move(listener));
}
AdSubscription SimulatedAds::ListenNetworkD(NetworkD::ResultListener listener) {
  return Add(networkDListeners_, std::move(listener));
}
AdSubscription SimulatedAds::ListenApplicationPause(std::function<void(bool)> listener) {
  return Add(pauseListeners_, std::move(listener));
}

}  // namespace curbside::detail
