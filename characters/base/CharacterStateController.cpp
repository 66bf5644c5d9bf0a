#include "characters/base/CharacterStateController.h"

#include "characters/base/CharacterControllerBase.h"
#include "engine/core/GameObject.h"

namespace airport {

void CharacterStateController::Awake() {
  ControllerBase = GetGameObject().GetComponent<airport::CharacterControllerBase>();
}

void CharacterStateController::Start() {
  InitializeStates();
  _currentState = IdleState.get();
  if (_currentState != nullptr) _currentState->EnterState(*this);
}

void CharacterStateController::InitializeStates() {}

void CharacterStateController::StateUpdate() {
  if (_currentState != nullptr) _currentState->StateUpdate(*this);
}

void CharacterStateController::SwitchState(CharacterBaseState* newState) {
  if (newState == nullptr || newState == _currentState) return;
  if (_currentState != nullptr) _currentState->ExitState(*this);
  _currentState = newState;
  _currentState->EnterState(*this);
}

}  // namespace airport
