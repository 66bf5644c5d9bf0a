// The tap hand: the hand pulses where the player should tap.
#pragma once

#include "engine/core/Vector.h"
#include "engine/tween/Tween.h"
#include "progression/tutorials/TutorialBase.h"

namespace airport {

/// The hand scales to 0.8 of `_initialScale` in 0.6 s / speed and back, forever; it ends on the
/// first press when asked to end on input.
class TapTutorial final : public TutorialBase {
  ENGINE_COMPONENT(TapTutorial, "TapTutorial")

 public:
  void Animate(Callback onComplete, const std::string& text, bool finishOnInput, float speedMultiplier) override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Vector3 _initialScale{1, 1, 1};

 protected:
  void StopAnimation() override;
  void RemoveInputHandler() override;

 private:
  void OnPointerDown(engine::Vector2 position);

  engine::Tween _tween;
};

}  // namespace airport
