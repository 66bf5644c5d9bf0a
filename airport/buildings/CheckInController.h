// The check-in desk: serves its queue back to back and hands passengers on to security.
#pragma once

#include "airport/buildings/BuildingControllerBase.h"

namespace airport {

class CheckInController final : public BuildingControllerBase {
  ENGINE_COMPONENT(CheckInController, "CheckInController")

 public:
  /// Starts the serving loop whether the desk is opened or not (it waits for a queue member).
  void Start() override;
  void Dispose() override;
};

/// The security lane: as the desk, with the boosted wait 0.5 / 1.5 s and a 1 s rest after each
/// passenger.
class SecurityController final : public BuildingControllerBase {
  ENGINE_COMPONENT(SecurityController, "SecurityController")

 public:
  SecurityController() { _boostEmployeeProcessIterationTime = 0.5f / kBoostFactor; }
  SecurityController(const SecurityController&) = default;
  void Start() override;
  void Dispose() override;
};

}  // namespace airport
