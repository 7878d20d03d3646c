// The adapters of platform/ads.h, served by the simulated networks. Each
// call enters its network first, so a failure set up by a test or a script
// is thrown by whichever call comes next.
#include <string>

#include "engine/ads/simulated_networks.h"
#include "platform/ads.h"
#include "platform/engine/application.h"

namespace curbside {

using detail::AdKind;
using detail::AdNetwork;
using detail::SimulatedAds;

namespace {

// Translates each network's own calls into start, request, readiness and show operations on the
// shared SimulatedAds, which holds the state. Every call but the listener registrations goes
// through Enter, so even a query such as IsInitialized can throw and uses up a pending failure.
// Until a network is started, its requests are not counted and its shows put nothing on screen.
// Rewards and results come back through the listener subscriptions.
SimulatedAds& Enter(AdNetwork network) {
  SimulatedAds& ads = SimulatedAds::Get();
  ads.Enter(network);
  return ads;
}

// Reads the state without Enter, since its callers have entered already. The banner calls need it
// because they write banner state directly, past the started check inside IsReady.
bool Started(AdNetwork network) {
  return SimulatedAds::Get().network(network).initialized;
}

const char* PositionName(BannerPosition position) {
  switch (position) {
    case BannerPosition::Top:
      return "Top";
    case BannerPosition::TopLeft:
      return "TopLeft";
    case BannerPosition::TopRight:
      return "TopRight";
    case BannerPosition::Bottom:
      return "Bottom";
    case BannerPosition::BottomLeft:
      return "BottomLeft";
    case BannerPosition::BottomRight:
      return "BottomRight";
    case BannerPosition::Center:
      return "Center";
  }
  return "";
}

void LogBannerShown(const detail::BannerState& banner) {
  Debug::Log(std::string("NetworkA banner shown at ") + PositionName(banner.position));
}

}  // namespace

bool NetworkA::IsInitialized() {
  return Enter(AdNetwork::A).network(AdNetwork::A).initialized;
}
// An empty appId throws AdNetworkError in Start and leaves the network as it was.
void NetworkA::Initialize(const std::string& appId) {
  Enter(AdNetwork::A).Start(AdNetwork::A, appId);
}

// The unit id is recorded even before Initialize, but the request is then not counted. Requesting
// does not change readiness, so IsInterstitialLoaded gives the same answer before and after.
void NetworkA::RequestInterstitial(const std::string& unitId) {
  SimulatedAds& ads = Enter(AdNetwork::A);
  ads.SetNetworkAUnit(AdKind::Interstitial, unitId);
  ads.Request(AdNetwork::A, AdKind::Interstitial);
}
bool NetworkA::IsInterstitialLoaded() {
  return Enter(AdNetwork::A).IsReady(AdNetwork::A, AdKind::Interstitial);
}
void NetworkA::ShowInterstitial() {
  Enter(AdNetwork::A).Show(AdNetwork::A, AdKind::Interstitial);
}

void NetworkA::RequestRewardedVideo(const std::string& unitId) {
  SimulatedAds& ads = Enter(AdNetwork::A);
  ads.SetNetworkAUnit(AdKind::Rewarded, unitId);
  ads.Request(AdNetwork::A, AdKind::Rewarded);
}
bool NetworkA::IsRewardedVideoLoaded() {
  return Enter(AdNetwork::A).IsReady(AdNetwork::A, AdKind::Rewarded);
}
void NetworkA::ShowRewardedVideo() {
  Enter(AdNetwork::A).Show(AdNetwork::A, AdKind::Rewarded);
}

void NetworkA::CreateBanner(const std::string& unitId) {
  SimulatedAds& ads = Enter(AdNetwork::A);
  if (!Started(AdNetwork::A)) return;
  // The banner exists but is neither loaded nor visible, so ShowBanner ignores it until LoadBanner
  // has run. A banner already on screen is replaced and so disappears.
  ads.bannerA() = {true, false, false, BannerPosition::Bottom, unitId};
}

void NetworkA::LoadBanner(const std::string& unitId, BannerPosition position) {
  SimulatedAds& ads = Enter(AdNetwork::A);
  if (!Started(AdNetwork::A)) return;
  // Loads and shows in one step, in place of an earlier banner, as there is a single slot.
  ads.bannerA() = {true, true, true, position, unitId};
  LogBannerShown(ads.bannerA());
}

// No started check is needed: loaded becomes true only in LoadBanner, after its own check. Calling
// this for a banner already visible writes the log line again.
void NetworkA::ShowBanner() {
  detail::BannerState& banner = Enter(AdNetwork::A).bannerA();
  if (!banner.exists || !banner.loaded) return;
  banner.visible = true;
  LogBannerShown(banner);
}

void NetworkA::HideBanner() {
  detail::BannerState& banner = Enter(AdNetwork::A).bannerA();
  if (!banner.visible) return;
  // exists and loaded stay true, so ShowBanner can bring the same banner back without a new load.
  banner.visible = false;
  Debug::Log("NetworkA banner hidden");
}

void NetworkA::DestroyBanner() {
  detail::BannerState& banner = Enter(AdNetwork::A).bannerA();
  if (!banner.exists) return;
  // Clears loaded and the unit id as well, so ShowBanner has no effect until the next LoadBanner.
  banner = {};
  Debug::Log("NetworkA banner destroyed");
}

// Registration skips Enter: it works before Initialize and leaves a failure from FailNextCall for
// the next network call.
AdSubscription NetworkA::OnRewarded(RewardListener listener) {
  return SimulatedAds::Get().ListenNetworkA(std::move(listener));
}

bool NetworkB::IsInitialized() {
  return Enter(AdNetwork::B).network(AdNetwork::B).initialized;
}
void NetworkB::InitializeSdk(const std::string& sdkKey) {
  Enter(AdNetwork::B).Start(AdNetwork::B, sdkKey);
}

void NetworkB::PreloadInterstitial() {
  Enter(AdNetwork::B).Request(AdNetwork::B, AdKind::Interstitial);
}
bool NetworkB::HasPreloadedInterstitial() {
  return Enter(AdNetwork::B).IsReady(AdNetwork::B, AdKind::Interstitial);
}
void NetworkB::ShowInterstitial() {
  Enter(AdNetwork::B).Show(AdNetwork::B, AdKind::Interstitial);
}

void NetworkB::LoadRewardedInterstitial() {
  Enter(AdNetwork::B).Request(AdNetwork::B, AdKind::Rewarded);
}
bool NetworkB::IsIncentInterstitialReady() {
  return Enter(AdNetwork::B).IsReady(AdNetwork::B, AdKind::Rewarded);
}
void NetworkB::ShowRewardedInterstitial() {
  Enter(AdNetwork::B).Show(AdNetwork::B, AdKind::Rewarded);
}

void NetworkB::ShowAd(int horizontalPosition, int verticalPosition) {
  SimulatedAds& ads = Enter(AdNetwork::B);
  // The started check precedes the position check, so an unsupported position before InitializeSdk
  // returns quietly instead of throwing.
  if (!Started(AdNetwork::B)) return;
  if (horizontalPosition != PositionCenter || verticalPosition != PositionBottom) {
    throw AdNetworkError("NetworkB: unsupported banner position " +
                         std::to_string(horizontalPosition) + ", " +
                         std::to_string(verticalPosition));
  }
  ads.SetNetworkBBannerVisible(true);
  Debug::Log("NetworkB banner shown at Bottom");
}

AdSubscription NetworkB::OnEvent(EventListener listener) {
  return SimulatedAds::Get().ListenNetworkB(std::move(listener));
}

bool NetworkC::IsInitialized() {
  return Enter(AdNetwork::C).network(AdNetwork::C).initialized;
}
void NetworkC::SetUserId(const std::string& userId) {
  Enter(AdNetwork::C).SetNetworkCUserId(userId);
}
// Decides whether a watched video's reward reaches the OnRewardedVideoRewarded listeners. The flag
// is off after Reset and read at the moment of the reward, so it may be set before or after Init.
void NetworkC::SetClientSideCallbacks(bool enabled) {
  Enter(AdNetwork::C).SetNetworkCClientCallbacks(enabled);
}
void NetworkC::Init(const std::string& appKey) {
  Enter(AdNetwork::C).Start(AdNetwork::C, appKey);
}

void NetworkC::LoadInterstitial() {
  Enter(AdNetwork::C).Request(AdNetwork::C, AdKind::Interstitial);
}
bool NetworkC::IsInterstitialReady() {
  return Enter(AdNetwork::C).IsReady(AdNetwork::C, AdKind::Interstitial);
}
void NetworkC::ShowInterstitial() {
  Enter(AdNetwork::C).Show(AdNetwork::C, AdKind::Interstitial);
}

// No load call has to come first: Init and the readiness set in SimulatedAds decide alone.
bool NetworkC::IsRewardedVideoAvailable() {
  return Enter(AdNetwork::C).IsReady(AdNetwork::C, AdKind::Rewarded);
}
void NetworkC::ShowRewardedVideo() {
  Enter(AdNetwork::C).Show(AdNetwork::C, AdKind::Rewarded);
}

// Only records the flag. SimulatedAds::NotifyApplicationPause does not set it; a listener of the
// free OnApplicationPause has to pass the change on.
void NetworkC::OnApplicationPause(bool isPaused) {
  Enter(AdNetwork::C).SetNetworkCPaused(isPaused);
}

AdSubscription NetworkC::OnRewardedVideoRewarded(RewardListener listener) {
  return SimulatedAds::Get().ListenNetworkC(std::move(listener));
}

// Like the real network, NetworkD runs only on phones.
bool NetworkD::IsSupported() {
  // Called for its throw alone; the returned reference is not needed.
  Enter(AdNetwork::D);
  return Application::isMobilePlatform();
}
bool NetworkD::IsInitialized() {
  return Enter(AdNetwork::D).network(AdNetwork::D).initialized;
}
void NetworkD::Initialize(const std::string& gameId) {
  SimulatedAds& ads = Enter(AdNetwork::D);
  // Thrown before Start, so off phones NetworkD stays uninitialized: IsReady is false and Show
  // reports Failed for a known placement.
  if (!Application::isMobilePlatform()) throw AdNetworkError("NetworkD: platform not supported");
  ads.Start(AdNetwork::D, gameId);
}

namespace {
// Placement ids must match exactly: "video" gives Interstitial and "rewardedVideo" gives Rewarded,
// while "interstitial", which the script verb accepts, gives nullopt.
std::optional<AdKind> NetworkDKind(const std::string& placementId) {
  if (placementId == detail::KindName(AdNetwork::D, AdKind::Interstitial)) {
    return AdKind::Interstitial;
  }
  if (placementId == detail::KindName(AdNetwork::D, AdKind::Rewarded)) return AdKind::Rewarded;
  return std::nullopt;
}
}  // namespace

bool NetworkD::IsReady(const std::string& placementId) {
  SimulatedAds& ads = Enter(AdNetwork::D);
  const auto kind = NetworkDKind(placementId);
  // An unknown placement is just not ready here, whereas Show throws for it.
  return kind && ads.IsReady(AdNetwork::D, *kind);
}

void NetworkD::Show(const std::string& placementId) {
  SimulatedAds& ads = Enter(AdNetwork::D);
  const auto kind = NetworkDKind(placementId);
  if (!kind) throw AdNetworkError("NetworkD: unknown placement \"" + placementId + "\"");
  // SimulatedAds::Show would return silently when not ready, so the failure is reported here, and
  // listeners hear it before this call returns.
  if (!ads.IsReady(AdNetwork::D, *kind)) {
    ads.RaiseNetworkDResult(placementId, ShowResult::Failed);
    return;
  }
  ads.Show(AdNetwork::D, *kind);
}

AdSubscription NetworkD::OnShowResult(ResultListener listener) {
  return SimulatedAds::Get().ListenNetworkD(std::move(listener));
}

AdSubscription OnApplicationPause(std::function<void(bool isPaused)> listener) {
  return SimulatedAds::Get().ListenApplicationPause(std::move(listener));
}

}  // namespace curbside
