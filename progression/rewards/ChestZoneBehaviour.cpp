/*
 * Turns the player's trigger contacts with the zone into the bag's popup and the player's busy
 * mark, ignoring other colliders. Exit records the time that the next entry is measured against.
 */
#include "progression/rewards/ChestZoneBehaviour.h"

#include "characters/player/PlayerController.h"
#include "characters/triggers/CharacterTrigger.h"
#include "engine/core/World.h"
#include "ui/navigation/GameContentTypes.h"
#include "ui/navigation/Nav.h"

namespace airport {

namespace {

void SetBusy(bool busy) {
  if (PlayerController* player = PlayerController::Find()) player->IsBusyForPet = busy;
}

}  // namespace

void ChestZoneBehaviour::Awake() { _upgradeTriggerLastExitTime = GetWorld().Time().time; }

void ChestZoneBehaviour::OnTriggerEnter(engine::Collider& other) {
  if (PlayerTriggerOf(other) == nullptr) return;
  // An exit at 10.0 s blocks an entry at 10.3 s but not one at 10.5 s; a blocked entry is dropped,
  // not postponed.
  if (GetWorld().Time().time - _upgradeTriggerLastExitTime < kReentryGuardSeconds) return;
  SetBusy(true);
  if (PopupManager* popups = Nav::Popup()) popups->Register(GameContentTypes::DropChestPopUp, NavigationType::Stack);
}

void ChestZoneBehaviour::OnTriggerExit(engine::Collider& other) {
  if (PlayerTriggerOf(other) == nullptr) return;
  _upgradeTriggerLastExitTime = GetWorld().Time().time;
  SetBusy(false);
  PopupManager* popups = Nav::Popup();
  const PopupView* active = popups != nullptr ? popups->ActivePopupView() : nullptr;
  // Checked first so that stepping off does not act on a different popup that is showing.
  if (active != nullptr && active->ContentType == GameContentTypes::DropChestPopUp)
    popups->Close(GameContentTypes::DropChestPopUp);
}

}  // namespace airport
