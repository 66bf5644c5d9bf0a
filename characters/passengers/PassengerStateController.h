// The state machine of passengers: one passenger idle state and one passenger move state.
#pragma once

#include "characters/base/CharacterStateController.h"

namespace airport {

class PassengerStateController final : public CharacterStateController {
  ENGINE_COMPONENT(PassengerStateController, "PassengerStateController")

 public:
  PassengerStateController() = default;
  PassengerStateController(const PassengerStateController& other) = default;

  void Awake() override;

 protected:
  void InitializeStates() override;
};

}  // namespace airport
