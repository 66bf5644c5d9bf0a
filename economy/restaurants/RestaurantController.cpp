/*
 * Switches the restaurant's walls when the building opens, either while its saved state is
 * restored or when it is activated in play. Both paths run the base class's work first and then
 * share OpenWalls.
 */
#include "economy/restaurants/RestaurantController.h"

#include "economy/restaurants/TruckController.h"
#include "engine/core/FieldVisitor.h"

namespace airport {

void RestaurantController::Awake() {
  BuildingControllerBase::Awake();
  _truckController = GetGameObject().GetComponentInChildren<TruckController>(true);
}

void RestaurantController::Initialize(bool currentStatus) {
  BuildingControllerBase::Initialize(currentStatus);
  // A restaurant restored as closed keeps its walls as the content set them.
  if (currentStatus) OpenWalls();
}

void RestaurantController::ActivateBuilding() {
  // Read before the base call, which may change the flag, so activating an already open restaurant
  // leaves the walls alone.
  const bool wasOpen = IsActivated;
  BuildingControllerBase::ActivateBuilding();
  if (!wasOpen) OpenWalls();
}

void RestaurantController::OpenWalls() {
  // Wall handles that no longer resolve are skipped, and the shared wall is optional.
  for (const auto& h : _wallsToCloseOnActivation)
    if (engine::GameObject* wall = h.Get()) wall->SetActive(false);
  if (engine::GameObject* shared = _sharedWall.Get(); shared != nullptr && !shared->ActiveSelf())
    shared->SetActive(true);
}

void RestaurantController::VisitFields(engine::FieldVisitor& v) {
  BuildingControllerBase::VisitFields(v);
  engine::Field(v, "_wallsToCloseOnActivation", _wallsToCloseOnActivation);
  engine::Field(v, "_sharedWall", _sharedWall);
}

}  // namespace airport
