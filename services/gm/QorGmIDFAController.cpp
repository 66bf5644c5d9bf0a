// Tracking authorization on Android: nothing to ask, callbacks run at once, the flag is kept.
#include "services/gm/QorGmIDFAController.h"

#include "services/gm/GmPreferences.h"

namespace airport {

// Answers tracking-authorization calls where there is nothing to ask: TryToInitiateAuthorization
// runs the caller's callback before it returns. The remote values are created on first use, while
// the requested and shown flags and the try count live in the preference store. ResetStatics
// therefore drops the remote values, the held callback, the status and the event handlers, but
// leaves the stored flags as they are.
const QorLog& QorGmIDFAController::Log() {
  static const QorLog log("QorGmIDFAController", DebugLevels::Debug);
  return log;
}

void QorGmIDFAController::Initialize() {
  // The first pointer stands for all four, which are created together here and released together
  // in ResetStatics; a repeated call keeps the existing ones.
  if (_idfaAuthorizationInterval) return;
  _idfaAuthorizationInterval = std::make_unique<RemoteInt>("idfaAuthorizationInterval", 3);
  _idfaAuthorizationInitialThreshold = std::make_unique<RemoteInt>("idfaAuthorizationInitialThreshold", 1);
  _idfaAuthorizationEnabled = std::make_unique<RemoteBool>("idfaAuthorizationEnabled", true);
  _idfaAuthorizationWithCustomUi = std::make_unique<RemoteBool>("idfaAuthorizationWithCustomUi", false);
}

const RemoteInt& QorGmIDFAController::IdfaAuthorizationInterval() {
  // Makes the dereference below valid even before the controller has called Initialize, or after
  // ResetStatics.
  Initialize();
  return *_idfaAuthorizationInterval;
}
const RemoteInt& QorGmIDFAController::IdfaAuthorizationInitialThreshold() {
  Initialize();
  return *_idfaAuthorizationInitialThreshold;
}
const RemoteBool& QorGmIDFAController::IdfaAuthorizationEnabled() {
  Initialize();
  return *_idfaAuthorizationEnabled;
}
const RemoteBool& QorGmIDFAController::IdfaAuthorizationWithCustomUi() {
  Initialize();
  return *_idfaAuthorizationWithCustomUi;
}

void QorGmIDFAController::TryToInitiateAuthorization(bool overrideInterval, bool atStart,
                                                     std::function<void()> callback) {
  (void)overrideInterval;
  (void)atStart;
  Initialize();
  // An empty callback may be passed; ExecuteCallback tests it before the call.
  _callback = std::move(callback);
  (void)IsAuthorizationNeeded();
  ExecuteCallback();
}

bool QorGmIDFAController::IsAuthorizationNeeded() {
  Log().Debug("Request Authorization is ONLY avaliable in iOS");
  return false;
}

void QorGmIDFAController::ExecuteCallback() {
  // Moved out first, so a callback that starts another authorization can store its own without
  // losing it. A moved-from std::function has an unspecified value, hence the explicit null that
  // follows.
  std::function<void()> callback = std::move(_callback);
  _callback = nullptr;
  if (callback) callback();
}

void QorGmIDFAController::RequestAuthorization(bool atStart, bool isInitial) {
  (void)atStart;
  (void)isInitial;
  // Takes effect once: the stored flag makes later calls do nothing until it is set back to false.
  if (IdfaAuthorizationEnabled() && !IDFAAuthorizationRequested()) {
    SetIDFAAuthorizationRequested(true);
    (void)IsAuthorizationNeeded();
  }
}

void QorGmIDFAController::TriggerRequestAuthorization(bool atStart, bool isInitial) {
  // Without the custom UI the request is made directly. With it, only the event is raised, and the
  // request is left to whoever handles it.
  if (!IdfaAuthorizationWithCustomUi()) {
    RequestAuthorization(false, false);
    return;
  }
  IDFACustomUiAuthorizationInitiated.Raise(atStart, isInitial);
}

bool QorGmIDFAController::IDFAAuthorizationRequested() {
  // Only a stored 1 reads as true.
  return GmPreferences::GetInt(_idfaAuthorizationRequestedKey) == 1;
}
void QorGmIDFAController::SetIDFAAuthorizationRequested(bool value) {
  GmPreferences::SetInt(_idfaAuthorizationRequestedKey, value ? 1 : 0);
}
bool QorGmIDFAController::IDFAAuthorizationInGameInitialShown() {
  return GmPreferences::GetInt(_idfaAuthorizationInGameInitialShownKey) == 1;
}
void QorGmIDFAController::SetIDFAAuthorizationInGameInitialShown(bool value) {
  GmPreferences::SetInt(_idfaAuthorizationInGameInitialShownKey, value ? 1 : 0);
}
std::int32_t QorGmIDFAController::IDFAAuthorizationTotalTryCount() {
  return GmPreferences::GetInt(_idfaAuthorizationTotalTryCountKey, 0);
}
void QorGmIDFAController::SetIDFAAuthorizationTotalTryCount(std::int32_t value) {
  GmPreferences::SetInt(_idfaAuthorizationTotalTryCountKey, value);
}

void QorGmIDFAController::ResetStatics() {
  // An empty pointer here lets the next Initialize create all four values anew.
  _idfaAuthorizationInterval.reset();
  _idfaAuthorizationInitialThreshold.reset();
  _idfaAuthorizationEnabled.reset();
  _idfaAuthorizationWithCustomUi.reset();
  // A callback still held is dropped without being run.
  _callback = nullptr;
  status_ = IDFAAuthorizationStatus::NotNecessary;
  AuthorizationStatusChanged.Clear();
  IDFACustomUiAuthorizationInitiated.Clear();
  IDFANativeUiAuthorizationInitiated.Clear();
}

}  // namespace airport
