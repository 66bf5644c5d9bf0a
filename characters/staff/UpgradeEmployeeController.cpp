/*
 * Finds the figure's animator among its children at start and puts a sitting figure into its pose;
 * without an animator, nothing is played.
 */
#include "characters/staff/UpgradeEmployeeController.h"

#include "characters/base/CharacterAnimationController.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace airport {

void UpgradeEmployeeController::Start() {
  _animator = GetGameObject().GetComponentInChildren<engine::Animator>(true);
  if (engine::Animator* animator = _animator.Get(); animator != nullptr && _sittingEmployee)
    animator->Play(CharacterAnimationController::Sitting);
}

}  // namespace airport
