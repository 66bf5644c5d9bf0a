/*
 * Turns a player's entry into the exit trigger into dropping its boxes. OnTriggerEnter filters out
 * other colliders, and OnPlayerExit scatters the stack before raising the static event, so
 * listeners run after the drop.
 */
#include "economy/restaurants/RestaurantExitBehaviour.h"

#include "characters/player/PlayerController.h"
#include "characters/stacks/TailStackBehaviour.h"
#include "characters/triggers/CharacterTrigger.h"
#include "economy/restaurants/RestaurantInventoryController.h"

namespace airport {

void RestaurantExitBehaviour::OnTriggerEnter(engine::Collider& other) {
  const PlayerTrigger* trigger = PlayerTriggerOf(other);
  if (trigger != nullptr && trigger->GetPlayerController() != nullptr) OnPlayerExit(*trigger->GetPlayerController());
}

void RestaurantExitBehaviour::OnPlayerExit(PlayerController& player) {
  const RestaurantInventoryController* stock = _restaurantInventoryController.Get();
  // An unset stock reference counts as no delivery running, so the boxes are still dropped.
  if (stock != nullptr && stock->OnInventoryAnim()) return;
  TailStackBehaviour* stack = RestaurantInventoryController::PlayerBoxStack(player, _productType);
  // A player without a stack object for the product ends here, before the event is raised.
  if (stack == nullptr) return;
  stack->ScatterObjects(false);
  PlayerScatterObjectsPropagation.Raise();
}

void RestaurantExitBehaviour::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_productType", _productType);
  engine::Field(v, "_restaurantInventoryController", _restaurantInventoryController);
}

}  // namespace airport
