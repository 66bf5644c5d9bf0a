/*
 * Switches the stop's objects on and off from one config flag and the building's bought state.
 * Awake shows one of two object sets by the flag, Initialize then either hands over to the base
 * building or hides the stop, and ActivateBuilding hides the closed-stop objects once the base has
 * opened it.
 */
#include "minigames/ragdoll/RagdollBusController.h"

#include "engine/core/FieldVisitor.h"
#include "playerdata/GameConfig.h"

namespace airport {

namespace {

void Show(const std::vector<engine::Handle<engine::GameObject>>& objects, bool shown) {
  for (const auto& h : objects)
    if (engine::GameObject* go = h.Get()) go->SetActive(shown);
}

}  // namespace

void RagdollBusController::VisitFields(engine::FieldVisitor& v) {
  BuildingControllerBase::VisitFields(v);
  engine::Field(v, "_gameObjectsToCloseOnActivation", _gameObjectsToCloseOnActivation);
  engine::Field(v, "_ropeGo", _ropeGo);
  engine::Field(v, "_gameObjectsToOpenOnEnabled", _gameObjectsToOpenOnEnabled);
  engine::Field(v, "_gameObjectsToOpenOnDisabled", _gameObjectsToOpenOnDisabled);
  engine::Field(v, "ActivatationZoneTransform", ActivatationZoneTransform);
}

void RagdollBusController::Awake() {
  BuildingControllerBase::Awake();
  const bool on = GameConfig::ManagementMinigameEnabled().Value();
  Show(_gameObjectsToOpenOnEnabled, on);
  Show(_gameObjectsToOpenOnDisabled, !on);
}

void RagdollBusController::Initialize(bool currentStatus) {
  const bool on = GameConfig::ManagementMinigameEnabled().Value();
  Show(_gameObjectsToCloseOnActivation, !currentStatus && on);
  if (on) {
    BuildingControllerBase::Initialize(currentStatus);
    return;
  }
  // The base Initialize is skipped on this path. The closed-stop objects, hidden a few lines up
  // because the switch is off, are shown again here whatever currentStatus says.
  ToggleActivationElements(false);
  Show(_gameObjectsToCloseOnActivation, true);
  GetGameObject().SetActive(false);
  if (engine::GameObject* rope = _ropeGo.Get()) rope->SetActive(false);
}

void RagdollBusController::ActivateBuilding() {
  BuildingControllerBase::ActivateBuilding();
  Show(_gameObjectsToCloseOnActivation, false);
}

}  // namespace airport
