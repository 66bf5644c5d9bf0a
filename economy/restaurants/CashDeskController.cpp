/*
 * Charges the customer being served by dropping tickets at the passenger's position, then lets the
 * customer move on according to the room in the kitchens.
 */
#include "economy/restaurants/CashDeskController.h"

#include "characters/passengers/PassengerController.h"
#include "economy/restaurants/RestaurantCustomerBehaviour.h"
#include "economy/restaurants/RestaurantManager.h"

namespace airport {

namespace {
constexpr int kTicketsPerCustomer = 2;
}  // namespace

void CashDeskController::Serve(RestaurantCustomerBehaviour& customer) {
  if (const PassengerController* passenger = customer.GetPassengerController())
    SpawnTickets(passenger->GetTransform().Position(), kTicketsPerCustomer);
  // The signal is raised even when the customer has no passenger and so no tickets were spawned.
  RaiseCashKitchenDeskSignal();
}

bool CashDeskController::NextStationHasRoom() const {
  const RestaurantManager* manager = GetRestaurantManager();
  // Without a manager the answer is no room.
  return manager != nullptr && manager->IsThereAvailablePlaceInKitchens();
}

}  // namespace airport
