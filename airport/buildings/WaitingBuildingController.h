// A waiting building: opening it opens the seats of its waiting area.
#pragma once

#include "airport/buildings/BuildingControllerBase.h"
#include "airport/stages/WaitingArea.h"
#include "engine/core/Handle.h"

namespace airport {

/// Sits under a stage's waiting-area manager with its seats (a WaitingArea) below it. The seats
/// take passengers only while the building is open: restored from the save or bought (a free
/// waiting building leaves its seats closed).
class WaitingBuildingController final : public BuildingControllerBase {
  ENGINE_COMPONENT(WaitingBuildingController, "WaitingBuildingController")

 public:
  WaitingBuildingController() = default;
  WaitingBuildingController(const WaitingBuildingController& other) : BuildingControllerBase(other) {}

  void Initialize(bool currentStatus) override;
  void ActivateBuilding() override;
  [[nodiscard]] WaitingArea* GetWaitingArea() const { return _waitingArea.Get(); }

  void Awake() override;

 private:
  engine::Handle<WaitingArea> _waitingArea;
};

}  // namespace airport
