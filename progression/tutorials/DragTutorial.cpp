/*
 * Slides the hand along the positions of the path transforms in a loop and, if asked to, finishes
 * when a drag begins. The positions are read once in Animate, so moving the transforms later does
 * not change a running path.
 */
#include "progression/tutorials/DragTutorial.h"

#include "characters/input/InputController.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"

namespace airport {

void DragTutorial::VisitFields(engine::FieldVisitor& v) {
  TutorialBase::VisitFields(v);
  engine::Field(v, "_pathTransforms", _pathTransforms);
}

void DragTutorial::Animate(Callback onComplete, const std::string& text, bool finishOnInput, float speedMultiplier) {
  (void)speedMultiplier;
  TutorialBase::Animate(std::move(onComplete), text, finishOnInput, 1.0f);
  std::vector<engine::Vector3> points;
  // Unset points are skipped, and the hand goes straight between their neighbours.
  for (const auto& point : _pathTransforms)
    if (const engine::RectTransform* p = point.Get()) points.push_back(p->GetTransform().Position());
  engine::RectTransform* hand = HandImage.Get();
  if (hand == nullptr || points.empty()) {
    GetWorld().GetLog().Warning("DragTutorial '" + GetGameObject().Name() + "': the hand or its path is not set");
  } else {
    hand->GetTransform().SetPosition(points.front());
  }
  // Subscribed before the return below, so the tutorial can still end on a drag when the hand has
  // no path to follow.
  if (finishOnInput && InputController::Instance() != nullptr)
    InputController::DragBegin.Add(*this, &DragTutorial::OnDragBegin);
  if (hand == nullptr || points.size() < 2) return;
  // The hand already stands on the first point: for A, B, C it is placed on A and the tween runs
  // to B and C.
  points.erase(points.begin());
  _tween = engine::TweenPath(hand->GetTransform(), std::move(points), kPathSeconds)
               .SetEase(engine::Ease::Linear)
               .SetLoops(-1, engine::LoopType::Restart);
}

void DragTutorial::OnDragBegin(engine::Vector3 position) {
  (void)position;
  OnFinish();
}

void DragTutorial::RemoveInputHandler() { InputController::DragBegin.Remove(*this, &DragTutorial::OnDragBegin); }

void DragTutorial::StopAnimation() { _tween.Kill(true); }

}  // namespace airport
