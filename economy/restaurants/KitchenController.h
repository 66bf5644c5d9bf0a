// A restaurant's kitchen: the customer at the front of its queue gets its food out of the stock.
#pragma once

#include "economy/restaurants/RestaurantCounter.h"

namespace airport {

/// Serves as every counter does once the restaurant has stock; serving spends one serving of the
/// current box and hands the customer its tray; the fed customer leaves once a table has an
/// available seat (and the kitchen then raises its mission signal).
class KitchenController final : public RestaurantCounter {
  ENGINE_COMPONENT(KitchenController, "KitchenController")

 public:
  KitchenController() = default;
  KitchenController(const KitchenController& other) : RestaurantCounter(other), _productType(other._productType) {}

  [[nodiscard]] RestaurantStage CounterStage() const override { return RestaurantStage::Kitchen; }
  [[nodiscard]] ProductType GetProductType() const { return _productType; }
  void VisitFields(engine::FieldVisitor& v) override;

  ProductType _productType = ProductType::Burger;

 protected:
  [[nodiscard]] bool CanServe() const override;
  void Serve(RestaurantCustomerBehaviour& customer) override;
  [[nodiscard]] bool NextStationHasRoom() const override;
  void OnCustomerLeft() override;
};

}  // namespace airport
