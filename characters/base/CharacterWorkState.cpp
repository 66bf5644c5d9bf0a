#include "characters/base/CharacterWorkState.h"

#include "airport/buildings/BuildingControllerBase.h"
#include "airport/buildings/WorkingCircleBehaviour.h"
#include "characters/base/CharacterAnimationController.h"
#include "characters/base/CharacterControllerBase.h"
#include "characters/base/CharacterModelController.h"
#include "characters/base/CharacterStateController.h"
#include "characters/base/LevelRoot.h"
#include "economy/records/BuildingInformation.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"

namespace airport {

namespace {
constexpr float kSettle = 0.25f;
}

void CharacterWorkState::EnterState(CharacterStateController& controller) {
  CharacterControllerBase* character = controller.ControllerBase;
  if (character == nullptr) return;
  BuildingControllerBase* building = character->WorkingBuilding();
  BuildingInformation* info = building != nullptr ? building->GetBuildingInformation() : nullptr;
  CharacterAnimationController* animation = character->GetCharacterAnimationController();

  engine::Vector3 offset{};
  if (info != nullptr && info->GetBuildingType() == BuildingType::SecurityBuilding) {
    if (animation != nullptr) animation->PlaySittingWorking();
    offset = engine::Vector3{0, 0.3f, 0.3f};
  } else if (animation != nullptr) {
    animation->PlayStandingWorking();
  }

  WorkingCircleBehaviour* circle = building != nullptr ? building->GetWorkingCircleBehaviour() : nullptr;
  engine::Transform& self = character->GetTransform();
  if (circle != nullptr && circle->GetGameObject().ActiveInHierarchy()) self.SetParent(&circle->GetTransform(), true);

  _posTween.Kill();
  _rotTween.Kill();
  _posTween = engine::TweenLocalMove(self, offset, kSettle);
  CharacterModelController* model = character->GetCharacterModelController();
  if (circle != nullptr && model != nullptr)
    _rotTween = engine::TweenRotate(model->GetTransform(), circle->GetTransform().Rotation(), kSettle);
}

void CharacterWorkState::ExitState(CharacterStateController& controller) {
  _posTween.Kill();
  _rotTween.Kill();
  if (controller.ControllerBase != nullptr) ParentUnderLevelRoot(controller.ControllerBase->GetTransform());
}

}  // namespace airport
