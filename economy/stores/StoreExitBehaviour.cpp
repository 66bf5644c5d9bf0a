/*
 * Empties the player's goods stack for one store type when the player's trigger collider enters
 * the zone. The collider leads to a PlayerTrigger, the trigger to the player and the player to its
 * stack; a link missing at any step ends the call without effect.
 */
#include "economy/stores/StoreExitBehaviour.h"

#include "characters/player/PlayerController.h"
#include "characters/stacks/StoreItemStackBehaviour.h"
#include "characters/triggers/CharacterTrigger.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

namespace airport {

void StoreExitBehaviour::OnTriggerEnter(engine::Collider& other) {
  if (_collectibleType != CollectibleType::StoreItem) return;
  const PlayerTrigger* trigger = other.GetComponent<PlayerTrigger>();
  if (PlayerController* player = trigger != nullptr ? trigger->GetPlayerController() : nullptr)
    DropCarriedGoods(*player);
}

void StoreExitBehaviour::DropCarriedGoods(PlayerController& player) const {
  if (StoreItemStackBehaviour* stack = player.GetStoreItemStack(_storeType)) stack->ScatterObjects(true);
}

void StoreExitBehaviour::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_collectibleType", _collectibleType);
  engine::Field(v, "_storeType", _storeType);
}

}  // namespace airport
