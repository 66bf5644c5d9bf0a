/*
 * Gathers the store component types in a single function, so that the code filling a component
 * registry needs only this header and none of the individual store headers.
 */
#include "economy/stores/StoreComponents.h"

#include "economy/stores/ShelfController.h"
#include "economy/stores/ShelfTrigger.h"
#include "economy/stores/StorageShelfController.h"
#include "economy/stores/StoreController.h"
#include "economy/stores/StoreCustomerBehaviour.h"
#include "economy/stores/StoreExitBehaviour.h"
#include "economy/stores/StoreInitializeController.h"
#include "economy/stores/StoreInventoryController.h"
#include "economy/stores/StoreItemBehaviour.h"
#include "economy/stores/StoreManager.h"
#include "economy/stores/StoreWarehouseShelfController.h"
#include "economy/stores/WarehouseItemsSpawnerController.h"

namespace airport {

// Each type must be complete here because it is a template argument, hence the list of includes; a
// new store component needs its include and a line below.
void RegisterStoreComponents(engine::ComponentRegistry& registry) {
  registry.Register<StoreManager>();
  registry.Register<StoreController>();
  registry.Register<ShelfController>();
  registry.Register<ShelfTrigger>();
  registry.Register<StoreCashDeskController>();
  registry.Register<StoreCustomerBehaviour>();
  registry.Register<StoreInventoryController>();
  registry.Register<StoreWarehouseShelfController>();
  // No include bears this type's name; its declaration arrives through another of the store
  // headers above.
  registry.Register<StoreItemController>();
  registry.Register<StoreItemBehaviour>();
  registry.Register<WarehouseItemsSpawnerController>();
  registry.Register<StorageShelfController>();
  registry.Register<StoreInitializeController>();
  registry.Register<StoreExitBehaviour>();
}

}  // namespace airport
