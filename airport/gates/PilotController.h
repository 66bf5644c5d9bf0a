// A hired pilot: walks to a full gate's pilot door and either flies the plane or goes away again.
#pragma once

#include "characters/base/CharacterControllerBase.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"
#include "engine/routine/Routine.h"

namespace airport {

class AIMovementController;
class GateController;
class PilotUpgradeController;

/// Made by the pilot manager for one flight. Its door watch runs from AssignFlight on: once the
/// gate it was sent to is busy, a pilot that is not flying (the player took the plane) destroys
/// itself, drops its flight record and frees its pilot.
class PilotController final : public CharacterControllerBase {
  ENGINE_COMPONENT(PilotController, "PilotController")

 public:
  PilotController() = default;
  PilotController(const PilotController& other) : CharacterControllerBase(other), _stickman(other._stickman) {}

  /// Declared, never raised.
  engine::Event<PilotController&> PilotDisposePropagation;
  /// This pilot completed the pilot door; the pilot manager listens.
  engine::Event<PilotController&> GateActivatedPropagation;

  /// Its path-agent movement part; null when the template has none.
  [[nodiscard]] AIMovementController* PilotMovementController() const { return _movement; }
  /// The gate this pilot was sent to.
  engine::Handle<GateController> responsibleGate;
  /// Set by the pilot manager when the flight starts.
  bool IsInFlight = false;

  /// Sends the pilot to `target` (the gate's pilot door zone) and starts its door watch.
  void AssignFlight(GateController& gate, engine::Vector3 target);
  void InvokeGateActivation();
  /// Seconds a flight lasts: the pilot worker-speed value of the scene's pilot upgrades.
  [[nodiscard]] float GetArriveTime() const;
  void ToggleStickman(bool status);
  /// Destroys the pilot's object.
  void Dispose();

  /// The flight's length when the scene holds no pilot upgrades (the track's starting value).
  static constexpr float DefaultArriveTime = 15.0f;

  void Awake() override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::GameObject> _stickman;

 private:
  static engine::Routine CheckDoorAvailability(engine::Handle<PilotController> self);

  AIMovementController* _movement = nullptr;
  engine::Handle<PilotUpgradeController> _pilotUpgradeController;
};

}  // namespace airport
