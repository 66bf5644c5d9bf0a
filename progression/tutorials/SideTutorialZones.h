// What the side tutorials do to a building's buy zone: hide it, show it, and find it for the camera.
#pragma once

#include "airport/buildings/BuildingControllerBase.h"
#include "characters/buyzones/BuildingContainer.h"
#include "engine/core/GameObject.h"
#include "progression/tutorials/TutorialManagers.h"

namespace airport::side_tutorials {

/// Hides the buy zone of every listed building that is not open (an open one keeps its look:
/// hiding would put its lock sprite over it); with `activeOnly`, only of buildings whose objects
/// are active.
inline void HideZones(const BuildingContainerList& list, bool activeOnly = false) {
  for (const auto& h : list) {
    const BuildingContainer* container = h.Get();
    BuildingControllerBase* building = container != nullptr ? container->Building() : nullptr;
    if (building == nullptr || building->IsActivated) continue;
    if (activeOnly && !container->GetGameObject().ActiveInHierarchy()) continue;
    building->ToggleActivationElements(false);
  }
}

/// Shows the buy zone of every listed building (with `activeOnly`, of those whose objects are active).
inline void ShowZones(const BuildingContainerList& list, bool activeOnly = false) {
  for (const auto& h : list) {
    const BuildingContainer* container = h.Get();
    BuildingControllerBase* building = container != nullptr ? container->Building() : nullptr;
    if (building == nullptr) continue;
    if (activeOnly && !container->GetGameObject().ActiveInHierarchy()) continue;
    building->ToggleActivationElements(true);
  }
}

/// The building's buy zone in its closed state; null without one.
inline engine::GameObject* ClosedZone(const BuildingContainer* container) {
  const BuildingControllerBase* building = container != nullptr ? container->Building() : nullptr;
  if (building == nullptr) return nullptr;
  if (engine::GameObject* zone = building->_closedBuildingActivationZone.Get()) return zone;
  const ActivationZoneBehaviour* zone = container->ClosedActivationZoneBehaviour();
  return zone != nullptr ? &zone->GetGameObject() : nullptr;
}

}  // namespace airport::side_tutorials
