// Pulses a text's scale to draw the eye, until stopped.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace airport {

/// On an object with an engine::Text, taken when the component is enabled.
class TextAnimationUtility final : public engine::Component {
  ENGINE_COMPONENT(TextAnimationUtility, "TextAnimationUtility")

 public:
  static constexpr float kPulseScale = 1.15f;
  /// Seconds of one leg (out or back).
  static constexpr float kLegDuration = 0.6f;

  /// Kills the text's running tweens without completing them, then scales it to 1.15 and back,
  /// 0.6 s each way with the in-out flash ease, for ever.
  void StartAnimation();
  /// Kills the text's tweens without completing them; the scale stays where the pulse was.
  void StopAnimation();

  /// The pulsed text; null before the first enable or when the object has none.
  [[nodiscard]] engine::Text* text() const { return _text.Get(); }

  void OnEnable() override;
  void OnDisable() override { StopAnimation(); }

 private:
  engine::Handle<engine::Text> _text;
};

}  // namespace airport
