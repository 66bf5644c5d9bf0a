/*
 * Turns contacts into a time stamp that each physics step compares with the clock, so the door
 * needs neither exit events nor a count of who stands there. Touch writes the stamp, and Slide
 * runs only when the open state changes.
 */
#include "minigames/vip/VipDoorBehaviour.h"

#include "characters/triggers/CharacterTrigger.h"
#include "engine/core/FieldVisitor.h"
#include "engine/tween/TransformTweens.h"
#include "foundation/startup/GeneralEngineDataUtility.h"

namespace airport {

void VipDoorBehaviour::Touch(const engine::Collider& other) {
  if (PlayerTriggerOf(other) != nullptr ||
      other.GetGameObject().GetComponentInParent<PassengerTrigger>(true) != nullptr)
    _lastTriggerTime = GeneralEngineDataUtility::CTime;
}

void VipDoorBehaviour::OnTriggerEnter(engine::Collider& other) { Touch(other); }

void VipDoorBehaviour::OnTriggerStay(engine::Collider& other) { Touch(other); }

void VipDoorBehaviour::FixedUpdate() {
  // A contact at 10.0 keeps the door open through 11.0. The starting stamp lies far enough back
  // that an untouched door stays closed.
  const bool recent = _lastTriggerTime >= GeneralEngineDataUtility::CTime - CloseAfter;
  if (!recent && _isOpen) {
    Slide(0);
    _isOpen = false;
  } else if (recent && !_isOpen) {
    Slide(_openXPos);
    _isOpen = true;
  }
}

void VipDoorBehaviour::Slide(float x) {
  for (const auto& leaf : _doorModels)
    if (engine::GameObject* go = leaf.Get()) engine::TweenLocalMoveX(go->GetTransform(), x, SlideSeconds);
}

void VipDoorBehaviour::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_doorModels", _doorModels);
  engine::Field(v, "_openXPos", _openXPos);
}

}  // namespace airport
