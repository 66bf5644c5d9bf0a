/*
 * Feeds restaurant customers from the shared stock, which is reached through the restaurant's
 * manager. CanServe checks the stock beforehand, Serve takes one serving and hands over the tray,
 * and NextStationHasRoom asks the manager about the tables.
 */
#include "economy/restaurants/KitchenController.h"

#include "economy/restaurants/RestaurantCustomerBehaviour.h"
#include "economy/restaurants/RestaurantInventoryController.h"
#include "economy/restaurants/RestaurantManager.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"

namespace airport {

namespace {
// Null when the counter has no manager or the manager has no stock; both callers test for it.
RestaurantInventoryController* StockOf(const RestaurantCounter& k) {
  const RestaurantManager* manager = k.GetRestaurantManager();
  return manager != nullptr ? manager->GetRestaurantInventoryController() : nullptr;
}
}  // namespace

bool KitchenController::CanServe() const {
  const RestaurantInventoryController* stock = StockOf(*this);
  return stock != nullptr && stock->CheckStocks();
}

void KitchenController::Serve(RestaurantCustomerBehaviour& customer) {
  // A stock that is not ready yet (boxes still flying in) serves anyway.
  RestaurantInventoryController* stock = StockOf(*this);
  // The null test comes first, so the spend is tried only on an existing stock. A refused spend
  // logs the same message as a missing stock, and in both cases the customer still gets the tray
  // below.
  if (stock == nullptr || !stock->TrySpendStock(1)) engine::Debug::LogError("Stock not found!");
  customer.OnFoodCarryingStarted(_productType);
}

bool KitchenController::NextStationHasRoom() const {
  const RestaurantManager* manager = GetRestaurantManager();
  return manager != nullptr && manager->IsThereAvailablePlaceInTables();
}

// The kitchen signals when the customer leaves, whereas the cash desk signals while serving.
void KitchenController::OnCustomerLeft() { RaiseCashKitchenDeskSignal(); }

void KitchenController::VisitFields(engine::FieldVisitor& v) {
  BuildingControllerBase::VisitFields(v);
  engine::Field(v, "_productType", _productType);
}

}  // namespace airport
