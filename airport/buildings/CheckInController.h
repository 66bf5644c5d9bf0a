// The check-in desk: serves its queue back to back and hands passengers on to security.
#pragma once

#include "airport/buildings/BuildingControllerBase.h"
#include "airport/buildings/XRayAnimationBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace airport {

class CollectibleBulkBehaviour;

class CheckInController final : public BuildingControllerBase {
  ENGINE_COMPONENT(CheckInController, "CheckInController")

 public:
  CheckInController() = default;
  CheckInController(const CheckInController& other) : BuildingControllerBase(other), _baggageDropPoint(other._baggageDropPoint) {}

  /// Starts the serving loop whether the desk is opened or not (it waits for a queue member).
  void Start() override;
  void Dispose() override;
  void VisitFields(engine::FieldVisitor& v) override;

  /// Where a passenger's baggage is laid while it is checked in.
  engine::Handle<engine::GameObject> _baggageDropPoint;
};

/// The security lane: as the desk, with the boosted wait 0.5 / 1.5 s and a 1 s rest after each
/// passenger.
class SecurityController final : public BuildingControllerBase {
  ENGINE_COMPONENT(SecurityController, "SecurityController")

 public:
  SecurityController() { _boostEmployeeProcessIterationTime = 0.5f / kBoostFactor; }
  SecurityController(const SecurityController&) = default;
  void Awake() override;
  void Start() override;
  void Dispose() override;
  void VisitFields(engine::FieldVisitor& v) override;
  void StartServing(PassengerController& passenger) override;

  /// The scanner pulse among the children (inactive ones included); null when none.
  [[nodiscard]] XRayAnimationBehaviour* GetXRayAnimationBehaviour() const { return _xRayAnimationBehaviour.Get(); }

  /// The two ends of the scanner belt, and the pile that collects thrown baggage.
  engine::Handle<engine::GameObject> _baggageStartPoint;
  engine::Handle<engine::GameObject> _baggageEndPoint;
  engine::Handle<CollectibleBulkBehaviour> _baggageBulk;

 private:
  engine::Handle<XRayAnimationBehaviour> _xRayAnimationBehaviour;
};

}  // namespace airport
