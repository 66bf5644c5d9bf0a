// The hold hand: the hand presses down and a marker grows under it, where the player should hold.
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Vector.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "progression/tutorials/TutorialBase.h"

namespace airport {

/// One round (d = 1 / speed): the hand scales to 0.9 of `_initialScale` in 0.9 d s, then the
/// marker `holdPoint` to 1.5 of it in 0.9 d s, then after 0.5 s both return to `_initialScale`
/// together in 0.6 d s; all linear, round after round. Ends on the first release when asked to
/// end on input.
class HoldTutorial final : public TutorialBase {
  ENGINE_COMPONENT(HoldTutorial, "HoldTutorial")

 public:
  static constexpr float kPause = 0.5f;

  void Animate(Callback onComplete, const std::string& text, bool finishOnInput, float speedMultiplier) override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::RectTransform> holdPoint;
  engine::Vector3 _initialScale{1, 1, 1};

 protected:
  void StopAnimation() override;
  void RemoveInputHandler() override;

 private:
  void OnPointerUp();

  engine::Sequence _sequence;
};

}  // namespace airport
