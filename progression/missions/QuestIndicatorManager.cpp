/*
 * Places one arrow over a mission target; SetIndicator and DisableIndicator both do nothing when
 * no arrow is assigned.
 */
#include "progression/missions/QuestIndicatorManager.h"

#include "engine/core/GameObject.h"

namespace airport {

void QuestIndicatorManager::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "_verticalIndicator", _verticalIndicator);
}

void QuestIndicatorManager::OnAwake() {
  if (VerticalIndicatorBehaviour* arrow = _verticalIndicator.Get()) arrow->Initialize();
}

void QuestIndicatorManager::SetIndicator(engine::Transform* target, float offsetY) {
  VerticalIndicatorBehaviour* arrow = _verticalIndicator.Get();
  if (arrow == nullptr) return;
  if (target == nullptr) {
    DisableIndicator();
    return;
  }
  // DisableIndicator does not deactivate this object itself, but showing the arrow always makes
  // sure it is active.
  arrow->GetGameObject().SetActive(true);
  arrow->SetObjective(target, engine::Vector3{0, offsetY, 0}, true);
}

void QuestIndicatorManager::DisableIndicator() {
  VerticalIndicatorBehaviour* arrow = _verticalIndicator.Get();
  if (arrow == nullptr) return;
  // Passes a null objective and leaves the rest to the arrow.
  arrow->SetObjective(nullptr, engine::Vector3{}, false);
}

}  // namespace airport
