// The install's identity towards the game-management server, kept in the plain preference store.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/WallClock.h"
#include "foundation/log/QorLog.h"

namespace airport {

/// Made once per run by the game-management controller when it starts and handed to the client.
/// Preference-backed properties read and write the store at each access; nothing is cached.
/// Dates are stored as long date texts ("18 December 2026"): the time of day is not kept. Main
/// thread only.
class QorGmConfig {
 public:
  // Preference keys.
  static constexpr std::string_view DeviceIdKey = "gmDeviceId";
  static constexpr std::string_view IsFirstSessionKey = "gmIsFirstTime";
  static constexpr std::string_view InitialLaunchTimeKey = "gmInitialLaunchTime";
  static constexpr std::string_view LastActiveAtKey = "gmLastActiveAt";
  static constexpr std::string_view AdvertisingIdKey = "gmAdvertisingId";
  static constexpr std::string_view AdvertisingIdUpdatedKey = "gmAdvertisingIdUpdated";
  static constexpr std::string_view ConversionDataKey = "gmConversionData";
  static constexpr std::string_view RefSourceKey = "gmRefSource";
  static constexpr std::string_view RefCampaignKey = "gmRefCampaign";
  static constexpr std::string_view RefAdGroupKey = "gmRefAdGroup";
  static constexpr std::string_view RefCreativeKey = "gmRefCreative";
  static constexpr std::string_view IsAttributionUpdatedKey = "gmIsAttributionUpdated";
  static constexpr std::string_view PushTokenKey = "gmPushToken";
  static constexpr std::string_view IsPushTokenSentKey = "gmIsPushTokenSent";
  /// The platform's answer when the user opted out of ad tracking.
  static constexpr std::string_view OptedOutAdvertisingId = "00000000-0000-0000-0000-000000000000";

  /// Raised when a usable advertising id has been stored.
  static inline engine::StaticEvent<> AdvertisingIdReceived;

  /// Runs the creation steps: device id (kept for the life of the install), device texts, the
  /// first-run marker and first-launch date, then the advertising-id lookup.
  QorGmConfig(std::int32_t gameId, std::string secretKey);
  QorGmConfig(const QorGmConfig&) = delete;
  QorGmConfig& operator=(const QorGmConfig&) = delete;

  [[nodiscard]] std::int32_t GameId() const { return gameId_; }
  /// Sent with every request; never logged.
  [[nodiscard]] const std::string& SecretKey() const { return secretKey_; }
  /// True once the advertising-id lookup answered with any id (the opted-out one included).
  [[nodiscard]] bool IsAdvertisingIdReceived() const { return isAdvertisingIdReceived_; }
  [[nodiscard]] const std::string& DeviceId() const { return deviceId_; }
  [[nodiscard]] const std::string& DeviceModel() const { return deviceModel_; }
  [[nodiscard]] const std::string& DeviceOs() const { return deviceOs_; }
  [[nodiscard]] const std::string& Language() const { return language_; }
  /// True for the whole run when it is the install's first.
  [[nodiscard]] bool IsFirstSession() const { return isFirstSession_; }
  /// 0 until a handshake reply sets them; the developer options may overwrite them.
  std::int32_t AbTestId = 0;
  std::int32_t AbTestGroup = 0;

  /// 1 iOS, 2 Android, otherwise the client's SimulatePlatform.
  [[nodiscard]] std::int32_t PlatformId() const;
  [[nodiscard]] std::uint8_t Environment() const { return 3; }
  /// The application's version text read as a number ("1.4" gives 1.4, "1.10" gives 1.1).
  [[nodiscard]] float ClientVersion() const;
  /// The current culture's name; empty for the invariant culture.
  [[nodiscard]] std::string Locale() const;
  /// Whole days since the first launch, truncated toward zero.
  [[nodiscard]] std::int32_t UserAge() const;

  // Preference-backed properties. Dates are UTC ticks; a missing or unreadable date reads as now.
  [[nodiscard]] std::string SavedDeviceId() const;
  void SetSavedDeviceId(std::string_view id);
  [[nodiscard]] engine::Ticks InitialLaunchTime() const;
  void SetInitialLaunchTime(engine::Ticks utc);
  [[nodiscard]] engine::Ticks LastActiveAt() const;
  void SetLastActiveAt(engine::Ticks utc);
  /// Empty when none is stored.
  [[nodiscard]] std::string AdvertisingId() const;
  void SetAdvertisingId(std::string_view id);
  [[nodiscard]] bool IsAdvertisingIdUpdated() const;
  void SetIsAdvertisingIdUpdated(bool value);
  [[nodiscard]] std::string ConversionData() const;
  void SetConversionData(std::string_view json);
  [[nodiscard]] std::string RefSource() const;
  void SetRefSource(std::string_view value);
  [[nodiscard]] std::string RefCampaign() const;
  void SetRefCampaign(std::string_view value);
  [[nodiscard]] std::string RefAdGroup() const;
  void SetRefAdGroup(std::string_view value);
  [[nodiscard]] std::string RefCreative() const;
  void SetRefCreative(std::string_view value);
  [[nodiscard]] bool IsAttributionUpdated() const;
  void SetIsAttributionUpdated(bool value);
  [[nodiscard]] std::string PushToken() const;
  void SetPushToken(std::string_view value);
  [[nodiscard]] bool IsPushTokenSent() const;
  void SetIsPushTokenSent(bool value);

  /// RefSource, or "Organic" when it is missing or empty.
  [[nodiscard]] std::string GetNonEmptyRefSource() const;
  /// Runs the advertising-id lookup again; returns the id, or empty text when the lookup failed.
  std::string GetAdvertisingId();
  /// Takes an advertising id: the opted-out id clears the stored one and raises nothing; any
  /// other is stored and raises AdvertisingIdReceived.
  void OnAdvertisingIdReceived(const std::string& advertisingId, bool trackingEnabled, const std::string& error = {});

  [[nodiscard]] const QorLog& Log() const { return log_; }

 private:
  [[nodiscard]] static engine::Ticks UtcNow();
  [[nodiscard]] static engine::Ticks ReadDate(std::string_view key);
  static void WriteDate(std::string_view key, engine::Ticks utc);

  QorLog log_{"QorGmConfig", DebugLevels::Debug};
  std::int32_t gameId_;
  std::string secretKey_;
  bool isAdvertisingIdReceived_ = false;
  std::string deviceId_;
  std::string deviceModel_;
  std::string deviceOs_;
  std::string language_;
  bool isFirstSession_ = false;
};

}  // namespace airport
