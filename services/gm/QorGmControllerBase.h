// The game-management controller: drives the client from the engine's lifecycle and owns the start-up gate.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/StaticReset.h"
#include "foundation/log/QorLog.h"
#include "foundation/singletons/SingletonBehaviour.h"
#include "services/gm/RemoteVariable.h"

namespace airport {

struct QorGmServerSettings;

/// The scene record edited on the controller.
struct GameSettings {
  /// The app's store id on iOS.
  std::string AppStoreId;
  /// Persistent mode of level-progress reporting.
  bool PersistentProgressEnabled = false;
  /// The initial session-report mode.
  bool LegacyMarketingEnabled = false;

  void VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "AppStoreId", AppStoreId);
    engine::Field(v, "PersistentProgressEnabled", PersistentProgressEnabled);
    engine::Field(v, "LegacyMarketingEnabled", LegacyMarketingEnabled);
  }
};

/// A scene singleton kept across scene loads; it belongs in the boot scene and runs first
/// (ExecutionOrder), because its creation constructs the client, which resets the keyed routine
/// scheduler. When created it starts the connectivity watch and constructs the client; when it
/// starts it reads the server settings of the world (QorGmServerSettingsSystem; none: offline),
/// builds the install configuration and starts the handshake.
///
/// The start-up gate (DoAfterInitialized) opens once per run, one frame and one physics step
/// length of game time after the remote settings are in place: the received ones after a
/// successful handshake, or, at the first change to WaitingToConnectInternet or Failed, the cached
/// ones or the defaults. When no handshake can be attempted (no server or a game id of 0) the gate
/// opens the same way with the cached settings or the defaults, so the game always starts.
///
/// The services SDK's static state belongs to the run of the bound controller: when it is
/// destroyed (its world ends) that state is reset, so a new world in the same process starts fresh.
class QorGmControllerBase : public SingletonBehaviour<QorGmControllerBase> {
  ENGINE_COMPONENT(QorGmControllerBase, "Qorvane.Gm.QorGmControllerBase")

 public:
  QorGmControllerBase();
  QorGmControllerBase(const QorGmControllerBase& other);
  ~QorGmControllerBase() override;

  // ---- static events ----
  /// Raised once, when the gate opens.
  static inline engine::StaticEvent<> Initialized;
  /// Not raised during the first physics step length of real time after creation.
  static inline engine::StaticEvent<bool> PauseStateChanged;
  static inline engine::StaticEvent<bool> FocusStateChanged;
  static inline engine::StaticEvent<> ApplicationQuit;
  /// Raised at most once per run, when the gate opens after a successful handshake and the
  /// server's minimum client version is above this client's.
  static inline engine::StaticEvent<> UpdateRequired;
  static inline engine::StaticEvent<int, int> ResolutionChanged;

  /// Runs `action` at once when the gate is open, else once when it opens (in registration order).
  static void DoAfterInitialized(std::function<void()> action);
  [[nodiscard]] static bool IsInitialized() { return _isInitialized; }
  /// Stores a changed value and raises Initialized; only the gate sets it, once, to true.
  static void SetIsInitialized(bool value);

  /// None before a successful handshake; otherwise whether the server's minimum client version is
  /// above this client's.
  [[nodiscard]] std::optional<bool> IsUpdateRequired() const;

  // ---- developer options (kept in the preference store) ----
  [[nodiscard]] static bool IsCustomBuildNumberUsageForced();
  static void SetIsCustomBuildNumberUsageForced(bool value);
  [[nodiscard]] static float CustomBuildNumber();
  static void SetCustomBuildNumber(float value);

  /// The remote switch "idfaAuthenticationOnInitialize" (default true).
  [[nodiscard]] const RemoteBool& IdfaAuthenticationOnInitialize() const { return *IdfaAuthenticationOnInitialize_; }
  /// True from creation until one physics step length of real time has passed.
  [[nodiscard]] bool FirstFrame() const { return _firstFrame; }

  /// The live tuner applied quality level `qualitySetting` (1 to 10): the screen is set to the
  /// tuner's initial resolution times (q + 8) / 18, rounded half to even; ResolutionChanged when
  /// it differs. Subscribed to QorGm::LiveTune()->QualitySettingsApplied by the initialiser.
  virtual void OnQualitySettingsApplied(int qualitySetting);
  /// The same with the tuner's initial screen size given.
  void ApplyQualityResolution(int qualitySetting, int initialWidth, int initialHeight);

  void VisitFields(engine::FieldVisitor& v) override;
  [[nodiscard]] int ExecutionOrder() const override { return -30000; }

  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationQuit() override;

  /// Static gate state and events back to process start (a new run in the same process).
  static void ResetStatics();

  // Scene and configuration values.
  std::int32_t _gameId = 0;
  /// Never serialised or logged: it comes from the world's server settings.
  std::string _secretKey;
  GameSettings _gameSettings;

 protected:
  void OnAwake() override;
  [[nodiscard]] const QorLog& Log() const { return *log_; }

 private:
  void ApplyServerSettings(const QorGmServerSettings* settings);
  void StartContinuation();

  static inline bool _isInitialized = false;
  bool _firstFrame = false;
  std::unique_ptr<RemoteBool> IdfaAuthenticationOnInitialize_;
  std::unique_ptr<QorLog> log_;
  // Set for the bound instance (the one whose OnAwake ran): its end ends the run's static state.
  bool ownsRun_ = false;
  int initialWidth_ = 0;
  int initialHeight_ = 0;
  // OnQualitySettingsApplied on the client's live tuner, from the one-time initialiser on.
  engine::ScopedConnection qualityApplied_;

  ENGINE_STATIC_RESET(QorGmControllerBase, ResetStatics);
};

}  // namespace airport
