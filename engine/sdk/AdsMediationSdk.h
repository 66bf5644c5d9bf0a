// The ads mediation SDK as the game calls it: units, banner, interstitial, rewarded video, callbacks.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Event.h"

namespace engine {

/// The units the SDK is initialised for, one call each.
enum class AdUnitType { Banner, RewardedVideo, Interstitial };

[[nodiscard]] const char* AdUnitTypeName(AdUnitType unit);

enum class BannerPosition { Top, Bottom };

/// The SDK's standard banner size.
struct BannerSize {
  std::string name = "BANNER";
  int width = 320;
  int height = 50;
};

struct AdError {
  int code = 0;
  std::string description;
};

/// Error codes the SDK uses for "no fill".
inline constexpr int kAdNoFillCode = 509;
inline constexpr int kAdNoFillCodeAlt = 606;

/// One ad impression as the SDK reports it.
struct AdImpressionData {
  std::string adUnit;  ///< "banner", "interstitial", "rewarded_video", ...
  std::string country;
  std::string placement;
  std::string adNetwork;
  std::string instanceName;
  std::optional<double> revenue;
  std::string encryptedCPM;
  /// The SDK's text form of the record (for logs).
  [[nodiscard]] std::string ToString() const;
};

/// Callbacks are raised on the main thread in the input phase, never inside the call that caused
/// them. Subscribe with an owner so a destroyed subscriber is not called.
class AdsMediationSdk {
 public:
  virtual ~AdsMediationSdk() = default;

  /// Synchronous; there is no init callback.
  virtual void Init(const std::string& appKey, AdUnitType unit) = 0;
  virtual void SetAdaptersDebug(bool enabled) = 0;
  virtual void SetUserId(const std::string& userId) = 0;
  virtual void SetConsent(bool consent) = 0;
  virtual void SetMetaData(const std::string& key, const std::string& value) = 0;
  virtual void OnApplicationPause(bool paused) = 0;
  virtual void ValidateIntegration() = 0;

  /// A loaded banner shows itself unless hidden.
  virtual void LoadBanner(const BannerSize& size, BannerPosition position) = 0;
  virtual void DisplayBanner() = 0;
  virtual void HideBanner() = 0;

  virtual void LoadInterstitial() = 0;
  [[nodiscard]] virtual bool IsInterstitialReady() = 0;
  virtual void ShowInterstitial() = 0;

  /// Rewarded videos load by themselves; availability is announced by RewardedVideoAvailabilityChanged.
  [[nodiscard]] virtual bool IsRewardedVideoAvailable() = 0;
  virtual void ShowRewardedVideo() = 0;

  Event<> BannerLoaded;
  Event<const AdError&> BannerLoadFailed;
  Event<> InterstitialReady;
  Event<const AdError&> InterstitialLoadFailed;
  Event<> InterstitialShowSucceeded;
  Event<const AdError&> InterstitialShowFailed;
  Event<> InterstitialClosed;
  Event<> RewardedVideoOpened;
  Event<bool> RewardedVideoAvailabilityChanged;
  Event<> RewardedVideoClosed;
  Event<const AdError&> RewardedVideoShowFailed;
  Event<const std::string&> RewardedVideoClicked;   ///< placement
  Event<const std::string&> RewardedVideoRewarded;  ///< placement
  Event<const AdImpressionData&> ImpressionDataReady;
};

}  // namespace engine
