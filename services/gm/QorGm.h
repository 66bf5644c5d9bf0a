// The game-management client: handshake, status, player id, server clock and the request head.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/StaticReset.h"
#include "engine/core/WallClock.h"
#include "engine/json/JsonValue.h"
#include "engine/net/WebForm.h"
#include "engine/routine/Routine.h"
#include "foundation/log/QorLog.h"
#include "services/gm/InitializationStatus.h"
#include "services/gm/QorGmGameSettings.h"

namespace airport {

class QorGmConfig;
class QorGmRemoteSettings;
class QorGmPlayerProperties;
class QorGmReporting;
class QorGmLiveTune;
class QorGmPlayerProgress;

/// The static client of the game-management server. Constructed once at boot by the
/// game-management controller (which resets the keyed routine scheduler), then started with
/// Initialize. The handshake posts to the tracker address + "/initialize"; a failure retries
/// Initialize 10 s of real time later, for as long as the game runs; Initialized is final.
/// Everything runs on the main thread.
class QorGm {
 public:
  static constexpr int RetryIntervalInSeconds = 10;
  static constexpr std::string_view GameSettingsKey = "gameSettings";
  static constexpr std::string_view ServerTimeKey = "serverTime";
  /// Sent as "clientApiVersion".
  static constexpr double _clientApiVersion = 1.2;
  /// Handshake time-outs in seconds of real time: the first attempt, and every attempt after a
  /// failure in this run.
  static constexpr int FirstTimeoutSeconds = 5;
  static constexpr int RetryTimeoutSeconds = 10;
  /// The platform id sent on platforms other than iOS and Android.
  static inline std::int32_t SimulatePlatform = 0;

  /// Construction: forgets the player id, the reply and the status (without raising
  /// StatusChanged), resets the keyed routine scheduler, takes `gameSettings` and makes the
  /// player-property service.
  explicit QorGm(QorGmGameSettings gameSettings);

  // ---- events (main thread) ----
  /// (reply, game settings) Once per successful handshake, before the status becomes
  /// Initialized; the remote settings store subscribes first (when it is made).
  static inline engine::StaticEvent<const engine::JsonValue&, const QorGmGameSettings&> Initialized;
  static inline engine::StaticEvent<InitializationStatus> StatusChanged;
  static inline engine::StaticEvent<ServerTimeStatus> FetchServerTimeStatusChanged;
  /// Never raised.
  static inline engine::StaticEvent<> SentPlayerPropertyToGameMaster;

  // ---- server address ----
  /// The base address (https; plain http to loopback only); empty: no server.
  [[nodiscard]] static const std::string& QorGmBaseUrl() { return baseUrl_; }
  static void SetQorGmBaseUrl(std::string url) { baseUrl_ = std::move(url); }
  /// The base address + "/tracker"; every post goes to it + "/" + the endpoint.
  [[nodiscard]] static std::string QorGmTrackerUrl() { return baseUrl_ + "/tracker"; }

  // ---- state ----
  /// Starts the handshake (see the class comment). A game id of 0, or no configured server,
  /// is logged and starts nothing; the configuration is kept either way.
  static void Initialize(std::shared_ptr<QorGmConfig> config);
  /// Whether Initialize can start a handshake: a configuration with a non-zero game id and a
  /// server address.
  [[nodiscard]] static bool CanAttemptHandshake();
  /// True once a handshake succeeded (a non-zero player id).
  [[nodiscard]] static bool IsInitialized() { return playerId_ != 0; }
  [[nodiscard]] static std::int64_t PlayerId() { return playerId_; }
  [[nodiscard]] static InitializationStatus Status() { return status_; }
  /// Stores the status and raises StatusChanged when it changed.
  static void SetStatus(InitializationStatus status);
  [[nodiscard]] static ServerTimeStatus FetchServerTimeStatus() { return fetchServerTimeStatus_; }
  static void SetFetchServerTimeStatus(ServerTimeStatus status);
  /// The configuration given to Initialize; null before.
  [[nodiscard]] static QorGmConfig* Config() { return config_.get(); }
  [[nodiscard]] static const std::shared_ptr<QorGmConfig>& SharedConfig() { return config_; }
  /// The game settings in use.
  [[nodiscard]] static QorGmGameSettings& GameSettings() { return gameSettings_; }
  /// The last accepted handshake reply (an object); null before any.
  [[nodiscard]] static const engine::JsonValue* Parameters() { return parameters_ ? &*parameters_ : nullptr; }
  /// True once a handshake failed in this run.
  [[nodiscard]] static bool FailedOnce() { return failedOnce_; }

  // ---- services ----
  /// The remote settings store, made on first use.
  [[nodiscard]] static QorGmRemoteSettings& RemoteSettings();
  /// Null before the client is constructed.
  [[nodiscard]] static QorGmPlayerProperties* PlayerProperties() { return playerProperties_.get(); }
  /// The reporting facade (sessions, ad views, attributes); null before the client is constructed.
  [[nodiscard]] static QorGmReporting* Reporting();
  /// The live quality tuner; null before the client is constructed.
  [[nodiscard]] static QorGmLiveTune* LiveTune();
  /// The level-progress reporter; null before the client is constructed.
  [[nodiscard]] static QorGmPlayerProgress* PlayerProgress();

  // ---- requests ----
  /// A new form whose first fields are "clientApiVersion" 1.2, "secretKey" and "gameId".
  [[nodiscard]] static engine::WebForm CreateRequest();

  /// Runs `action` at once when initialised (with the stored reply and settings), otherwise once
  /// after the next successful handshake, after the Initialized listeners that came before it.
  static void DoAfterInitialized(std::function<void(const engine::JsonValue&, const QorGmGameSettings&)> action);
  static void DoAfterInitialized(std::function<void()> action);

  // ---- server clock ----
  /// 0001-01-01 00:00:00 UTC.
  [[nodiscard]] static engine::Ticks MinUtcDateTime() { return 0; }
  /// The last server time set (UTC ticks).
  [[nodiscard]] static engine::Ticks ServerTime() { return serverTime_; }
  /// Stores the server time and its difference from this device's UTC clock.
  static void SetServerTime(engine::Ticks serverUtc);
  /// The server's current time once the clock is known; MinUtcDateTime otherwise.
  [[nodiscard]] static engine::Ticks ServerTimeNow();
  /// Asks the server for its clock (GET base + "/getServerTime"); `timeOut` in seconds. Does
  /// nothing while a fetch runs, or once known unless `forceFetch`.
  static void FetchServerDateTimeAsync(int timeOut = 10000, bool forceFetch = false);

  // ---- store, placeholders ----
  /// Opens the app's store page for GameSettings().appStoreId.
  static void OpenStorePage();
  /// The store page address OpenStorePage opens.
  [[nodiscard]] static std::string StorePageUrl();
  /// Placeholders: send nothing; their errors are logged in a later frame.
  static void SendPlayerProperty(int id, std::string value);
  static void SendDeviceProperties(std::string deviceName, std::string deviceID);

  [[nodiscard]] static const QorLog& Log();

  /// Returns every static of the client, its remote settings store and its services to their
  /// state at process start: a new run in the same process (tests, tools).
  static void ResetStatics();

 private:
  static engine::Routine InitializeRoutine();
  static engine::Routine FetchServerTimeRoutine(int timeOut);
  static void StartHandshake();
  static void FailureStep();
  /// Takes an accepted reply; false (logged) when it cannot make the client initialised.
  static bool ApplyReply(const engine::JsonValue& reply, bool sentAdvertiserId);
  /// Makes Reporting, LiveTune and PlayerProgress (in this order) at construction; drops them
  /// at ResetStatics (services/reports).
  static void MakeReportServices();
  static void DropReportServices();

  static inline std::string baseUrl_;
  static inline std::int64_t playerId_ = 0;
  static inline InitializationStatus status_ = InitializationStatus::NotStarted;
  static inline ServerTimeStatus fetchServerTimeStatus_ = ServerTimeStatus::NotStarted;
  static inline bool failedOnce_ = false;
  static inline std::optional<engine::JsonValue> parameters_;
  static inline QorGmGameSettings gameSettings_;
  static inline std::shared_ptr<QorGmConfig> config_;
  static inline std::shared_ptr<QorGmRemoteSettings> remoteSettings_;
  static std::unique_ptr<QorGmPlayerProperties> playerProperties_;
  static inline engine::Ticks serverClientTimeDiff_ = 0;
  static inline engine::Ticks serverTime_ = 0;

  ENGINE_STATIC_RESET(QorGm, ResetStatics);
};

}  // namespace airport
