// One hand animation on screen: a pointing hand with a caption, shown until it is told to end.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace airport {

/// Base of the four hand animations; sits on a screen-space object that is hidden while no
/// animation of its kind plays. `Animate` shows the object and sets the caption (an empty text
/// keeps the one shown last); from then on a check once per frame waits for `IsClicked`. The
/// frame after `OnFinish` set it, the object is hidden, the kind's tweens are completed and
/// stopped, and the completion runs.
class TutorialBase : public engine::Component {
 public:
  using Callback = std::function<void()>;

  TutorialBase() = default;
  TutorialBase(const TutorialBase& other)
      : engine::Component(other),
        HandImage(other.HandImage),
        Text(other.Text),
        SpeedMultiplier(other.SpeedMultiplier) {}

  /// Shows the animation. `finishOnInput`: it also ends on the player's input of its kind;
  /// `speedMultiplier` divides the kind's scaling times.
  virtual void Animate(Callback onComplete, const std::string& text, bool finishOnInput, float speedMultiplier);
  /// Tells the animation to end; it ends at the next frame. Also drops the input handler, so a
  /// stopped animation never hears a later input.
  virtual void OnFinish();

  /// The caption's text, or "null" when there is no caption element.
  [[nodiscard]] std::string GetTextMassage() const;
  /// The hand's rectangle (null when content set none).
  [[nodiscard]] engine::RectTransform* Hand() const { return HandImage.Get(); }

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::RectTransform> HandImage;
  engine::Handle<engine::Text> Text;
  float SpeedMultiplier = 1.0f;
  bool IsClicked = false;

 protected:
  /// Completes and stops the kind's tweens (the object is being hidden).
  virtual void StopAnimation() = 0;
  /// Unsubscribes the kind's ending handler from the input it listens to.
  virtual void RemoveInputHandler() = 0;
  /// Sets the hand's scale (no hand: nothing).
  void SetHandScale(engine::Vector3 scale) const;
  /// The pulse of the tap and claim hands: to 0.8 of `initialScale` in 0.6 / `speedMultiplier`
  /// seconds, linear, back and forth forever. An inactive tween without a hand.
  [[nodiscard]] engine::Tween PulseHand(engine::Vector3 initialScale, float speedMultiplier) const;

 private:
  /// Counts the runs, so a wait left over from an earlier run never ends a later one.
  unsigned _run = 0;
};

}  // namespace airport
