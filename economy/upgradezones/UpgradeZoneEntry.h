// What every upgrade zone does as the player comes and goes: the airport check, the pet's busy
// flag, the touch blocker and the params of the zone's popup.
#pragma once

#include <memory>

#include "characters/triggers/CharacterTrigger.h"
#include "engine/core/Handle.h"
#include "ui/popups/UpgradePopUpParams.h"

namespace engine {
class Collider;
class World;
}  // namespace engine

namespace airport {

class UpgradeController;

/// The player's trigger when `other` is the player and the airport is played (a mini-game
/// controller exists and its game is the airport); null otherwise.
[[nodiscard]] PlayerTrigger* PlayerInAirport(engine::Collider& other);

/// Marks the player behind `trigger` busy (or free) for the pet.
void SetBusyForPet(PlayerTrigger& trigger, bool busy);

/// The raycast preventer's image, when there is one, stops catching touches.
void ReleaseTouchBlocker(engine::World& world);

/// A zone trigger's entry (`entered`) or exit: for the player while the airport is played, sets
/// its busy-for-pet flag to `entered` and passes the collider on to the zone; anything else is ignored.
template <class Zone>
void PassZoneTrigger(Zone* zone, engine::Collider& other, bool entered) {
  PlayerTrigger* player = PlayerInAirport(other);
  if (player == nullptr) return;
  SetBusyForPet(*player, entered);
  if (zone == nullptr) return;
  if (entered)
    zone->OnUpgradeZoneTriggerEnter(other);
  else
    zone->OnUpgradeZoneTriggerExit(other);
}

/// New params of a zone's popup: queued, with the zone's upgrade controller and title.
template <class Params>
std::shared_ptr<Params> ZonePopupParams(const engine::Handle<UpgradeController>& controller, const char* title) {
  auto params = std::make_shared<Params>();
  params->NavigationType = NavigationType::Queue;
  params->upgradeController = controller;
  params->popupName = title;
  return params;
}

}  // namespace airport
