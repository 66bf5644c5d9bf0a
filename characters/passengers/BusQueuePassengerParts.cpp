/*
 * Connects the dummy passengers' state controller to its passenger component and its idle and move
 * states, and gives the idle state its enter and exit steps.
 */
#include "characters/passengers/BusQueuePassengerParts.h"

#include "characters/base/LevelRoot.h"
#include "engine/core/GameObject.h"
#include "minigames/ragdoll/BusQueuePassengerController.h"

namespace airport {

void BusQueuePassengerStateController::Awake() {
  CharacterStateController::Awake();
  BusQueuePassenger = GetGameObject().GetComponent<BusQueuePassengerController>();
}

void BusQueuePassengerStateController::InitializeStates() {
  IdleState = std::make_unique<BusQueuePassengerIdleState>();
  MoveState = std::make_unique<BusQueuePassengerMoveState>();
}

void BusQueuePassengerIdleState::EnterState(CharacterStateController& controller) {
  // Without a controller base or an animation controller, entering does nothing.
  if (controller.ControllerBase == nullptr) return;
  if (auto* animation = controller.ControllerBase->GetCharacterAnimationController()) animation->PlayIdle();
}

void BusQueuePassengerIdleState::ExitState(CharacterStateController& controller) {
  if (controller.ControllerBase != nullptr)
    ReturnToLevelAtHeight(controller.ControllerBase->GetTransform(), _initialPosY);
  // Killed even when there is no controller base, so neither tween outlives the state.
  _posTween.Kill();
  _rotTween.Kill();
}

}  // namespace airport
