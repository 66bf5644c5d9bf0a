// The animation, model, movement and state parts of the pilot character.
#pragma once

#include "characters/base/CharacterAnimationController.h"
#include "characters/base/CharacterModelController.h"
#include "characters/base/CharacterStateController.h"
#include "characters/movement/AIMovementController.h"

namespace airport {

class PilotAnimationController final : public CharacterAnimationController {
  ENGINE_COMPONENT(PilotAnimationController, "PilotAnimationController")

 public:
  PilotAnimationController() = default;
  PilotAnimationController(const PilotAnimationController& other) = default;
};

class PilotModelController final : public CharacterModelController {
  ENGINE_COMPONENT(PilotModelController, "PilotModelController")

 public:
  PilotModelController() = default;
  PilotModelController(const PilotModelController& other) = default;
};

class PilotMovementController final : public AIMovementController {
  ENGINE_COMPONENT(PilotMovementController, "PilotMovementController")

 public:
  PilotMovementController() = default;
  PilotMovementController(const PilotMovementController& other) = default;
};

/// Makes a pilot idle, move and work state, which behave as the employee's; nothing switches a
/// pilot to its work state.
class PilotStateController final : public CharacterStateController {
  ENGINE_COMPONENT(PilotStateController, "PilotStateController")

 public:
  PilotStateController() = default;
  PilotStateController(const PilotStateController& other) : CharacterStateController(other) {}

 protected:
  void InitializeStates() override;
};

}  // namespace airport
