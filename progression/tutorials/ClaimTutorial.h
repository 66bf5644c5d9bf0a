// The claim hand: the hand pulses over the mission card's claim button.
#pragma once

#include "engine/core/Vector.h"
#include "engine/tween/Tween.h"
#include "progression/tutorials/TutorialBase.h"

namespace airport {

/// The hand scales to 0.8 of `_initialScale` in 0.6 s / speed and back, forever; it ends when the
/// mission card's claim button is pressed, when asked to end on input.
class ClaimTutorial final : public TutorialBase {
  ENGINE_COMPONENT(ClaimTutorial, "ClaimTutorial")

 public:
  void Animate(Callback onComplete, const std::string& text, bool finishOnInput, float speedMultiplier) override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Vector3 _initialScale{1, 1, 1};

 protected:
  void StopAnimation() override;
  void RemoveInputHandler() override;

 private:
  void OnClaimButtonClicked();

  engine::Tween _tween;
};

}  // namespace airport
