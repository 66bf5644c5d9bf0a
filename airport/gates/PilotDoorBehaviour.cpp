/*
 * Turns standing at a full gate's pilot door into a departure. Trigger contacts keep a guest list
 * and start one gauge routine; when the gauge is full, CompleteDoor gives the plane to the player
 * or else to the activator pilot. The gate's IsGateBusy flag is shared with the pilot's own door
 * watch and blocks a new gauge while it is set. SetActivatorPilot has to name the pilot before it
 * walks in, because a listed pilot that is not the activator starts nothing.
 */
#include "airport/gates/PilotDoorBehaviour.h"

#include <algorithm>

#include "airport/buildings/GateController.h"
#include "airport/game/InGameController.h"
#include "airport/game/LevelBehaviour.h"
#include "airport/gates/PilotController.h"
#include "airport/gates/PilotTrigger.h"
#include "characters/player/PlayerController.h"
#include "characters/triggers/CharacterTrigger.h"
#include "economy/records/BuildingInformation.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "foundation/startup/GeneralEngineDataUtility.h"
#include "minigames/switching/MiniGameController.h"
#include "playerdata/GameConfig.h"
#include "progression/pacing/InterstitialManager.h"
#include "ui/feedback/HapticController.h"
#include "ui/hud/InGamePanel.h"
#include "ui/navigation/GameContentTypes.h"
#include "ui/navigation/Nav.h"
#include "ui/world/PilotDoorUIElement.h"

namespace airport {

void PilotDoorBehaviour::Awake() {
  _canvas = GetGameObject().GetComponentInChildren<engine::Canvas>(true);
  _gauge.Bind(_fillImg, _canvas);
  _gauge.MakeKey(GetWorld(), "_pilotDoorRoutineKey");
  _gateController = GetGameObject().GetComponentInParent<GateController>(true);
  engine::Camera* camera = engine::Camera::Main(GetWorld());
  if (engine::Canvas* canvas = _canvas.Get(); canvas != nullptr && camera != nullptr) canvas->SetWorldCamera(camera);
  _gauge.Show(false);
  _camTransform = camera;
}

void PilotDoorBehaviour::OnEnable() {
  // The callback holds a handle instead of `this`, so a disposal raised after the door is gone
  // does nothing.
  engine::Handle<PilotDoorBehaviour> self(this);
  _levelDisposed = InGameController::LevelDisposed.Add(*this, [self] {
    if (PilotDoorBehaviour* door = self.Get()) door->Dispose();
  });
}

void PilotDoorBehaviour::OnDisable() { _levelDisposed.Disconnect(); }

void PilotDoorBehaviour::LateUpdate() {
  engine::Canvas* canvas = _canvas.Get();
  const engine::Camera* camera = _camTransform.Get();
  // The gauge copies the camera's rotation, and only while it is shown, so a hidden canvas costs
  // no transform work.
  if (canvas == nullptr || camera == nullptr || !IsCanvasShown()) return;
  canvas->GetTransform().SetRotation(camera->GetTransform().Rotation());
}

void PilotDoorBehaviour::SetActivatorPilot(PilotController* pilot) { _activatorPilot = pilot; }

PilotController* PilotDoorBehaviour::ActivatorPilot() const { return _activatorPilot.Get(); }

GateController* PilotDoorBehaviour::Gate() const { return _gateController.Get(); }

void PilotDoorBehaviour::Dispose() {
  _gauge.Show(false);
  _gauge.SetFill(GetWorld(), 1);
  StopAllCoroutines();
  _gauge.Stop();
}

bool PilotDoorBehaviour::IsDoorRoutineRunning() const { return _gauge.IsRunning(); }

bool PilotDoorBehaviour::IsCanvasShown() const { return _gauge.IsShown(); }

float PilotDoorBehaviour::Fill() const { return _gauge.Fill(); }

bool PilotDoorBehaviour::HasGuest(const CharacterControllerBase* guest) const {
  if (guest == nullptr) return false;
  return std::any_of(_doorGuests.begin(), _doorGuests.end(),
                     [guest](const engine::Handle<CharacterControllerBase>& h) { return h.Get() == guest; });
}

bool PilotDoorBehaviour::IsGateBusy() const {
  const GateController* gate = _gateController.Get();
  return gate != nullptr && gate->IsGateBusy;
}

bool PilotDoorBehaviour::IsDaySystemPopupActive() {
  const PopupManager* popups = Nav::Popup();
  return popups != nullptr && popups->ActiveContentType() == GameContentTypes::NewInterstitialDaySystemPopup;
}

void PilotDoorBehaviour::OnTriggerEnter(engine::Collider& other) {
  // A guest that vanished (a destroyed pilot) leaves the door as if nobody had stood in it.
  const bool vanished =
      std::any_of(_doorGuests.begin(), _doorGuests.end(),
                  [](const engine::Handle<CharacterControllerBase>& h) { return h.Get() == nullptr; });
  // This runs before the entering character is looked at, because both start tests below need a
  // gate that is not busy. One lost handle empties the whole list; the character entering now is
  // then added as its first guest.
  if (vanished) {
    if (GateController* gate = _gateController.Get()) gate->IsGateBusy = false;
    _doorGuests.clear();
  }
  if (PlayerTrigger* trigger = PlayerTriggerOf(other)) {
    PlayerController* player = trigger->GetPlayerController();
    if (player == nullptr) return;
    // The day-system popup is left open on purpose of this test; while it is active, CompleteDoor
    // also refuses the player.
    if (PopupManager* popups = Nav::Popup(); popups != nullptr && !IsDaySystemPopupActive()) popups->CloseNow();
    if (InGamePanel* hud = InGamePanel::Instance()) hud->TopLeftToggleUIInteractable(false);
    HapticController::StartMediumHaptic();
    // The test keeps a character from being listed twice when it enters again without having been
    // removed.
    if (!HasGuest(player)) _doorGuests.emplace_back(player);
    _activatorPlayer = player;
    player->IsBusyForPet = true;
    if (InterstitialManager* pacing = InterstitialManager::Instance()) pacing->Pause();
    _playerTriggerTime = GeneralEngineDataUtility::CTime;
    if (!IsDoorRoutineRunning() && !IsGateBusy() && !_doorGuests.empty()) _gauge.Start(PilotDoorRoutine(this));
    return;
  }
  if (PilotTrigger* trigger = PilotTriggerOf(other)) {
    PilotController* pilot = trigger->GetPilotController();
    if (pilot == nullptr) return;
    if (!HasGuest(pilot)) _doorGuests.emplace_back(pilot);
    // Only the activator pilot starts the gauge. Another pilot crossing the zone is listed but has
    // no effect here, and with no activator set HasGuest gets null and answers false.
    if (!IsDoorRoutineRunning() && !IsGateBusy() && HasGuest(_activatorPilot.Get()))
      _gauge.Start(PilotDoorRoutine(this));
  }
}

void PilotDoorBehaviour::OnTriggerStay(engine::Collider& other) {
  // Each contact renews the time that CompleteDoor compares with its window, so a player who stays
  // in the zone remains eligible however long the gauge takes.
  if (PlayerTriggerOf(other) != nullptr) _playerTriggerTime = GeneralEngineDataUtility::CTime;
}

void PilotDoorBehaviour::OnTriggerExit(engine::Collider& other) {
  if (PlayerTrigger* trigger = PlayerTriggerOf(other)) {
    PlayerController* player = trigger->GetPlayerController();
    if (InGamePanel* hud = InGamePanel::Instance()) hud->TopLeftToggleUIInteractable(true);
    _activatorPlayer = nullptr;
    std::erase_if(_doorGuests,
                  [player](const engine::Handle<CharacterControllerBase>& h) { return h.Get() == player; });
    if (player != nullptr) player->IsBusyForPet = false;
    if (InterstitialManager* pacing = InterstitialManager::Instance()) pacing->Resume(0);
    _playerTriggerTime = 0;
  }
  // The gauge stops only when neither activator is listed. If the player leaves while the called
  // pilot is still a guest, the gauge runs on, and CompleteDoor takes the pilot's branch because
  // the player handle was cleared above.
  if (!HasGuest(_activatorPilot.Get()) && !HasGuest(_activatorPlayer.Get())) {
    _gauge.Show(false);
    _gauge.SetFill(GetWorld(), 1);
    _gauge.Stop();
  }
}

engine::Routine PilotDoorBehaviour::PilotDoorRoutine(engine::Handle<PilotDoorBehaviour> self) {
  PilotDoorBehaviour* door = self.Get();
  if (door == nullptr || !door->_gauge.HasCanvas()) co_return;
  // The fill restarts from 0 each time; Dispose and the exit handler leave it at 1 while hidden.
  door->_gauge.SetFill(door->GetWorld(), 0);
  door->_gauge.Show(true);
  if (door->IsGateBusy()) co_return;
  co_yield door->_gauge.FillSteps(door->GetWorld());
  // The door may have been destroyed during the fill, so the handle is resolved again before it is
  // used.
  if ((door = self.Get()) != nullptr) door->CompleteDoor();
}

void PilotDoorBehaviour::CompleteDoor() {
  _gauge.Show(false);
  GateController* gate = _gateController.Get();
  // The level gets this gate's quota ahead of the branch below, so it is already set when either a
  // mini-game or a pilot's flight starts.
  if (gate != nullptr)
    if (LevelBehaviour* level = LevelBehaviour::Instance()) level->SetPlanePaseengerQuota(gate->Quota());
  const float now = GeneralEngineDataUtility::CTime;
  // The player takes the plane only with a live handle, a recent contact and no day-system popup.
  // With now = 12.0 the limit is 11.5: last seen at 11.6 counts, last seen at 11.4 passes the
  // plane to the pilot.
  if (_activatorPlayer.Get() != nullptr && _playerTriggerTime >= now - PlayerPresenceWindow &&
      !IsDaySystemPopupActive()) {
    HapticController::StartMediumHaptic();
    const BuildingInformation* info = gate != nullptr ? gate->GetBuildingInformation() : nullptr;
    const std::string gateId = info != nullptr ? info->Id() : std::string();
    if (MiniGameController* miniGames = MiniGameController::Instance()) {
      // With the management switch off the flight game starts even when the gate has no building
      // information, with an empty id; the ragdoll game needs that information.
      if (!GameConfig::ManagementMinigameEnabled().Value())
        miniGames->SwitchMiniGame(MiniGameType::Flight, gateId);
      else if (info != nullptr)
        miniGames->SwitchMiniGame(MiniGameType::Ragdoll, VehicleEnvironment::Plane, gateId);
    }
    _activatorPlayer = nullptr;
    if (gate != nullptr) {
      // Setting the flag also ends the wait of a pilot sent to this gate: not being in flight, it
      // removes itself and its flight record.
      gate->IsGateBusy = true;
      if (PilotDoorUIElement* text = gate->GetPilotDoorUIElement()) text->SetInFlight();
    }
  } else {
    PilotController* pilot = _activatorPilot.Get();
    if (pilot == nullptr) return;   // the guests stay listed
    pilot->InvokeGateActivation();  // the pilot manager starts the flight while the gate is still free
    if (gate != nullptr) {
      // The flag comes after the activation because the pilot's door watch reacts to it: set
      // earlier, it could find the pilot not yet in flight and destroy it.
      gate->IsGateBusy = true;
      if (engine::GameObject* zone = gate->PilotDoorActivationZone()) zone->SetActive(false);
    }
  }
  // Clearing the list means that the next departure needs a new entry into the zone.
  _doorGuests.clear();
}

void PilotDoorBehaviour::VisitFields(engine::FieldVisitor& v) { engine::Field(v, "_fillImg", _fillImg); }

}  // namespace airport
