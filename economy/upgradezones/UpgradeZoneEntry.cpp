/*
 * Holds the steps zone triggers share: narrowing a collider down to the player during airport
 * play, setting the player's busy flag for the pet, and stopping the raycast preventer's image
 * from catching touches.
 */
#include "economy/upgradezones/UpgradeZoneEntry.h"

#include "characters/player/PlayerController.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/ui/RawImage.h"
#include "foundation/uihelpers/RaycastPreventer.h"
#include "minigames/switching/MiniGameController.h"

namespace airport {

PlayerTrigger* PlayerInAirport(engine::Collider& other) {
  const MiniGameController* games = MiniGameController::Instance();
  // Without a controller the game is unknown, which counts as not being in the airport.
  if (games == nullptr || games->currentMiniGameType != MiniGameType::AirPort) return nullptr;
  return PlayerTriggerOf(other);
}

void SetBusyForPet(PlayerTrigger& trigger, bool busy) {
  if (PlayerController* player = trigger.GetPlayerController()) player->IsBusyForPet = busy;
}

void ReleaseTouchBlocker(engine::World& world) {
  if (RaycastPreventer* preventer = world.FindObjectOfType<RaycastPreventer>(true))
    if (auto* image = preventer->GetGameObject().GetComponent<engine::RawImage>();
        image != nullptr && image->RaycastTarget())
      image->SetRaycastTarget(false);
}

}  // namespace airport
