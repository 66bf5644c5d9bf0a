/*
 * Holds two service requests until InGameController::GameStarted and then shows their screens.
 * Initialize subscribes to both requests; each request sets a listener for the game's start that
 * removes itself when it fires, so it acts once. The update popup is then registered with the
 * popup manager, while the pre-prompt goes through OpenPrepromptWhenFree, which may wait for an
 * overlay to close. The connections and the two pre-prompt flags live in one static state.
 */
#include "ui/templates/CommonUiController.h"

#include <memory>

#include "airport/game/InGameController.h"
#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "services/gm/QorGmControllerBase.h"
#include "services/gm/QorGmIDFAController.h"
#include "ui/navigation/CommonContentTypes.h"
#include "ui/navigation/Nav.h"
#include "ui/templates/IDFAAuthorizationOverlayParams.h"

namespace airport {

namespace {

struct CommonUiState {
  bool initialized = false;
  bool openedAtStart = false;
  bool isInitial = false;
  engine::Connection updateRequired;
  engine::Connection preprompt;
  engine::Connection updateOnGameStarted;
  engine::Connection prepromptOnGameStarted;
  engine::Connection prepromptOnOverlayClosed;
};

CommonUiState& State() {
  static CommonUiState state;
  return state;
}

// Built at the moment of opening, so it carries the flags of the latest request: if (true, false)
// is followed by (false, true), the overlay gets false and true.
std::shared_ptr<OverlayParams> PrepromptParams() {
  const CommonUiState& s = State();
  return std::make_shared<IDFAAuthorizationOverlayParams>(
      s.openedAtStart, s.isInitial, CommonContentTypes::IDFAAuthorizationOverlay, false, true, true);
}

void OpenPrepromptWhenFree() {
  CommonUiState& s = State();
  s.prepromptOnGameStarted.Disconnect();
  OverlayManager* overlays = Nav::Overlay();
  if (overlays == nullptr) return;
  if (overlays->ActiveView() == nullptr) {
    overlays->Open(PrepromptParams());
    return;
  }
  s.prepromptOnOverlayClosed.Disconnect();
  // The next overlay this manager closes triggers the opening, as the name is not checked. The
  // listener removes itself before Open, so closing the pre-prompt does not bring it up again.
  s.prepromptOnOverlayClosed = overlays->Closed.Add(*overlays, [](const std::string&) {
    State().prepromptOnOverlayClosed.Disconnect();
    if (OverlayManager* now = Nav::Overlay()) now->Open(PrepromptParams());
  });
}

}  // namespace

void CommonUiController::Initialize() {
  CommonUiState& s = State();
  if (s.initialized) return;
  s.initialized = true;
  s.updateRequired =
      QorGmControllerBase::UpdateRequired.Add(engine::World::CurrentOwner(), &CommonUiController::OnUpdateRequired);
  s.preprompt = QorGmIDFAController::IDFACustomUiAuthorizationInitiated.Add(
      engine::World::CurrentOwner(), &CommonUiController::OnIDFACustomUiAuthorizationInitiated);
}

bool CommonUiController::IsInitialized() { return State().initialized; }
bool CommonUiController::OpenedAtStart() { return State().openedAtStart; }
bool CommonUiController::IsInitial() { return State().isInitial; }

void CommonUiController::OnUpdateRequired() {
  CommonUiState& s = State();
  // A repeated request replaces the pending listener, so the popup is registered once.
  s.updateOnGameStarted.Disconnect();
  s.updateOnGameStarted = InGameController::GameStarted.Add(engine::World::CurrentOwner(), [] {
    State().updateOnGameStarted.Disconnect();
    if (PopupManager* popups = Nav::Popup())
      popups->Register(CommonContentTypes::UpdateRequiredPopup, NavigationType::Stack);
  });
}

void CommonUiController::OnIDFACustomUiAuthorizationInitiated(bool atStart, bool isInitial) {
  CommonUiState& s = State();
  s.openedAtStart = atStart;
  s.isInitial = isInitial;
  s.prepromptOnGameStarted.Disconnect();
  s.prepromptOnGameStarted = InGameController::GameStarted.Add(engine::World::CurrentOwner(), &OpenPrepromptWhenFree);
}

void CommonUiController::ResetStatics() {
  CommonUiState& s = State();
  // Each connection is cut before the state holding its handle is overwritten; after that
  // Initialize can subscribe afresh.
  s.updateRequired.Disconnect();
  s.preprompt.Disconnect();
  s.updateOnGameStarted.Disconnect();
  s.prepromptOnGameStarted.Disconnect();
  s.prepromptOnOverlayClosed.Disconnect();
  s = CommonUiState{};
}

}  // namespace airport
