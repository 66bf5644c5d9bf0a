// The check-in desk: serves its queue back to back and hands passengers on to security.
#pragma once

#include <cstdint>

#include "airport/buildings/BuildingControllerBase.h"
#include "airport/buildings/XRayAnimationBehaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace airport {

class BaggageBehaviour;
class CollectibleBulkBehaviour;

class CheckInController final : public BuildingControllerBase {
  ENGINE_COMPONENT(CheckInController, "CheckInController")

 public:
  CheckInController() = default;
  CheckInController(const CheckInController& other)
      : BuildingControllerBase(other), _baggageDropPoint(other._baggageDropPoint) {}

  /// Starts the serving loop whether the desk is opened or not (it waits for a queue member).
  void Start() override;
  void Dispose() override;
  void VisitFields(engine::FieldVisitor& v) override;
  /// Lays the passenger's baggage at the drop point on the belt.
  void StartServing(PassengerController& passenger) override;
  /// The first passenger served while the tutorial is at step 3 or below is filmed by the tutorial
  /// camera for 3 s (once per desk); then the baggage goes back to its passenger.
  void EndServing(PassengerController& passenger) override;

  /// The tutorial camera has filmed a passenger of this desk.
  [[nodiscard]] bool HasFollowTutorialEnded() const { return _hasFollowTutorialEnded; }
  /// The last tutorial step at which a desk's first passenger is filmed, and for how long (real seconds).
  static constexpr std::int32_t FollowTutorialLastStep = 3;
  static constexpr float FollowTutorialSeconds = 3;

  /// Where a passenger's baggage is laid while it is checked in.
  engine::Handle<engine::GameObject> _baggageDropPoint;

 private:
  bool _hasFollowTutorialEnded = false;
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
  /// The scanner pulse, and the baggage slides along the scanner belt over the worker's wait.
  void StartServing(PassengerController& passenger) override;
  /// With baggage carrying on (read when created) and past tutorial step 10 the baggage is thrown
  /// onto the baggage pile; otherwise it goes back to its passenger.
  void EndServing(PassengerController& passenger) override;
  /// Hides the baggage and adds one piece to the baggage pile from its position, counted for saving.
  void ThrowToBaggageBulk(BaggageBehaviour& baggage);

  /// The scanner pulse among the children (inactive ones included); null when none.
  [[nodiscard]] XRayAnimationBehaviour* GetXRayAnimationBehaviour() const { return _xRayAnimationBehaviour.Get(); }

  /// The two ends of the scanner belt, and the pile that collects thrown baggage.
  engine::Handle<engine::GameObject> _baggageStartPoint;
  engine::Handle<engine::GameObject> _baggageEndPoint;
  engine::Handle<CollectibleBulkBehaviour> _baggageBulk;

 private:
  engine::Handle<XRayAnimationBehaviour> _xRayAnimationBehaviour;
  bool _isBaggageCarryEnabled = false;
};

}  // namespace airport
