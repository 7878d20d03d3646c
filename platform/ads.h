// The four advertising networks as the game sees them: one adapter per
// network with the calls the ad placements and the reward receiver make,
// plus the build settings that hold the networks' ids and keys.
//
// Every call may throw AdNetworkError when the network fails; the game wraps
// its calls and carries on. A network that was never started reports nothing
// ready and shows nothing.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

namespace curbside {

class AdNetworkError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Keeps a listener connected for as long as it lives.
class AdSubscription {
 public:
  AdSubscription() = default;
  explicit AdSubscription(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
  AdSubscription(AdSubscription&& other) noexcept : disconnect_(std::move(other.disconnect_)) {
    other.disconnect_ = nullptr;
  }
  AdSubscription& operator=(AdSubscription&& other) noexcept {
    if (this != &other) {
      Disconnect();
      disconnect_ = std::move(other.disconnect_);
      other.disconnect_ = nullptr;
    }
    return *this;
  }
  AdSubscription(const AdSubscription&) = delete;
  AdSubscription& operator=(const AdSubscription&) = delete;
  ~AdSubscription() { Disconnect(); }

  void Disconnect() {
    if (disconnect_) std::exchange(disconnect_, nullptr)();
  }
  bool connected() const { return static_cast<bool>(disconnect_); }

 private:
  std::function<void()> disconnect_;
};

// Values of the build, read from the shipped advertising configuration (and
// the data directory's override): the networks' ids and keys. An unknown key
// reads empty.
class AdBuildSettings {
 public:
  static std::string Get(const std::string& key);
};

enum class BannerPosition { Top, TopLeft, TopRight, Bottom, BottomLeft, BottomRight, Center };

// Interstitials, rewarded videos and the banner.
class NetworkA {
 public:
  static bool IsInitialized();
  static void Initialize(const std::string& appId);

  static void RequestInterstitial(const std::string& unitId);
  static bool IsInterstitialLoaded();
  static void ShowInterstitial();

  static void RequestRewardedVideo(const std::string& unitId);
  static bool IsRewardedVideoLoaded();
  static void ShowRewardedVideo();

  // A standard-size banner at the bottom edge, created but not loaded.
  static void CreateBanner(const std::string& unitId);
  // Loads a banner ad and places it at the position (creates one if none).
  static void LoadBanner(const std::string& unitId, BannerPosition position);
  static void ShowBanner();
  static void HideBanner();
  static void DestroyBanner();

  // Raised when a rewarded video was watched to the end.
  using RewardListener = std::function<void(double amount, const std::string& type)>;
  static AdSubscription OnRewarded(RewardListener listener);
};

// Interstitials, rewarded ("incentivized") videos and a banner. Rewards
// arrive as event messages, fields separated by '|'.
class NetworkB {
 public:
  static constexpr int PositionCenter = -10000;
  static constexpr int PositionBottom = -50000;

  static bool IsInitialized();
  static void InitializeSdk(const std::string& sdkKey);

  static void PreloadInterstitial();
  static bool HasPreloadedInterstitial();
  static void ShowInterstitial();

  static void LoadRewardedInterstitial();
  static bool IsIncentInterstitialReady();
  static void ShowRewardedInterstitial();

  static void ShowAd(int horizontalPosition, int verticalPosition);

  using EventListener = std::function<void(const std::string& message)>;
  static AdSubscription OnEvent(EventListener listener);
};

// Interstitials and rewarded videos; needs the application's pause and resume.
class NetworkC {
 public:
  static bool IsInitialized();
  static void SetUserId(const std::string& userId);
  // Rewards reach the client only with client-side callbacks switched on.
  static void SetClientSideCallbacks(bool enabled);
  static void Init(const std::string& appKey);

  static void LoadInterstitial();
  static bool IsInterstitialReady();
  static void ShowInterstitial();

  static bool IsRewardedVideoAvailable();
  static void ShowRewardedVideo();

  static void OnApplicationPause(bool isPaused);

  using RewardListener = std::function<void()>;
  static AdSubscription OnRewardedVideoRewarded(RewardListener listener);
};

// Placements by name; a show reports its result for the placement it showed.
class NetworkD {
 public:
  enum class ShowResult { Finished, Skipped, Failed };

  static bool IsSupported();
  static bool IsInitialized();
  static void Initialize(const std::string& gameId);
  static bool IsReady(const std::string& placementId);
  static void Show(const std::string& placementId);

  using ResultListener = std::function<void(const std::string& placementId, ShowResult result)>;
  static AdSubscription OnShowResult(ResultListener listener);
};

// The application going to the background and back; NetworkC needs to know.
AdSubscription OnApplicationPause(std::function<void(bool isPaused)> listener);

}  // namespace curbside
