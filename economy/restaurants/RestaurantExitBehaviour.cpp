#include "economy/restaurants/RestaurantExitBehaviour.h"

#include "characters/triggers/CharacterTrigger.h"
#include "economy/restaurants/RestaurantInventoryController.h"

namespace airport {

void RestaurantExitBehaviour::OnTriggerEnter(engine::Collider& other) {
  if (PlayerTriggerOf(other) != nullptr) OnPlayerExit();
}

void RestaurantExitBehaviour::OnPlayerExit() {
  const RestaurantInventoryController* stock = _restaurantInventoryController.Get();
  if (stock != nullptr && stock->OnInventoryAnim()) return;
  // The player's box stack of this product drops its boxes (the box stacks' scatter).
  PlayerScatterObjectsPropagation.Raise();
}

void RestaurantExitBehaviour::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_productType", _productType);
  engine::Field(v, "_restaurantInventoryController", _restaurantInventoryController);
}

}  // namespace airport
