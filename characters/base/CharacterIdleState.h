// The default idle state: does nothing.
#pragma once

#include "characters/base/CharacterBaseState.h"

namespace airport {

class CharacterIdleState : public CharacterBaseState {
 public:
  void EnterState(CharacterStateController&) override {}
  void ExitState(CharacterStateController&) override {}
  void StateUpdate(CharacterStateController&) override {}
};

}  // namespace airport
