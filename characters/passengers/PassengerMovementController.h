// The path-following movement part of a passenger.
#pragma once

#include "characters/movement/AIMovementController.h"

namespace airport {

class PassengerMovementController final : public AIMovementController {
  ENGINE_COMPONENT(PassengerMovementController, "PassengerMovementController")

 public:
  PassengerMovementController() = default;
  PassengerMovementController(const PassengerMovementController& other) = default;
};

}  // namespace airport
