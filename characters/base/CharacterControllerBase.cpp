#include "characters/base/CharacterControllerBase.h"

#include "airport/buildings/BuildingControllerBase.h"
#include "characters/base/CharacterAnimationController.h"
#include "characters/base/CharacterModelController.h"
#include "characters/base/CharacterMovementController.h"
#include "characters/base/CharacterStateController.h"
#include "engine/core/GameObject.h"

namespace airport {

void CharacterControllerBase::Awake() {
  engine::GameObject& go = GetGameObject();
  animation_ = go.GetComponent<CharacterAnimationController>();
  movement_ = go.GetComponent<CharacterMovementController>();
  state_ = go.GetComponent<CharacterStateController>();
  model_ = go.GetComponentInChildren<CharacterModelController>(true);
}

void CharacterControllerBase::Update() {
  if (state_ != nullptr) state_->StateUpdate();
}

}  // namespace airport
