/*
 * Resolves once, at wake-up, what a warehouse shelf offers others: the display item for its kind
 * of goods, from the item controller on the same object, and the pile.
 */
#include "economy/stores/StoreWarehouseShelfController.h"

#include "characters/tickets/CollectibleBulkBehaviour.h"
#include "economy/stores/StoreItemBehaviour.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace airport {

void StoreWarehouseShelfController::Awake() {
  _storeItemController = GetComponent<StoreItemController>();
  if (_storeItemController != nullptr)
    _storeItem = _storeItemController->ItemOf(_storeItemType);
  else
    engine::Debug::LogError("StoreWarehouseShelfController '" + GetGameObject().Name() + "': no StoreItemController");
  // The pile sits beside the shelf, not below it, so the search starts at the parent; without a
  // parent the pile stays null.
  const engine::Transform* parent = GetTransform().Parent();
  _collectibleBulkBehaviour =
      parent != nullptr ? parent->GetGameObject().GetComponentInChildren<CollectibleBulkBehaviour>(true) : nullptr;
}

void StoreWarehouseShelfController::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_storeItemType", _storeItemType);
  engine::Field(v, "_interactionTransform", _interactionTransform);
}

}  // namespace airport
