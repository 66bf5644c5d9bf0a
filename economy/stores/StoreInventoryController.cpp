#include "economy/stores/StoreInventoryController.h"

#include "characters/tickets/CollectibleBulkBehaviour.h"
#include "economy/stores/StoreController.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

namespace airport {

void StoreInventoryController::Awake() {
  _inventoryBulk = GetGameObject().GetComponentInChildren<CollectibleBulkBehaviour>(true);
  _storeController = GetGameObject().GetComponentInParent<StoreController>(true);
}

void StoreInventoryController::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_storeType", _storeType);
  engine::Field(v, "_storeItemType", _storeItemType);
}

}  // namespace airport
