/*
 * Plays a sitting animation a fixed delay after the component is enabled, through a delayed call
 * that OnDisable cancels and that looks its objects up again through handles when it fires.
 */
#include "minigames/ragdoll/RagdollBusEmployeController.h"

#include "characters/base/CharacterAnimationController.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenSystem.h"

namespace airport {

void RagdollBusEmployeController::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_characterAnimationController", _characterAnimationController);
}

void RagdollBusEmployeController::OnEnable() {
  if (_characterAnimationController.Get() == nullptr)
    _characterAnimationController = GetGameObject().GetComponentInChildren<CharacterAnimationController>(true);
  engine::Handle<RagdollBusEmployeController> self(this);
  // Drops a call still pending from an earlier enable, so that no more than one is waiting.
  _sit.Kill();
  _sit = engine::TweenSystem::Of(GetWorld()).DelayedCall(kSitDelay, [self] {
    RagdollBusEmployeController* figure = self.Get();
    if (CharacterAnimationController* anim = figure != nullptr ? figure->_characterAnimationController.Get() : nullptr)
      anim->PlaySittingWorking();
  });
}

void RagdollBusEmployeController::OnDisable() { _sit.Kill(); }

}  // namespace airport
