/*
 * Passes the building's open state on to the WaitingArea found among its children in Awake;
 * without one, only the base class acts.
 */
#include "airport/buildings/WaitingBuildingController.h"

#include "airport/stages/WaitingArea.h"
#include "engine/core/GameObject.h"

namespace airport {

void WaitingBuildingController::Awake() {
  BuildingControllerBase::Awake();
  // The search includes inactive children, so seats switched off at this point are still found.
  _waitingArea = GetGameObject().GetComponentInChildren<WaitingArea>(true);
}

void WaitingBuildingController::Initialize(bool currentStatus) {
  BuildingControllerBase::Initialize(currentStatus);
  if (WaitingArea* area = _waitingArea.Get()) area->IsActivated = currentStatus;
}

void WaitingBuildingController::ActivateBuilding() {
  BuildingControllerBase::ActivateBuilding();
  if (WaitingArea* area = _waitingArea.Get()) area->IsActivated = true;
}

}  // namespace airport
