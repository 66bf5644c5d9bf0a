// The animation, movement and state parts of the bus-gate queue's dummy passengers.
#pragma once

#include "characters/base/CharacterAnimationController.h"
#include "characters/base/CharacterIdleState.h"
#include "characters/base/CharacterMoveState.h"
#include "characters/base/CharacterStateController.h"
#include "characters/movement/AIMovementController.h"
#include "engine/tween/Tween.h"

namespace airport {

class BusQueuePassengerAnimationController final : public CharacterAnimationController {
  ENGINE_COMPONENT(BusQueuePassengerAnimationController, "BusQueuePassengerAnimationController")

 public:
  BusQueuePassengerAnimationController() = default;
  BusQueuePassengerAnimationController(const BusQueuePassengerAnimationController& other) = default;
};

class BusQueuePassengerMovementController final : public AIMovementController {
  ENGINE_COMPONENT(BusQueuePassengerMovementController, "BusQueuePassengerMovementController")

 public:
  BusQueuePassengerMovementController() = default;
  BusQueuePassengerMovementController(const BusQueuePassengerMovementController& other) = default;
};

/// Entering plays idle. Leaving puts the dummy under the level's root at the remembered height,
/// which nothing sets for these dummies (so 0), and ends the tweens.
class BusQueuePassengerIdleState final : public CharacterIdleState {
 public:
  void EnterState(CharacterStateController& controller) override;
  void ExitState(CharacterStateController& controller) override;
  void StateUpdate(CharacterStateController&) override {}

 private:
  engine::Tween _posTween;
  engine::Tween _rotTween;
  float _initialPosY = 0;
};

class BusQueuePassengerMoveState final : public CharacterMoveState {
 public:
  void StateUpdate(CharacterStateController&) override {}
};

class BusQueuePassengerStateController final : public CharacterStateController {
  ENGINE_COMPONENT(BusQueuePassengerStateController, "BusQueuePassengerStateController")

 public:
  BusQueuePassengerStateController() = default;
  BusQueuePassengerStateController(const BusQueuePassengerStateController& other) = default;

  void Awake() override;

 protected:
  void InitializeStates() override;
};

}  // namespace airport
