// Scene data of the ads wrapper: mediation app keys per bundle, platform and environment; format switches.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "foundation/collections/SerializableDictionary.h"

namespace airport {

enum class AdEnvironment : std::int32_t { Test = 0, Production = 1 };

/// "Test" or "Production".
[[nodiscard]] std::string_view AdEnvironmentName(AdEnvironment environment);

/// One mediation app key. The key is configuration: it is never written to a log.
struct AdUnit {
  std::string GameId;

  void VisitFields(engine::FieldVisitor& v) { engine::Field(v, "GameId", GameId); }
  friend bool operator==(const AdUnit&, const AdUnit&) = default;
};

/// App keys of one platform by environment.
class Platforms final : public SerializableDictionary<AdEnvironment, AdUnit> {
 public:
  Platforms() = default;
};

struct PlatformSettings {
  Platforms IOS;
  Platforms Android;

  void VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "IOS", IOS);
    engine::Field(v, "Android", Android);
  }
};

/// App keys by the application's bundle identifier.
class AdUnitKeys final : public SerializableDictionary<std::string, PlatformSettings> {
 public:
  AdUnitKeys() = default;
};

/// Ad-network keys kept with the scene; nothing reads them.
struct NetworkConfig {
  std::string NetworkKey;
  std::string SecondNetworkAndroidKey;
  std::string SecondNetworkIOSKey;

  void VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "NetworkKey", NetworkKey);
    engine::Field(v, "SecondNetworkAndroidKey", SecondNetworkAndroidKey);
    engine::Field(v, "SecondNetworkIOSKey", SecondNetworkIOSKey);
  }
};

struct BannerAdSettings {
  bool _disableBannerInitialization = false;

  /// The banner unit is not initialised and no banner is ever loaded.
  [[nodiscard]] bool DisableBannerInitialization() const { return _disableBannerInitialization; }
  void VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "_disableBannerInitialization", _disableBannerInitialization);
  }
};

struct RewardedVideoAdSettings {
  bool _extendNextInterstitialDateByRewardedDuration = false;

  /// The ad controller moves the next interstitial date later by the time a rewarded video took.
  [[nodiscard]] bool ExtendNextInterstitialDateByRewardedDuration() const {
    return _extendNextInterstitialDateByRewardedDuration;
  }
  void VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "_extendNextInterstitialDateByRewardedDuration", _extendNextInterstitialDateByRewardedDuration);
  }
};

}  // namespace airport
