// The VIP building: swaps scene objects when it opens, bought or restored.
#pragma once

#include <vector>

#include "airport/buildings/BuildingControllerBase.h"

namespace airport {

/// Opening destroys every object of `_destroyOnActivation` and shows every object of
/// `_enableOnActivation`; a building restored from the save swaps them at start the same way,
/// without the activation's rewards.
class VIPController final : public BuildingControllerBase {
  ENGINE_COMPONENT(VIPController, "VIPController")

 public:
  VIPController() = default;
  VIPController(const VIPController& other)
      : BuildingControllerBase(other),
        _destroyOnActivation(other._destroyOnActivation),
        _enableOnActivation(other._enableOnActivation) {}

  void Initialize(bool currentStatus) override;
  void ActivateBuilding() override;
  void VisitFields(engine::FieldVisitor& v) override;

  std::vector<engine::Handle<engine::GameObject>> _destroyOnActivation;
  std::vector<engine::Handle<engine::GameObject>> _enableOnActivation;

 private:
  void SwapObjects();
};

}  // namespace airport
