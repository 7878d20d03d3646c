// Placements, chains, banners and the free-cash request.
#include "game/ads/ads_loader.h"

#include <exception>
#include <string>

#include "game/ads/ad_ids.h"
#include "platform/toast.h"

namespace curbside {
namespace {

// Turns screen transitions into advertisements. A placement method hands RunPlacement its own
// counter and a table of four show methods; RunPlacement calls the entry at the counter and then
// advances it. The method called shows its network's advertisement or falls through to another
// network, so one transition can try several of them. Placements, banner calls and FreeCash run
// inside Guarded, which keeps their exceptions away from the caller. The AdsStatus switch, on
// unless the remote settings say otherwise, is read by placements and FreeCash but not by the
// banner calls.
bool AdsSwitchedOn() {
  return RemoteSettings::GetBool("AdsStatus", true);
}

void LogFailure(const char* operation, const std::exception& error) {
  Debug::Log(std::string("AdsLoader.") + operation + " failed: " + error.what());
}

// Runs a call into the networks; a failure is logged and the game goes on.
template <class Call>
void Guarded(const char* operation, Call call) {
  // The call runs at once on the caller's stack, which is why the lambdas passed in may capture
  // locals by reference. A throw skips the rest of that lambda only; the second handler takes
  // exceptions not derived from std::exception.
  try {
    call();
  } catch (const std::exception& error) {
    LogFailure(operation, error);
  } catch (...) {
    Debug::Log(std::string("AdsLoader.") + operation + " failed");
  }
}

}  // namespace

CURBSIDE_REGISTER_COMPONENT(
    AdsLoader, Field("mainMenuCounter", &AdsLoader::mainMenuCounter),
    Field("pauseCounter", &AdsLoader::pauseCounter),
    Field("pauseRestartCounter", &AdsLoader::pauseRestartCounter),
    Field("pauseHomeCounter", &AdsLoader::pauseHomeCounter),
    Field("GOhomeCounter", &AdsLoader::GOhomeCounter),
    Field("GONextCounter", &AdsLoader::GONextCounter),
    Field("GOrestartCounter", &AdsLoader::GOrestartCounter),
    Operation("MainMenu_Ads", &AdsLoader::MainMenu_Ads),
    Operation("PauseMenuAds", &AdsLoader::PauseMenuAds),
    Operation("Pause_RestartAds", &AdsLoader::Pause_RestartAds),
    Operation("Pause_HomeAds", &AdsLoader::Pause_HomeAds),
    Operation("GameOver_HomeAds", &AdsLoader::GameOver_HomeAds),
    Operation("GameOver_NextAds", &AdsLoader::GameOver_NextAds),
    Operation("GameOver_RestartAds", &AdsLoader::GameOver_RestartAds),
    Operation("ShowBanner_Top", &AdsLoader::ShowBanner_Top),
    Operation("ShowBanner_TopLeft", &AdsLoader::ShowBanner_TopLeft),
    Operation("ShowBanner_TopRight", &AdsLoader::ShowBanner_TopRight),
    Operation("ShowBanner_Bottom", &AdsLoader::ShowBanner_Bottom),
    Operation("ShowBanner_BottomLeft", &AdsLoader::ShowBanner_BottomLeft),
    Operation("ShowBanner_BottomRight", &AdsLoader::ShowBanner_BottomRight),
    Operation("ShowBanner_Center", &AdsLoader::ShowBanner_Center),
    Operation("ShowBanner", &AdsLoader::ShowBanner),
    Operation("HideBanner", &AdsLoader::HideBanner),
    Operation("DestroyBanners", &AdsLoader::DestroyBanners),
    Operation("ShowNetworkBBanner", &AdsLoader::ShowNetworkBBanner),
    Operation("ShowNetworkAInterstitial", &AdsLoader::ShowNetworkAInterstitial),
    Operation("ShowNetworkCInterstitial", &AdsLoader::ShowNetworkCInterstitial),
    Operation("ShowNetworkBInterstitial", &AdsLoader::ShowNetworkBInterstitial),
    Operation("ShowNetworkDVideo", &AdsLoader::ShowNetworkDVideo),
    Operation("ShowNetworkARewarded", &AdsLoader::ShowNetworkARewarded),
    Operation("ShowNetworkDRewardedVideo", &AdsLoader::ShowNetworkDRewardedVideo),
    Operation("ShowNetworkBRewarded", &AdsLoader::ShowNetworkBRewarded),
    Operation("ShowNetworkCRewarded", &AdsLoader::ShowNetworkCRewarded),
    Operation("FreeCash", &AdsLoader::FreeCash))

void AdsLoader::Awake() {
  if (instance && instance != this) {
    Destroy(gameObject);
  } else {
    instance = this;
  }
  DontDestroyOnLoad(gameObject);
}

// Counters live in memory only, so every application run starts at step 0.
void AdsLoader::Start() {
  // The counters are also reflected fields, so these assignments override any values that scene
  // data gave them.
  mainMenuCounter = 0;
  pauseCounter = 0;
  pauseRestartCounter = 0;
  pauseHomeCounter = 0;
  GOhomeCounter = 0;
  GONextCounter = 0;
  GOrestartCounter = 0;
  Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
}

// A step whose network call throws leaves the counter where it was, so the
// same step is tried again at the next transition.
void AdsLoader::RunPlacement(const char* placement, int& counter, const Rotation& rotation) {
  Guarded(placement, [this, &counter, &rotation] {
    if (!AdsSwitchedOn()) return;
    // The counter is a public, reflected int and indexes a four-entry array without a bounds
    // check, so a value outside 0 to 3 ends the call here with nothing shown and the counter
    // unchanged.
    if (counter < 0 || counter > 3) return;
    (this->*rotation[static_cast<std::size_t>(counter)])();
    // Counters run 0, 1, 2, 3, 0. The step advances whenever the show method returns, even if no
    // network had anything ready, because the show methods report no result.
    counter = counter == 3 ? 0 : counter + 1;
  });
}

// With mainMenuCounter at 2 the third entry, ShowNetworkCInterstitial, runs and the counter
// becomes 3; the next visit runs ShowNetworkDVideo and wraps to 0. The entry only picks where the
// chain is entered, so another network may end up showing.
void AdsLoader::MainMenu_Ads() {
  RunPlacement("MainMenu_Ads", mainMenuCounter,
               {&AdsLoader::ShowNetworkAInterstitial, &AdsLoader::ShowNetworkBInterstitial,
                &AdsLoader::ShowNetworkCInterstitial, &AdsLoader::ShowNetworkDVideo});
}

void AdsLoader::PauseMenuAds() {
  RunPlacement("PauseMenuAds", pauseCounter,
               {&AdsLoader::ShowNetworkAInterstitial, &AdsLoader::ShowNetworkCInterstitial,
                &AdsLoader::ShowNetworkBInterstitial, &AdsLoader::ShowNetworkDVideo});
}

void AdsLoader::Pause_RestartAds() {
  RunPlacement("Pause_RestartAds", pauseRestartCounter,
               {&AdsLoader::ShowNetworkBInterstitial, &AdsLoader::ShowNetworkCInterstitial,
                &AdsLoader::ShowNetworkAInterstitial, &AdsLoader::ShowNetworkDVideo});
}

void AdsLoader::Pause_HomeAds() {
  RunPlacement("Pause_HomeAds", pauseHomeCounter,
               {&AdsLoader::ShowNetworkAInterstitial, &AdsLoader::ShowNetworkBInterstitial,
                &AdsLoader::ShowNetworkCInterstitial, &AdsLoader::ShowNetworkDVideo});
}

void AdsLoader::GameOver_HomeAds() {
  RunPlacement("GameOver_HomeAds", GOhomeCounter,
               {&AdsLoader::ShowNetworkCInterstitial, &AdsLoader::ShowNetworkBInterstitial,
                &AdsLoader::ShowNetworkAInterstitial, &AdsLoader::ShowNetworkDVideo});
}

// Unlike the menu and pause rotations, this one reaches ShowNetworkDVideo at step 2 and ends with
// ShowNetworkBInterstitial.
void AdsLoader::GameOver_NextAds() {
  RunPlacement("GameOver_NextAds", GONextCounter,
               {&AdsLoader::ShowNetworkAInterstitial, &AdsLoader::ShowNetworkCInterstitial,
                &AdsLoader::ShowNetworkDVideo, &AdsLoader::ShowNetworkBInterstitial});
}

void AdsLoader::GameOver_RestartAds() {
  RunPlacement("GameOver_RestartAds", GOrestartCounter,
               {&AdsLoader::ShowNetworkBInterstitial, &AdsLoader::ShowNetworkAInterstitial,
                &AdsLoader::ShowNetworkDVideo, &AdsLoader::ShowNetworkCInterstitial});
}

// The position is an argument of the load, so moving the banner means destroying the current one
// and loading again. The operation name serves only as the label in a failure log.
void AdsLoader::PlaceBanner(const char* operation, BannerPosition position) {
  if (!Application::isMobilePlatform()) return;
  Guarded(operation, [position] {
    NetworkA::DestroyBanner();
    NetworkA::LoadBanner(AdIds::_instance->NetworkABannerId, position);
  });
}

void AdsLoader::ShowBanner_Top() {
  PlaceBanner("ShowBanner_Top", BannerPosition::Top);
}
void AdsLoader::ShowBanner_TopLeft() {
  PlaceBanner("ShowBanner_TopLeft", BannerPosition::TopLeft);
}
void AdsLoader::ShowBanner_TopRight() {
  PlaceBanner("ShowBanner_TopRight", BannerPosition::TopRight);
}
void AdsLoader::ShowBanner_Bottom() {
  PlaceBanner("ShowBanner_Bottom", BannerPosition::Bottom);
}
void AdsLoader::ShowBanner_BottomLeft() {
  PlaceBanner("ShowBanner_BottomLeft", BannerPosition::BottomLeft);
}
void AdsLoader::ShowBanner_BottomRight() {
  PlaceBanner("ShowBanner_BottomRight", BannerPosition::BottomRight);
}
void AdsLoader::ShowBanner_Center() {
  PlaceBanner("ShowBanner_Center", BannerPosition::Center);
}

void AdsLoader::ShowBanner() {
  if (!Application::isMobilePlatform()) return;
  Guarded("ShowBanner", [] { NetworkA::ShowBanner(); });
}

void AdsLoader::HideBanner() {
  if (!Application::isMobilePlatform()) return;
  Guarded("HideBanner", [] { NetworkA::HideBanner(); });
}

void AdsLoader::DestroyBanners() {
  Guarded("DestroyBanners", [] { NetworkA::DestroyBanner(); });
}

void AdsLoader::ShowNetworkBBanner() {
  if (!Application::isMobilePlatform()) return;
  Guarded("ShowNetworkBBanner",
          [] { NetworkB::ShowAd(NetworkB::PositionCenter, NetworkB::PositionBottom); });
}

void AdsLoader::RequestNetworkAInterstitial() {
  NetworkA::RequestInterstitial(AdIds::_instance->NetworkAInterstitialId);
}

void AdsLoader::RequestNetworkARewarded() {
  NetworkA::RequestRewardedVideo(AdIds::_instance->NetworkARewardedId);
}

// Showing is followed by a request for the next interstitial, so a later call can find one loaded.
// If none is loaded, the request still goes out and the chain continues with NetworkC. The show
// methods catch nothing themselves; on the placement path Guarded in RunPlacement does.
void AdsLoader::ShowNetworkAInterstitial() {
  if (!Application::isMobilePlatform()) return;
  if (NetworkA::IsInterstitialLoaded()) {
    NetworkA::ShowInterstitial();
    RequestNetworkAInterstitial();
    return;
  }
  RequestNetworkAInterstitial();
  ShowNetworkCInterstitial();
  // This line is reached after the whole fall-through, so it is logged even when another network
  // has just shown an interstitial.
  Debug::Log("Interstitial is not ready yet");
}

// When nothing is ready, a load is started for a later call and this transition moves on to
// NetworkB instead of waiting.
void AdsLoader::ShowNetworkCInterstitial() {
  if (!Application::isMobilePlatform()) return;
  if (NetworkC::IsInterstitialReady()) {
    NetworkC::ShowInterstitial();
    return;
  }
  NetworkC::LoadInterstitial();
  ShowNetworkBInterstitial();
}

// A miss preloads NetworkB, renews NetworkA's request and goes on to NetworkD. NetworkC is not
// tried from here, so a rotation step that enters at this method has only NetworkD left behind it.
void AdsLoader::ShowNetworkBInterstitial() {
  if (!Application::isMobilePlatform()) return;
  if (NetworkB::HasPreloadedInterstitial()) {
    NetworkB::ShowInterstitial();
    return;
  }
  NetworkB::PreloadInterstitial();
  RequestNetworkAInterstitial();
  ShowNetworkDVideo();
}

// The interstitial chain ends here: if the video is not ready, the call returns silently and the
// player simply sees no advertisement.
void AdsLoader::ShowNetworkDVideo() {
  if (!Application::isMobilePlatform()) return;
  if (NetworkD::IsReady("video")) NetworkD::Show("video");
}

// Follows the pattern of ShowNetworkAInterstitial, but falls through to the rewarded chain, whose
// last member tells the player when nothing could be shown.
void AdsLoader::ShowNetworkARewarded() {
  if (!Application::isMobilePlatform()) return;
  if (NetworkA::IsRewardedVideoLoaded()) {
    NetworkA::ShowRewardedVideo();
    RequestNetworkARewarded();
    return;
  }
  RequestNetworkARewarded();
  ShowNetworkDRewardedVideo();
  Debug::Log("Reward based video ad is not ready yet");
}

void AdsLoader::ShowNetworkDRewardedVideo() {
  if (!Application::isMobilePlatform()) return;
  if (NetworkD::IsReady("rewardedVideo")) {
    NetworkD::Show("rewardedVideo");
    return;
  }
  // No load is requested for NetworkD on a miss; the chain just passes to NetworkB.
  ShowNetworkBRewarded();
}

void AdsLoader::ShowNetworkBRewarded() {
  if (!Application::isMobilePlatform()) return;
  if (NetworkB::IsIncentInterstitialReady()) {
    NetworkB::ShowRewardedInterstitial();
    return;
  }
  NetworkB::LoadRewardedInterstitial();
  ShowNetworkCRewarded();
}

void AdsLoader::ShowNetworkCRewarded() {
  if (!Application::isMobilePlatform()) return;
  if (NetworkC::IsRewardedVideoAvailable()) {
    NetworkC::ShowRewardedVideo();
    return;
  }
  // Reached only when NetworkC has no video either. A toast is shown here, unlike at the end of
  // the interstitial chain, because a rewarded video is something the player asked for.
  Toast::Show("Sorry! No Video Available");
}

// Off the phone no network can show a video: the player is told so, and no
// reward is marked that nothing could ever pay.
void AdsLoader::FreeCash() {
  Guarded("FreeCash", [this] {
    if (!AdsSwitchedOn()) return;
    if (!Application::isMobilePlatform()) {
      Toast::Show("Sorry! No Video Available");
      return;
    }
    // The mark is written before the chain starts, so it is already stored when a reward event
    // arrives.
    PreferenceStore::SetInt("FreeCash", 1);
    ShowNetworkARewarded();
  });
}

// The member pointer lets callers name a placement without touching the instance; the null test
// has to come before the call through it.
void ShowPlacement(void (AdsLoader::*placement)()) {
  AdsLoader* loader = AdsLoader::instance.get();
  if (!loader) {
    Debug::Log("No AdsLoader is running; the advertisement is skipped");
    return;
  }
  (loader->*placement)();
}

}  // namespace curbside
