// A character's state machine: builds its states once, ticks the current one, switches on request.
#pragma once

#include <memory>

#include "characters/base/CharacterBaseState.h"
#include "engine/core/Component.h"

namespace airport {

class CharacterControllerBase;
class BusQueuePassengerController;
class PassengerController;

/// States are made by InitializeStates at the first start (once per object, so pooled characters
/// keep them), then idle is entered without a prior exit. The machine never switches by itself:
/// movement parts, input and buildings call the switches; a switch runs exit and entry within the
/// call, and switching to the current state does nothing. A switch to a state the kind does not
/// have (null) is ignored.
class CharacterStateController : public engine::Component {
  ENGINE_COMPONENT(CharacterStateController, "CharacterStateController")

 public:
  CharacterStateController() = default;
  CharacterStateController(const CharacterStateController& other) : engine::Component(other) {}

  void StateUpdate();
  void SwitchState(CharacterBaseState* newState);
  void SwitchToIdleState() { SwitchState(IdleState.get()); }
  void SwitchToMoveState() { SwitchState(MoveState.get()); }
  void SwitchToWorkState() { SwitchState(WorkState.get()); }
  [[nodiscard]] CharacterBaseState* CurrentState() const { return _currentState; }

  /// The controller of the same object (cached when created), and its typed form, filled by the
  /// subclass of its kind so that states need no casts.
  airport::CharacterControllerBase* ControllerBase = nullptr;
  airport::PassengerController* Passenger = nullptr;
  airport::BusQueuePassengerController* BusQueuePassenger = nullptr;

  /// The character's idle, move and work states (the work state stays null for kinds that never work).
  std::unique_ptr<CharacterBaseState> IdleState;
  std::unique_ptr<CharacterBaseState> MoveState;
  std::unique_ptr<CharacterBaseState> WorkState;

  void Awake() override;
  void Start() override;

 protected:
  /// Makes the kind's states; the base makes none.
  virtual void InitializeStates();

 private:
  CharacterBaseState* _currentState = nullptr;
};

}  // namespace airport
