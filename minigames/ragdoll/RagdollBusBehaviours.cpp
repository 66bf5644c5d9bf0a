/*
 * Runs the bus door that leads into the Ragdoll game. A countdown keeps the door's collider off,
 * saves the time left in the player data and switches the collider on when it ends. A player who
 * then enters the zone starts a gauge, and staying until it is full switches to the game. The end
 * of a seating game puts the full interval back and starts the countdown anew. Both routines hold
 * the door by handle and check it again after waiting.
 */
#include "minigames/ragdoll/RagdollBusBehaviours.h"

#include <cmath>
#include <cstdint>

#include "airport/game/InGameController.h"
#include "characters/player/PlayerController.h"
#include "characters/triggers/CharacterTrigger.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "foundation/routines/CoroutineController.h"
#include "minigames/switching/MiniGameController.h"
#include "minigames/switching/RagdollMiniGame.h"
#include "playerdata/GameConfig.h"
#include "playerdata/PlayerData.h"
#include "progression/pacing/InterstitialManager.h"
#include "ui/feedback/HapticController.h"
#include "ui/hud/InGamePanel.h"
#include "ui/navigation/Nav.h"
#include "ui/navigation/OverlayManager.h"
#include "ui/navigation/PopupManager.h"
#include "ui/world/BusDoorUIElement.h"

namespace airport {

namespace {

float Interval() { return static_cast<float>(GameConfig::BusInterval().Value()); }

}  // namespace

void RagdollBusBehaviours::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_fillImg", _fillImg);
  engine::Field(v, "_busDoorCanvas", _busDoorCanvas);
  engine::Field(v, "_busDoorUIElement", _busDoorUIElement);
}

BusDoorUIElement* RagdollBusBehaviours::GetBusDoorUIElement() const { return _busDoorUIElement.Get(); }

void RagdollBusBehaviours::Awake() {
  // This collider is both the zone the player enters and the record of whether the door is ready,
  // as IsDoorReady shows.
  _busDoorCollider = GetGameObject().GetComponent<engine::BoxCollider>();
  _gauge.Bind(_fillImg, _busDoorCanvas);
  if (_busDoorUIElement.Get() == nullptr)
    _busDoorUIElement = GetGameObject().GetComponentInChildren<BusDoorUIElement>(true);
}

void RagdollBusBehaviours::OnEnable() {
  // The callbacks hold a handle, so a door that no longer exists is skipped.
  engine::Handle<RagdollBusBehaviours> self(this);
  _levelDisposed = InGameController::LevelDisposed.Add(*this, [self] {
    if (RagdollBusBehaviours* door = self.Get()) door->Dispose();
  });
  _seatingEnded = RagdollMiniGame::RagdollMiniGameEndedPropagation.Add(*this, [self] {
    if (RagdollBusBehaviours* door = self.Get()) door->OnDoorRemainReset();
  });
}

void RagdollBusBehaviours::OnDisable() {
  _levelDisposed.Disconnect();
  _seatingEnded.Disconnect();
}

void RagdollBusBehaviours::Start() {
  GetRemainData();
  // The new id gives this door its own key, so stopping its countdown does not stop another
  // door's.
  _busDoorRemainRoutineKey = "_busDoorRemainRoutineKey" + GetWorld().NewGuid();
  _gauge.MakeKey(GetWorld(), "_busDoorTriggerActivationRoutineKey");
  _gauge.Show(false);
  StartDoorRemain();
}

// The saved time is used when it is below the interval. Otherwise it is cut to the interval and
// saved again: with an interval of 60, a saved 90 becomes 60 and a saved 25 stays 25.
void RagdollBusBehaviours::GetRemainData() {
  PlayerData& data = PlayerData::Instance();
  const float interval = Interval();
  const float saved = data.RemainRagdollBusTimeBySecond();
  if (saved < interval) {
    _busDoorRemain = saved;
    return;
  }
  _busDoorRemain = interval;
  data.SetRemainRagdollBusTimeBySecond(interval);
}

void RagdollBusBehaviours::StartDoorRemain() {
  // The door has to close before the countdown starts; the routine opens it again at its end.
  SetBusDoorCollider(false);
  if (BusDoorUIElement* sign = _busDoorUIElement.Get()) sign->ResetBusDoor();
  if (_busDoorRemainRoutineKey.empty()) return;  // before the first frame: the start runs it
  // A countdown still running under this key would otherwise go on beside the new one, and both
  // would write the saved time.
  StopKeyed(_busDoorRemainRoutineKey);
  CoroutineController::StartCoroutine(BusDoorRemainRoutine(this), _busDoorRemainRoutineKey);
}

void RagdollBusBehaviours::OnDoorRemainReset() {
  // Has to be saved before the restart, because the routine reads its time from the player data.
  PlayerData::Instance().SetRemainRagdollBusTimeBySecond(Interval());
  StartDoorRemain();
}

void RagdollBusBehaviours::SetBusDoorCollider(bool setActive) {
  if (engine::BoxCollider* zone = _busDoorCollider.Get()) zone->SetEnabled(setActive);
}

bool RagdollBusBehaviours::IsDoorReady() const {
  const engine::BoxCollider* zone = _busDoorCollider.Get();
  return zone != nullptr && zone->IsEnabled();
}

// Stops the countdown by its key as well, since CoroutineController runs it under that key and not
// as one of this component's own coroutines.
void RagdollBusBehaviours::Dispose() {
  _gauge.Show(false);
  _gauge.SetFill(GetWorld(), 1);
  StopAllCoroutines();
  StopKeyed(_busDoorRemainRoutineKey);
  _gauge.Stop();
}

void RagdollBusBehaviours::StopKeyed(const std::string& key) {
  if (!key.empty() && CoroutineController::IsCoroutineRunning(key)) CoroutineController::StopCoroutine(key);
}

bool RagdollBusBehaviours::IsActivationRunning() const { return _gauge.IsRunning(); }

bool RagdollBusBehaviours::IsCountdownRunning() const {
  return !_busDoorRemainRoutineKey.empty() && CoroutineController::IsCoroutineRunning(_busDoorRemainRoutineKey);
}

bool RagdollBusBehaviours::IsGaugeShown() const { return _gauge.IsShown(); }

float RagdollBusBehaviours::Fill() const { return _gauge.Fill(); }

// Clears the screen of popups and overlays, locks the top left controls, marks the player busy and
// pauses InterstitialManager. OnTriggerExit reverses the last three, so a change to one must be
// matched in the other.
void RagdollBusBehaviours::OnTriggerEnter(engine::Collider& other) {
  PlayerTrigger* trigger = PlayerTriggerOf(other);
  if (trigger == nullptr) return;
  if (PopupManager* popups = Nav::Popup()) popups->CloseNow();
  if (OverlayManager* overlays = Nav::Overlay()) overlays->Close();
  if (InGamePanel* hud = InGamePanel::Instance()) hud->TopLeftToggleUIInteractable(false);
  HapticController::StartMediumHaptic();
  if (PlayerController* player = trigger->GetPlayerController()) player->IsBusyForPet = true;
  if (InterstitialManager* pacing = InterstitialManager::Instance()) pacing->Pause();
  _gauge.SetFill(GetWorld(), 1);
  // A second entry while the gauge is filling must not start another routine.
  if (!IsActivationRunning()) _gauge.Start(BusDoorTriggerActivationRoutine(this));
}

void RagdollBusBehaviours::OnTriggerExit(engine::Collider& other) {
  PlayerTrigger* trigger = PlayerTriggerOf(other);
  if (trigger == nullptr) return;
  _gauge.Show(false);
  if (InGamePanel* hud = InGamePanel::Instance()) hud->TopLeftToggleUIInteractable(true);
  if (PlayerController* player = trigger->GetPlayerController()) player->IsBusyForPet = false;
  if (InterstitialManager* pacing = InterstitialManager::Instance()) pacing->Resume(0);
  _gauge.SetFill(GetWorld(), 1);
  // Leaving early cancels the activation, so the switch to the game is not reached.
  _gauge.Stop();
}

engine::Routine RagdollBusBehaviours::BusDoorRemainRoutine(engine::Handle<RagdollBusBehaviours> self) {
  RagdollBusBehaviours* door = self.Get();
  if (door == nullptr) co_return;
  door->GetRemainData();
  BusDoorUIElement* sign = door->_busDoorUIElement.Get();
  if (sign != nullptr) sign->SetBusDoorText(true);
  // The count starts one below the whole seconds: 60 shows 59 and takes 59 waits. With 0.5 left it
  // starts at -1, the loop is skipped and the door opens at once.
  auto timer = static_cast<std::int32_t>(std::floor(door->_busDoorRemain)) - 1;
  if (sign != nullptr) sign->WriteBusDoorText(timer);
  while (timer > 0) {
    co_yield engine::WaitForSeconds(1.0);
    // The door and its sign may have gone during the wait, so both are fetched again before use.
    if ((door = self.Get()) == nullptr) co_return;
    --timer;
    if ((sign = door->_busDoorUIElement.Get()) != nullptr) sign->WriteBusDoorText(timer);
    // Saving after each second lets a later start go on from here; a finished count has saved 0,
    // which opens the door without a wait.
    PlayerData::Instance().SetRemainRagdollBusTimeBySecond(static_cast<float>(timer));
  }
  if ((sign = door->_busDoorUIElement.Get()) != nullptr) {
    sign->SetBusDoorText(false);
    sign->SetBusReady();
  }
  // Opened last, when the sign already shows the bus as ready.
  door->SetBusDoorCollider(true);
}

engine::Routine RagdollBusBehaviours::BusDoorTriggerActivationRoutine(engine::Handle<RagdollBusBehaviours> self) {
  RagdollBusBehaviours* door = self.Get();
  if (door == nullptr) co_return;
  door->_gauge.SetFill(door->GetWorld(), 0);
  door->_gauge.Show(true);
  // Waits here until the gauge has run through its steps. OnTriggerExit and Dispose can stop the
  // routine at this point, so what follows needs a player who stayed.
  co_yield door->_gauge.FillSteps(door->GetWorld());
  if ((door = self.Get()) == nullptr) co_return;
  HapticController::StartMediumHaptic();
  if (MiniGameController* miniGames = MiniGameController::Instance())
    miniGames->SwitchMiniGame(MiniGameType::Ragdoll, VehicleEnvironment::Bus, std::string());
  door->_gauge.Show(false);
}

}  // namespace airport
