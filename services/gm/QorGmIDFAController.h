// Permission to track for advertising (iOS only): remote switches, the stored request flag, events.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/StaticReset.h"
#include "foundation/log/QorLog.h"
#include "services/gm/RemoteVariable.h"

namespace airport {

enum class IDFAAuthorizationStatus : std::int32_t {
  NotNecessary = -1,
  NotDetermined = 0,
  Restricted = 1,
  Denied = 2,
  Authorized = 3,
};

/// The game is built for Android, where no tracking permission exists: every request is
/// answered at once that none is needed, the status stays NotNecessary and the status event is
/// never raised. The switches, the flag and the events stay, because connectors and the game's
/// pre-prompt overlay are wired to them. Main thread only.
class QorGmIDFAController {
 public:
  QorGmIDFAController() = delete;

  /// The system's answer to a tracking request. Never raised on Android.
  static inline engine::StaticEvent<IDFAAuthorizationStatus> AuthorizationStatusChanged;
  /// (atStart, isInitial) Asks the game to show its custom pre-prompt.
  static inline engine::StaticEvent<bool, bool> IDFACustomUiAuthorizationInitiated;
  /// Would announce the system prompt. Never raised on Android.
  static inline engine::StaticEvent<bool, bool, int> IDFANativeUiAuthorizationInitiated;

  static constexpr std::string_view _idfaAuthorizationRequestedKey = "idfaAuthorizationRequested";
  static constexpr std::string_view _idfaAuthorizationTotalTryCountKey = "idfaAuthorizationTotalTryCount";
  static constexpr std::string_view _idfaAuthorizationInGameInitialShownKey = "idfaAuthorizationInGameInitialShown";

  /// Creates the four remote tunables, once (later calls do nothing). Run when the
  /// game-management controller is created, before anything reads them; every entry point below
  /// runs it too.
  static void Initialize();

  /// The entry point: keeps `callback`, asks whether a prompt is needed (never on Android) and
  /// runs the callback at once.
  static void TryToInitiateAuthorization(bool overrideInterval = false, bool atStart = false,
                                         std::function<void()> callback = {});
  /// False on Android.
  [[nodiscard]] static bool IsAuthorizationNeeded();
  /// Runs the pending callback, if any, and clears it.
  static void ExecuteCallback();
  /// The request proper: with the remote switch on and no request stored yet, stores the flag.
  static void RequestAuthorization(bool atStart = false, bool isInitial = false);
  /// Custom pre-prompt (the remote switch on) or the direct request; nothing calls it on Android.
  static void TriggerRequestAuthorization(bool atStart, bool isInitial);

  [[nodiscard]] static IDFAAuthorizationStatus AuthorizationStatus() { return status_; }

  // Stored properties (integers, 1 = true).
  [[nodiscard]] static bool IDFAAuthorizationRequested();
  static void SetIDFAAuthorizationRequested(bool value);
  [[nodiscard]] static bool IDFAAuthorizationInGameInitialShown();
  static void SetIDFAAuthorizationInGameInitialShown(bool value);
  [[nodiscard]] static std::int32_t IDFAAuthorizationTotalTryCount();
  static void SetIDFAAuthorizationTotalTryCount(std::int32_t value);

  // The remote tunables (made by Initialize).
  [[nodiscard]] static const RemoteInt& IdfaAuthorizationInterval();
  [[nodiscard]] static const RemoteInt& IdfaAuthorizationInitialThreshold();
  [[nodiscard]] static const RemoteBool& IdfaAuthorizationEnabled();
  [[nodiscard]] static const RemoteBool& IdfaAuthorizationWithCustomUi();

  [[nodiscard]] static const QorLog& Log();
  /// Drops the tunables, the callback and the subscribers (a new run in the same process).
  static void ResetStatics();

 private:
  static inline std::unique_ptr<RemoteInt> _idfaAuthorizationInterval;
  static inline std::unique_ptr<RemoteInt> _idfaAuthorizationInitialThreshold;
  static inline std::unique_ptr<RemoteBool> _idfaAuthorizationEnabled;
  static inline std::unique_ptr<RemoteBool> _idfaAuthorizationWithCustomUi;
  static inline std::function<void()> _callback;
  static inline IDFAAuthorizationStatus status_ = IDFAAuthorizationStatus::NotNecessary;

  ENGINE_STATIC_RESET(QorGmIDFAController, ResetStatics);
};

}  // namespace airport
