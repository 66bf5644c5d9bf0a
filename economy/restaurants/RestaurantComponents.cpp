/*
 * Lists the restaurant component types in one function, so that a caller holding a registry can
 * add them all with a single call.
 */
#include "economy/restaurants/RestaurantComponents.h"

#include "economy/restaurants/Box.h"
#include "economy/restaurants/BoxAreaBehaviour.h"
#include "economy/restaurants/BoxModelBehaviour.h"
#include "economy/restaurants/CashDeskController.h"
#include "economy/restaurants/FoodBehaviour.h"
#include "economy/restaurants/KitchenController.h"
#include "economy/restaurants/RestaurantController.h"
#include "economy/restaurants/RestaurantCustomerBehaviour.h"
#include "economy/restaurants/RestaurantExitBehaviour.h"
#include "economy/restaurants/RestaurantInventoryController.h"
#include "economy/restaurants/RestaurantManager.h"
#include "economy/restaurants/ScatterObjectBehaviour.h"
#include "economy/restaurants/SeatBubbleBehaviour.h"
#include "economy/restaurants/TableController.h"
#include "economy/restaurants/TableTrigger.h"
#include "economy/restaurants/TruckController.h"

namespace airport {

// Each type is passed as a template argument, so its full definition has to be included above. A
// new restaurant component needs both its header and a line here. The registry belongs to the
// caller, and no reference to it is kept.
void RegisterRestaurantComponents(engine::ComponentRegistry& registry) {
  registry.Register<RestaurantCustomerBehaviour>();
  registry.Register<FoodBehaviour>();
  registry.Register<RestaurantManager>();
  registry.Register<RestaurantController>();
  // The cash desk and the kitchen are registered as concrete classes; their common base,
  // RestaurantCounter, has no entry of its own.
  registry.Register<CashDeskController>();
  registry.Register<KitchenController>();
  registry.Register<TableController>();
  registry.Register<TableTrigger>();
  registry.Register<Box>();
  registry.Register<BoxAreaBehaviour>();
  registry.Register<RestaurantInventoryController>();
  registry.Register<TruckController>();
  registry.Register<RestaurantExitBehaviour>();
  registry.Register<BoxModelBehaviour>();
  registry.Register<SeatBubbleBehaviour>();
  registry.Register<ScatterObjectBehaviour>();
}

}  // namespace airport
