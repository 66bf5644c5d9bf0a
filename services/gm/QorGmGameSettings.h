// The server's game settings: attribution event tokens, minimum client version, store id and switches.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/FieldVisitor.h"
#include "engine/json/JsonValue.h"

namespace airport {

struct QorGmIncomingGameSettings;

/// First made by the game-management controller from its scene record, then merged with each
/// handshake reply's "gameSettings" text. Field names are the JSON names of that text.
struct QorGmGameSettings {
  // Attribution event tokens: kept and exposed, not used by the system. Empty: none.
  std::string adjustFirstOpenEvent;
  std::string adjustFirstLevelCompletedEvent;
  std::string adjustInterstitialAttemptEvent;
  std::string adjustInterstitialShowEvent;
  std::string adjustRewardedShowEvent;
  std::string adjustGiftEvent;
  /// The lowest client version the server accepts.
  float minClientVersion = 0;
  /// The app's id in its store (the store page's address ends with it).
  std::string appStoreId;
  /// The server's switch for level-progress reporting.
  bool trackProgress = false;
  bool pushEnabled = false;
  /// The server's switch for live quality tuning.
  bool liveTuneEnabled = false;
  bool leaderboardEnabled = false;
  /// The session-report mode.
  bool legacyMarketingEnabled = false;
  /// Persistent level-progress mode; from the scene only, a reply never changes it.
  bool PersistentProgressEnabled = false;

  [[nodiscard]] const std::string& AdjustFirstOpenEventToken() const { return adjustFirstOpenEvent; }
  [[nodiscard]] const std::string& AdjustFirstLevelCompletedEvent() const { return adjustFirstLevelCompletedEvent; }
  [[nodiscard]] const std::string& AdjustInterstitialAttemptEvent() const { return adjustInterstitialAttemptEvent; }
  [[nodiscard]] const std::string& AdjustInterstitialShowEvent() const { return adjustInterstitialShowEvent; }
  [[nodiscard]] const std::string& AdjustRewardedShowEvent() const { return adjustRewardedShowEvent; }
  [[nodiscard]] const std::string& AdjustGiftEventToken() const { return adjustGiftEvent; }
  [[nodiscard]] float MinClientVersion() const { return minClientVersion; }
  [[nodiscard]] const std::string& AppStoreId() const { return appStoreId; }
  [[nodiscard]] bool TrackProgress() const { return trackProgress; }
  [[nodiscard]] bool PushEnabled() const { return pushEnabled; }
  [[nodiscard]] bool LiveTuneEnabled() const { return liveTuneEnabled; }
  [[nodiscard]] bool LeaderboardEnabled() const { return leaderboardEnabled; }
  [[nodiscard]] bool LegacyMarketingEnabled() const { return legacyMarketingEnabled; }

  /// The fields a reply's text may carry (PersistentProgressEnabled is not among them).
  void VisitFields(engine::FieldVisitor& v);

  /// Merges `incoming` into this record: each token text and the store id only when `incoming`
  /// carried it; the minimum version only when its magnitude is above the smallest positive
  /// float; the five switches always; PersistentProgressEnabled never.
  void CopyFrom(const QorGmIncomingGameSettings& incoming);
};

/// One "gameSettings" text as read from a reply: a missing switch reads false, a missing number 0,
/// and each text is none when the reply did not carry it.
struct QorGmIncomingGameSettings {
  QorGmGameSettings values;
  std::optional<std::string> adjustFirstOpenEvent, adjustFirstLevelCompletedEvent, adjustInterstitialAttemptEvent,
      adjustInterstitialShowEvent, adjustRewardedShowEvent, adjustGiftEvent, appStoreId;

  /// Reads the JSON object text of a reply's "gameSettings"; none when it is not a JSON object.
  /// Members of the wrong kind keep their defaults and are named in `problem`.
  [[nodiscard]] static std::optional<QorGmIncomingGameSettings> Parse(std::string_view text,
                                                                      std::string* problem = nullptr);
};

}  // namespace airport
