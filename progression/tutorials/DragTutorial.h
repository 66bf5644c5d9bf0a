// The drag hand: the hand slides along a path of screen points, the way the player should drag.
#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "progression/tutorials/TutorialBase.h"

namespace airport {

/// The hand jumps to the first point of `_pathTransforms` and follows the points as straight
/// segments in 1 s, linear, starting over forever (the speed does not apply). Ends on the first
/// drag when asked to end on input.
class DragTutorial final : public TutorialBase {
  ENGINE_COMPONENT(DragTutorial, "DragTutorial")

 public:
  static constexpr float kPathSeconds = 1.0f;

  void Animate(Callback onComplete, const std::string& text, bool finishOnInput, float speedMultiplier) override;
  void VisitFields(engine::FieldVisitor& v) override;

  std::vector<engine::Handle<engine::RectTransform>> _pathTransforms;

 protected:
  void StopAnimation() override;
  void RemoveInputHandler() override;

 private:
  void OnDragBegin(engine::Vector3 position);

  engine::Tween _tween;
};

}  // namespace airport
