#include "characters/base/CharacterMoveState.h"

#include "characters/base/CharacterAnimationController.h"
#include "characters/base/CharacterControllerBase.h"
#include "characters/base/CharacterMovementController.h"
#include "characters/base/CharacterStateController.h"
#include "minigames/switching/MiniGameController.h"

namespace airport {

void CharacterMoveState::EnterState(CharacterStateController& controller) {
  if (controller.ControllerBase == nullptr) return;
  if (auto* animation = controller.ControllerBase->GetCharacterAnimationController()) animation->PlayMove();
}

void CharacterMoveState::StateUpdate(CharacterStateController& controller) {
  if (MiniGameController::CurrentType() != MiniGameType::AirPort) return;
  if (controller.ControllerBase == nullptr) return;
  if (auto* movement = controller.ControllerBase->GetCharacterMovementController()) movement->MovementUpdate();
}

}  // namespace airport
