// A restaurant's cash desk: the customer at the front of its queue pays two tickets into its pile.
#pragma once

#include "economy/restaurants/RestaurantCounter.h"

namespace airport {

/// Serves as every counter does; serving takes two tickets into the desk's pile (and raises the
/// desk's mission signal); the paid customer leaves once some kitchen's back slot is free.
class CashDeskController final : public RestaurantCounter {
  ENGINE_COMPONENT(CashDeskController, "CashDeskController")

 public:
  CashDeskController() = default;
  CashDeskController(const CashDeskController& other) : RestaurantCounter(other) {}

  [[nodiscard]] RestaurantStage CounterStage() const override { return RestaurantStage::CashDesk; }

 protected:
  void Serve(RestaurantCustomerBehaviour& customer) override;
  [[nodiscard]] bool NextStationHasRoom() const override;
};

}  // namespace airport
