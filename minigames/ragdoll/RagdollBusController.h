// The bus stop as a buyable building, shown only while the seating games are on.
#pragma once

#include <vector>

#include "airport/buildings/BuildingControllerBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace airport {

/// With `GameConfig.ManagementMinigameEnabled` on it shows `_gameObjectsToOpenOnEnabled` (else
/// `_gameObjectsToOpenOnDisabled`) when created and opens like any building; the objects of
/// `_gameObjectsToCloseOnActivation` show until it is bought. With the switch off its buy zone is
/// turned off and the stop itself and its rope barrier are hidden.
class RagdollBusController final : public BuildingControllerBase {
  ENGINE_COMPONENT(RagdollBusController, "RagdollBusController")

 public:
  RagdollBusController() = default;
  RagdollBusController(const RagdollBusController& other)
      : BuildingControllerBase(other),
        _gameObjectsToCloseOnActivation(other._gameObjectsToCloseOnActivation),
        _ropeGo(other._ropeGo),
        _gameObjectsToOpenOnEnabled(other._gameObjectsToOpenOnEnabled),
        _gameObjectsToOpenOnDisabled(other._gameObjectsToOpenOnDisabled),
        ActivatationZoneTransform(other.ActivatationZoneTransform) {}

  void Initialize(bool currentStatus) override;
  void ActivateBuilding() override;
  void Awake() override;
  void VisitFields(engine::FieldVisitor& v) override;

  std::vector<engine::Handle<engine::GameObject>> _gameObjectsToCloseOnActivation;
  engine::Handle<engine::GameObject> _ropeGo;
  std::vector<engine::Handle<engine::GameObject>> _gameObjectsToOpenOnEnabled;
  std::vector<engine::Handle<engine::GameObject>> _gameObjectsToOpenOnDisabled;
  /// The closed stop's buy zone, which the building mission aims at.
  engine::Handle<engine::GameObject> ActivatationZoneTransform;
};

}  // namespace airport
