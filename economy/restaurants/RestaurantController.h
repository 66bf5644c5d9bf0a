// The restaurant building: opening it opens the restaurant's walls; it holds the supply truck.
#pragma once

#include <vector>

#include "airport/buildings/BuildingControllerBase.h"
#include "economy/restaurants/TruckController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace airport {

class TruckController;

/// Opened (bought, or restored as open), it hides the walls that close the restaurant and shows
/// the shared wall.
class RestaurantController final : public BuildingControllerBase {
  ENGINE_COMPONENT(RestaurantController, "RestaurantController")

 public:
  RestaurantController() = default;
  RestaurantController(const RestaurantController& other)
      : BuildingControllerBase(other),
        _wallsToCloseOnActivation(other._wallsToCloseOnActivation),
        _sharedWall(other._sharedWall) {}

  void Initialize(bool currentStatus) override;
  void ActivateBuilding() override;
  /// The first truck among the descendants, inactive ones included; null when none.
  [[nodiscard]] TruckController* GetTruckController() const { return _truckController.Get(); }

  void Awake() override;
  void VisitFields(engine::FieldVisitor& v) override;

  std::vector<engine::Handle<engine::GameObject>> _wallsToCloseOnActivation;
  engine::Handle<engine::GameObject> _sharedWall;

 private:
  void OpenWalls();
  engine::Handle<TruckController> _truckController;
};

}  // namespace airport
