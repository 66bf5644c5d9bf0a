/*
 * Swaps overlays in step with the ads facade's wait for a rewarded video. The start of a wait adds
 * two listeners, one for the fill and one for the end of the ad; whichever ends the wait first
 * removes both, so one wait is answered once. A separate path holds the consent overlay back until
 * the game starts. The handlers share one static AdUiState, and once initialized, ResetStatics
 * must run before Initialize can subscribe again.
 */
#include "ui/templates/AdUiController.h"

#include <memory>

#include "airport/game/InGameController.h"
#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "services/ads/QorAdController.h"
#include "ui/navigation/AdContentTypes.h"
#include "ui/navigation/CommonContentTypes.h"
#include "ui/navigation/Nav.h"
#include "ui/navigation/OverlayParams.h"
#include "ui/templates/LevelPlayerSpeed.h"

namespace airport {

namespace {

struct AdUiState {
  bool initialized = false;
  engine::Connection started;
  engine::Connection stopped;
  engine::Connection finished;
  engine::Connection consentGameStarted;
};

AdUiState& State() {
  static AdUiState state;
  return state;
}

// Waits for the close because the manager refuses an overlay while another shows. The manager is
// looked up again in the callback, as it may have gone meanwhile. The callback keeps the bare
// pointer, so contentType must outlive the close; the callers here pass constants.
void OpenAfterClose(const char* contentType) {
  OverlayManager* overlays = Nav::Overlay();
  if (overlays == nullptr) return;
  overlays->CloseAndDo([contentType] {
    if (OverlayManager* now = Nav::Overlay()) now->Open(contentType);
  });
}

void CloseActiveOverlay() {
  if (OverlayManager* overlays = Nav::Overlay()) overlays->Close();
}

}  // namespace

void AdUiController::Initialize() {
  AdUiState& s = State();
  if (s.initialized) return;
  s.initialized = true;
  s.started = QorAdController::StartedToWaitForRewardedVideo.Add(engine::World::CurrentOwner(),
                                                                 &AdUiController::OnStartedToWaitForRewardedVideo);
}

bool AdUiController::IsInitialized() { return State().initialized; }

// The two listeners are added and dropped together, so testing one is enough.
bool AdUiController::IsListeningToWaitEnd() { return State().stopped.IsValid(); }

void AdUiController::StopListeningToWaitEnd() {
  AdUiState& s = State();
  s.stopped.Disconnect();
  s.finished.Disconnect();
}

void AdUiController::OnStartedToWaitForRewardedVideo() {
  AdUiState& s = State();
  StopListeningToWaitEnd();  // one pair of listeners, even for a second wait without an end
  s.stopped = QorAdController::StoppedToWaitForRewardedVideo.Add(engine::World::CurrentOwner(),
                                                                 &AdUiController::OnStoppedToWaitForRewardedVideo);
  s.finished = QorAdController::AdFinished.Add(engine::World::CurrentOwner(), &AdUiController::OnAdFinished);
  OpenAfterClose(CommonContentTypes::LoadingOverlay);
}

void AdUiController::OnStoppedToWaitForRewardedVideo() {
  // Dropping the finish listener too keeps the later end of this video from closing an overlay
  // that has nothing to do with the wait.
  StopListeningToWaitEnd();
  CloseActiveOverlay();
}

void AdUiController::OnAdFinished(AdFormat format, AdUserResult result) {
  if (format != AdFormat::RewardedVideo) return;
  StopListeningToWaitEnd();
  if (result == AdUserResult::NotAvailable) {
    // The player stays stopped while the loading overlay gives way to the ads-not-ready overlay
    // (the end of a full-screen ad gives the player its speed back before this runs).
    StopLevelPlayer();
    OpenAfterClose(AdContentTypes::AdsNotReadyOverlay);
  } else {
    CloseActiveOverlay();
  }
}

void AdUiController::OnConsentTriggered() {
  AdUiState& s = State();
  // A second trigger replaces the pending listener, so one game start opens the overlay once.
  s.consentGameStarted.Disconnect();
  s.consentGameStarted =
      InGameController::GameStarted.Add(engine::World::CurrentOwner(), &AdUiController::ConsentOnGameStarted);
}

void AdUiController::ConsentOnGameStarted() {
  State().consentGameStarted.Disconnect();
  OverlayManager* overlays = Nav::Overlay();
  if (overlays == nullptr) return;
  overlays->CloseAndDo([] {
    if (OverlayManager* now = Nav::Overlay())
      now->Open(
          std::make_shared<OverlayParams>(AdContentTypes::ConsentOverlay, false, true, true, NavigationType::Stack));
  });
}

void AdUiController::ResetStatics() {
  AdUiState& s = State();
  // The connections are cut while their handles are still held; overwriting the state then clears
  // initialized.
  s.started.Disconnect();
  StopListeningToWaitEnd();
  s.consentGameStarted.Disconnect();
  s = AdUiState{};
}

}  // namespace airport
