// The serving loop shared by a restaurant's cash desks and kitchens.
#pragma once

#include "airport/buildings/BuildingControllerBase.h"
#include "economy/restaurants/RestaurantTypes.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"

namespace airport {

class RestaurantCustomerBehaviour;
class RestaurantManager;

/// Serves the arrived front of its queue, one customer at a time, once it stands in its slot: the
/// customer is in process at this station, the worker's wait runs (player 0.75 s, employee 0.5 s,
/// boosted employee 0.34 s of scaled time), then, once the counter is worked and can serve, it is
/// served; it stays at the front until the next station has room, then leaves the queue ready for
/// that station, and the counter rests 1 s. Nothing is dropped while it waits.
class RestaurantCounter : public BuildingControllerBase {
 public:
  [[nodiscard]] RestaurantManager* GetRestaurantManager() const;
  /// The station this counter is for its customers.
  [[nodiscard]] virtual RestaurantStage CounterStage() const = 0;

  void Awake() override;
  void Start() override;

 protected:
  RestaurantCounter() = default;
  RestaurantCounter(const RestaurantCounter& other) : BuildingControllerBase(other) {}

  /// Whether the worked counter can serve now (the kitchen waits for stock).
  [[nodiscard]] virtual bool CanServe() const { return true; }
  /// Serves the customer at the front (the desk takes its money, the kitchen hands its tray).
  virtual void Serve(RestaurantCustomerBehaviour& customer) = 0;
  /// The next station has room for the served customer.
  [[nodiscard]] virtual bool NextStationHasRoom() const = 0;
  /// The customer left the counter, ready for the next station.
  virtual void OnCustomerLeft() {}
  /// The mission signal of a desk taking money or a kitchen letting a fed customer go.
  void RaiseCashKitchenDeskSignal() const;

 private:
  static engine::Routine ServingRoutine(engine::Handle<RestaurantCounter> self);
  engine::Handle<RestaurantManager> _restaurantManager;
};

}  // namespace airport
