// The ad placement manager: one named placement per screen transition, each
// with its own counter walking a fixed four-step rotation over the four
// networks; the interstitial and rewarded fall-through chains; NetworkA's
// banner; and the free-cash request. One manager per application run: its
// object survives scene loads and a second copy destroys itself.
#pragma once

#include <array>

#include "platform/ads.h"
#include "platform/engine.h"

namespace curbside {

class AdsLoader : public Component {
  CURBSIDE_COMPONENT(AdsLoader)

 public:
  static inline Ref<AdsLoader> instance;

  int mainMenuCounter = 0;
  int pauseCounter = 0;
  int pauseRestartCounter = 0;
  int pauseHomeCounter = 0;
  int GOhomeCounter = 0;
  int GONextCounter = 0;
  int GOrestartCounter = 0;

  void Awake() override;
  void Start() override;

  // Placements.
  void MainMenu_Ads();
  void PauseMenuAds();
  void Pause_RestartAds();
  void Pause_HomeAds();
  void GameOver_HomeAds();
  void GameOver_NextAds();
  void GameOver_RestartAds();

  // NetworkA's banner (NetworkB's for ShowNetworkBBanner).
  void ShowBanner_Top();
  void ShowBanner_TopLeft();
  void ShowBanner_TopRight();
  void ShowBanner_Bottom();
  void ShowBanner_BottomLeft();
  void ShowBanner_BottomRight();
  void ShowBanner_Center();
  void ShowBanner();
  void HideBanner();
  void DestroyBanners();
  void ShowNetworkBBanner();

  // The chains. Interstitials: A, C, B, D. Rewarded videos: A, D, B, C.
  void ShowNetworkAInterstitial();
  void ShowNetworkCInterstitial();
  void ShowNetworkBInterstitial();
  void ShowNetworkDVideo();
  void ShowNetworkARewarded();
  void ShowNetworkDRewardedVideo();
  void ShowNetworkBRewarded();
  void ShowNetworkCRewarded();

  // Marks a pending free-cash reward and starts a rewarded video.
  void FreeCash();

 private:
  using NetworkShow = void (AdsLoader::*)();
  using Rotation = std::array<NetworkShow, 4>;
  void RunPlacement(const char* placement, int& counter, const Rotation& rotation);
  void PlaceBanner(const char* operation, BannerPosition position);
  void RequestNetworkAInterstitial();
  void RequestNetworkARewarded();
};

// Runs a placement (or FreeCash) on the registered manager; without one, the
// miss is logged and the caller's screen transition goes ahead.
void ShowPlacement(void (AdsLoader::*placement)());

}  // namespace curbside
