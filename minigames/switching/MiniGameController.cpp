/*
 * Switches between the airport, the flight and the seating game in timed steps under a crossfade.
 * A request takes the _isSwitching lock and does its immediate work; one step later a swap changes
 * the roots, the projection and currentMiniGameType; another step later a finishing method
 * releases the lock and ends the fade. The two SwitchMiniGame overloads lead to FlightSwap and
 * SeatingSwap. A SwitchRequest carries the data along, and a path that never reached a finishing
 * method would leave later requests ignored.
 */
#include "minigames/switching/MiniGameController.h"

#include <optional>
#include <set>
#include <utility>

#include "airport/buildings/BuildingControllerBase.h"
#include "characters/player/PlayerController.h"
#include "characters/player/PlayerMovementController.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/ContentCheck.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenSystem.h"
#include "foundation/helpers/MathHelper.h"
#include "foundation/routines/CoroutineController.h"
#include "minigames/switching/AirportMiniGame.h"
#include "minigames/switching/RagdollMiniGame.h"
#include "playerdata/PlayerData.h"
#include "progression/pacing/InterstitialManager.h"
#include "services/analytics/QorAnalyticsController.h"
#include "services/attribution/QorGMAppsFlyerController.h"
#include "services/gm/QorGm.h"
#include "services/reports/QorGmPlayerProgress.h"
#include "ui/feedback/CrossfadeBehaviour.h"
#include "ui/hud/InGamePanel.h"
#include "ui/navigation/Nav.h"

namespace airport {

namespace {

// With no crossfade present the switch keeps its timing and simply runs without a fade.
void BeginFade() {
  if (CrossfadeBehaviour* fade = CrossfadeBehaviour::Instance()) fade->BeginTransition();
}

void EndFade() {
  if (CrossfadeBehaviour* fade = CrossfadeBehaviour::Instance()) fade->EndTransition();
}

// The types are deduced from both the event and the call, so they must agree exactly: passing an
// int to an event of bool does not compile.
template <class... Args>
void RaiseIfHeard(const engine::StaticEvent<Args...>& event, Args... args) {
  if (event.HasSubscribers()) event.Raise(args...);
}

}  // namespace

void MiniGameController::VisitFields(engine::FieldVisitor& v) {
  SingletonBehaviour::VisitFields(v);
  engine::Field(v, "_miniGames", _miniGames);
}

// Looks up the camera and its brain ahead of the first switch; the result is cached, so the return
// value is dropped.
void MiniGameController::Start() { (void)MainCamera(); }

// Without a controller the answer is the airport, so callers need no null check.
MiniGameType MiniGameController::CurrentType() {
  const MiniGameController* controller = Instance();
  return controller != nullptr ? controller->currentMiniGameType : MiniGameType::AirPort;
}

// The flag clears itself: a true lasts at most OverFlightResetSeconds, since each call starts its
// own timer. The handle covers a controller destroyed before then.
void MiniGameController::SetIsOverFlight(bool value) {
  _isOverFlight = value;
  engine::Handle<MiniGameController> self(this);
  CoroutineController::DoAfterGivenTime(OverFlightResetSeconds, [self] {
    if (MiniGameController* controller = self.Get()) controller->_isOverFlight = false;
  });
}

// ---- requests ------------------------------------------------------------------------------

void MiniGameController::SwitchMiniGame(MiniGameType pMiniGameType, const std::string& gateId) {
  // Comes before any side effect, so a refused request neither fades nor freezes anything.
  if (!BeginSwitch(pMiniGameType)) return;
  BeginFade();
  // The current type is recorded now because the swap overwrites it before the finishing step
  // runs.
  SwitchRequest request{pMiniGameType, VehicleEnvironment::None, gateId, currentMiniGameType};
  if (pMiniGameType == MiniGameType::Flight) {
    // A blend of 0 s makes the camera cut to the game's view instead of gliding there.
    SetDefaultBlend(0);
    ReportSwitch(pMiniGameType);
    RaiseIfHeard(FlightPanelEnabled, true);
    RaiseIfHeard(FlightGameStarted);
    FreezeAirport();
  } else if (pMiniGameType == MiniGameType::AirPort) {
    ReturnToAirport();
    RaiseIfHeard(FlightPanelEnabled, false);
    RaiseIfHeard(AirportGameStarted);
  }
  After(&MiniGameController::FlightSwap, std::move(request));
}

void MiniGameController::SwitchMiniGame(MiniGameType pMiniGameType, VehicleEnvironment vehicleEnvironment,
                                        const std::string& gateId) {
  if (!BeginSwitch(pMiniGameType)) return;
  BeginFade();
  SwitchRequest request{pMiniGameType, vehicleEnvironment, gateId, currentMiniGameType};
  // Movement is switched off for a game and on again for the airport. The flight overload does not
  // do this.
  if (PlayerController* player = PlayerController::Find())
    player->ToggleMovement(pMiniGameType == MiniGameType::AirPort);
  if (pMiniGameType == MiniGameType::Ragdoll) {
    SetDefaultBlend(0);
    ReportSwitch(pMiniGameType);
    // Tests the environment as requested; None becomes Plane only later, in SeatingSwap, so it
    // does not raise the event here.
    if (vehicleEnvironment == VehicleEnvironment::Plane) RaiseIfHeard(FlightGameStarted);
    FreezeAirport();
  } else if (pMiniGameType == MiniGameType::AirPort) {
    ReturnToAirport();
  }
  After(&MiniGameController::SeatingSwap, std::move(request));
}

bool MiniGameController::BeginSwitch(MiniGameType pMiniGameType) {
  if (_isSwitching) {
    GetWorld().GetLog().Info("MiniGameController: a switch to " + std::string(ToString(pMiniGameType)) +
                             " was asked for while the switch to " + std::string(ToString(_switchingTo)) +
                             " is under way; it is ignored");
    return false;
  }
  // Held from here until a finishing step clears it, about two steps later. _switchingTo serves
  // the log message of a refused request.
  _isSwitching = true;
  _switchingTo = pMiniGameType;
  return true;
}

// Queues a member function to run SwitchStepSeconds later with its own copy of the request. If the
// controller has been destroyed by then, the step is dropped.
void MiniGameController::After(Step step, SwitchRequest request) {
  engine::Handle<MiniGameController> self(this);
  engine::TweenSystem::Of(GetWorld()).DelayedCall(SwitchStepSeconds, [self, step, request = std::move(request)] {
    if (MiniGameController* controller = self.Get()) (controller->*step)(request);
  });
}

void MiniGameController::ReportSwitch(MiniGameType pMiniGameType) {
  const std::string name(ToString(pMiniGameType));
  // The attribution report depends on its controller existing; the analytics report below is made
  // in either case.
  if (QorGMAppsFlyerController* attribution = QorGMAppsFlyerController::InstanceIfAny())
    attribution->Report("SwitchedMiniGame", engine::SdkStringMap{{"MiniGameType", name}});
  QorAnalyticsController::Report("SwitchedMiniGame", std::nullopt,
                                 AnalyticsParameters{{"MiniGameType", engine::JsonValue(name)}});
}

// The counterpart is split: the swap back to the airport resets the player's speed, and
// RestoreAirport undoes the pet flag, the pause and the disabled HUD elements.
void MiniGameController::FreezeAirport() {
  if (PlayerController* player = PlayerController::Find()) {
    if (PlayerMovementController* movement = player->GetPlayerMovementController()) movement->SetSpeed(0, 0);
    player->IsBusyForPet = true;
  }
  if (InterstitialManager* pacing = InterstitialManager::Instance()) pacing->Pause();
  if (PopupManager* popups = Nav::Popup()) popups->CloseNow();
  if (OverlayManager* overlays = Nav::Overlay()) overlays->Close();
  if (InGamePanel* hud = InGamePanel::Instance()) hud->ToggleInteractableElements(false);
}

// Runs at the request, before the swap. The player level rises only when all buildings are
// activated, while the restore step is queued regardless.
void MiniGameController::ReturnToAirport() {
  if (BuildingControllerBase::IsAllBuildingsActivated()) {
    PlayerData& data = PlayerData::Instance();
    // Saturating addition keeps the level at the type's maximum instead of overflowing.
    data.SetPlayerLevel(MathHelper::SaturatingAdd(data.PlayerLevel(), 1));
    if (QorGmPlayerProgress* progress = QorGm::PlayerProgress()) {
      // The running progress is stopped before a new one starts, after the level has been raised.
      progress->StopProgress(1);
      progress->StartProgress();
    }
  }
  // RestoreAirport ignores its argument, so an empty request is enough to fit the Step signature.
  After(&MiniGameController::RestoreAirport, SwitchRequest{});
}

void MiniGameController::RestoreAirport(const SwitchRequest& /*request*/) {
  if (PlayerController* player = PlayerController::Find()) player->IsBusyForPet = false;
  if (InterstitialManager* pacing = InterstitialManager::Instance()) pacing->Resume(0);
  if (InGamePanel* hud = InGamePanel::Instance()) {
    hud->ToggleInteractableElements(true);
    hud->TopLeftToggleUIInteractable(true);
  }
}

// ---- the swap, 1 s after the request -------------------------------------------------------

void MiniGameController::FlightSwap(const SwitchRequest& request) {
  // Either pointer may be null if the level does not list the game. The swap then skips that part
  // but still queues a finishing step, so the lock is released.
  const MiniGameData* flight = Entry(MiniGameType::Flight);
  MiniGame* flightGame = flight != nullptr ? flight->miniGame.Get() : nullptr;
  AirportMiniGame* airport = AirportGame();
  if (request.type == MiniGameType::Flight) {
    // The gate id is stored only when leaving the airport; coming from another game, the id kept
    // earlier stays valid for the way back.
    if (currentMiniGameType == MiniGameType::AirPort && airport != nullptr) airport->PassFlightMiniGame(request.gateId);
    SetPerspective(true);
    // Activating the root prepares the flight through its OnEnable, ahead of the start hook.
    ShowRoot(flight, true);
    if (flightGame != nullptr) flightGame->StartMiniGame();
    After(&MiniGameController::FinishFlightEntry, request);
    currentMiniGameType = MiniGameType::Flight;
  } else if (request.type == MiniGameType::AirPort) {
    ShowRoot(flight, false);
    if (flightGame != nullptr) flightGame->EndMiniGame();
    SetPerspective(false);
    if (PlayerController* player = PlayerController::Find())
      if (PlayerMovementController* movement = player->GetPlayerMovementController()) movement->ResetSpeed(0);
    // Must read currentMiniGameType before it is overwritten below: it tells a return from the
    // flight, which restarts the gate and restores the blend, from a request made while not in the
    // flight.
    if (currentMiniGameType == MiniGameType::Flight) {
      if (airport != nullptr) airport->ReturnMiniGameFromFlight();
      After(&MiniGameController::FinishFlightReturn, request);
    } else {
      if (airport != nullptr) airport->StartMiniGame();
      After(&MiniGameController::FinishSwitch, request);
    }
    currentMiniGameType = MiniGameType::AirPort;
  } else {
    // Any other type swaps nothing; the finishing step just releases the lock and ends the fade.
    After(&MiniGameController::FinishSwitch, request);
  }
}

void MiniGameController::SeatingSwap(const SwitchRequest& request) {
  const MiniGameData* seating = Entry(MiniGameType::Ragdoll);
  AirportMiniGame* airport = AirportGame();
  if (request.type == MiniGameType::Ragdoll) {
    // Works on a copy because the request is const and a missing environment has to be filled in.
    // FinishSeatingEntry then receives Plane instead of None.
    SwitchRequest entry = request;
    if (entry.environment == VehicleEnvironment::None) entry.environment = VehicleEnvironment::Plane;
    if (currentMiniGameType == MiniGameType::AirPort && airport != nullptr) airport->PassFlightMiniGame(entry.gateId);
    SetPerspective(true);
    // The root is shown now, but the start hook waits for FinishSeatingEntry, when the fade is
    // ending.
    ShowRoot(seating, true);
    After(&MiniGameController::FinishSeatingEntry, std::move(entry));
    currentMiniGameType = MiniGameType::Ragdoll;
  } else if (request.type == MiniGameType::AirPort) {
    ShowRoot(seating, false);
    SetPerspective(false);
    if (PlayerController* player = PlayerController::Find())
      if (PlayerMovementController* movement = player->GetPlayerMovementController()) movement->ResetSpeed(0);
    if (currentMiniGameType == MiniGameType::Ragdoll) {
      // The cast gives null for a missing game or one of another class, and the gate is then left
      // alone.
      const auto* game = seating != nullptr ? dynamic_cast<const RagdollMiniGame*>(seating->miniGame.Get()) : nullptr;
      // Just the plane leads back to the kept gate. After a bus game neither the gate nor the
      // airport's start hook is called.
      if (game != nullptr && game->CurrentVehicleEnvironment() == VehicleEnvironment::Plane && airport != nullptr)
        airport->ReturnMiniGameFromFlight();
      After(&MiniGameController::FinishSeatingReturn, request);
    } else {
      if (airport != nullptr) airport->StartMiniGame();
      After(&MiniGameController::FinishSwitch, request);
    }
    currentMiniGameType = MiniGameType::AirPort;
  } else {
    After(&MiniGameController::FinishSwitch, request);
  }
}

// ---- the last step, 2 s after the request --------------------------------------------------

void MiniGameController::FinishSwitch(const SwitchRequest& /*request*/) {
  // The lock goes first, so whatever reacts to the end of the fade can already request another
  // switch.
  _isSwitching = false;
  EndFade();
}

void MiniGameController::FinishFlightEntry(const SwitchRequest& request) { FinishSwitch(request); }

void MiniGameController::FinishFlightReturn(const SwitchRequest& request) {
  FinishSwitch(request);
  // Restored after the swap is done, so the change of view itself is still a cut and later camera
  // changes in the airport blend again.
  SetDefaultBlend(AirportBlendSeconds);
}

void MiniGameController::FinishSeatingEntry(const SwitchRequest& request) {
  // The switch is over before the game starts: the game may ask for the airport from its start.
  _isSwitching = false;
  RaiseIfHeard(RagdollPanelEnabled, true);
  EndFade();
  const MiniGameData* seating = Entry(MiniGameType::Ragdoll);
  // Entry is looked up again because a step has passed since the swap. The environment is never
  // None here, as SeatingSwap has replaced it.
  if (MiniGame* game = seating != nullptr ? seating->miniGame.Get() : nullptr) game->StartMiniGame(request.environment);
  // Carries the game that was left: entering from the airport passes AirPort, while
  // FinishSeatingReturn passes Ragdoll.
  RaiseIfHeard(OnMiniGameComplete, request.previousType);
}

void MiniGameController::FinishSeatingReturn(const SwitchRequest& request) {
  // Released before the events, so a listener may request the next switch straight away.
  _isSwitching = false;
  RaiseIfHeard(RagdollPanelEnabled, false);
  EndFade();
  SetDefaultBlend(AirportBlendSeconds);
  RaiseIfHeard(OnMiniGameComplete, request.previousType);
}

// ---- scene -----------------------------------------------------------------------------------

const MiniGameData* MiniGameController::Entry(MiniGameType type) const {
  // The first entry whose game has the type wins, and entries with an unresolved game are skipped.
  // The pointer leads into _miniGames, so it holds only while that list is unchanged.
  for (const MiniGameData& data : _miniGames)
    if (const MiniGame* game = data.miniGame.Get(); game != nullptr && game->miniGameType == type) return &data;
  return nullptr;
}

AirportMiniGame* MiniGameController::AirportGame() const {
  const MiniGameData* entry = Entry(MiniGameType::AirPort);
  // Null also when the listed game has the airport's type but is not an AirportMiniGame.
  return entry != nullptr ? dynamic_cast<AirportMiniGame*>(entry->miniGame.Get()) : nullptr;
}

void MiniGameController::ShowRoot(const MiniGameData* entry, bool shown) {
  if (entry == nullptr) return;
  if (engine::GameObject* root = entry->MiniGameGo.Get()) root->SetActive(shown);
}

engine::Camera* MiniGameController::MainCamera() {
  // An empty handle triggers a fresh lookup, so a destroyed camera is replaced on the next call.
  // The brain is refreshed with it, since it sits on the same object.
  if (_mainCamera.Get() == nullptr) {
    _mainCamera = engine::RenderSystem::Of(GetWorld()).MainCamera();
    engine::Camera* camera = _mainCamera.Get();
    _blendController = camera != nullptr ? camera->GetGameObject().GetComponent<engine::CameraBrain>() : nullptr;
  }
  return _mainCamera.Get();
}

// The airport is drawn orthographically, both other games in perspective.
void MiniGameController::SetPerspective(bool perspective) {
  if (engine::Camera* camera = MainCamera()) camera->SetOrthographic(!perspective);
}

void MiniGameController::SetDefaultBlend(float seconds) {
  (void)MainCamera();
  // The call above fills _blendController if it has not been looked up yet; a camera without a
  // brain leaves the blend untouched.
  if (engine::CameraBrain* brain = _blendController.Get()) brain->SetDefaultBlend(seconds);
}

// ---- content ---------------------------------------------------------------------------------

void MiniGameController::CheckContent(engine::ContentCheck& check) const {
  SingletonBehaviour::CheckContent(check);
  constexpr std::string_view rule = "the level lists each of its games once";
  std::set<MiniGameType> listed;
  for (const MiniGameData& data : _miniGames) {
    const MiniGame* game = data.miniGame.Get();
    const engine::GameObject* root = data.MiniGameGo.Get();
    if (game == nullptr || root == nullptr) {
      check.Fail(*this, rule, "an entry without its root or its game");
      // Such an entry never reaches the listed set, so the final loop may report its game as
      // absent too.
      continue;
    }
    const std::string name(ToString(game->miniGameType));
    if (&game->GetGameObject() != root)
      check.Fail(*this, rule, "the " + name + " game is not on its entry's root '" + root->Name() + "'");
    // insert reports false for a type already in the set, which is how a duplicate is found.
    if (!listed.insert(game->miniGameType).second) check.Fail(*this, rule, "the " + name + " game is listed twice");
    // Play starts in the airport, so its root has to be active at load and the others inactive; a
    // game root active too early would run its OnEnable without a switch.
    const bool shownAtLoad = game->miniGameType == MiniGameType::AirPort;
    if (root->ActiveSelf() != shownAtLoad)
      check.Fail(*root, "only the airport's root is shown at load",
                 "the " + name + " root is " + (shownAtLoad ? "inactive" : "active") + " at load");
  }
  // Catches games that no complete entry provided.
  for (const MiniGameType type : {MiniGameType::AirPort, MiniGameType::Flight, MiniGameType::Ragdoll})
    if (!listed.contains(type)) check.Fail(*this, rule, "no entry for the " + std::string(ToString(type)) + " game");
}

// Static events outlive the controller, so their subscribers are dropped here and don't carry over
// past a reset.
void MiniGameController::ResetStatics() {
  FlightPanelEnabled.Clear();
  RagdollPanelEnabled.Clear();
  FlightGameStarted.Clear();
  AirportGameStarted.Clear();
  OnMiniGameComplete.Clear();
}

}  // namespace airport
