#include "characters/base/CharacterMovementController.h"

#include "characters/base/CharacterControllerBase.h"
#include "engine/core/GameObject.h"

namespace airport {

void CharacterMovementController::OnEnable() {
  _characterControllerBase = GetGameObject().GetComponent<CharacterControllerBase>();
}

}  // namespace airport
