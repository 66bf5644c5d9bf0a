/*
 * Turns a gradient's colour keys into a chain of tweens on one text; a gradient without keys gives
 * an empty sequence.
 */
#include "foundation/helpers/ColorExtensions.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Handle.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Text.h"

namespace airport::ColorExtensions {

engine::Sequence DOGradientColor(engine::Text& text, const engine::Gradient& gradient, float duration) {
  engine::TweenSystem& tweens = engine::TweenSystem::Of(text.GetWorld());
  engine::Sequence sequence = tweens.NewSequence();
  const std::vector<engine::GradientColorKey>& keys = gradient.colorKeys;
  // The tween callbacks outlive this call, so they hold a handle and check it on each use instead
  // of keeping the reference.
  const engine::Handle<engine::Text> target = &text;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const engine::GradientColorKey& key = keys[i];
    if (i == 0 && key.time <= 0) {
      // Applied during this call, not when the sequence plays, and adds no length to it.
      text.SetColor(key.color);
      continue;
    }
    // Keys at 0.25, 0.75 and 0.9 with a duration of 4 give tweens of 1, 2 and 1 seconds: the last
    // takes the remainder, whatever its own time.
    const float length = i + 1 == keys.size() ? duration - sequence.Duration()
                                              : duration * (i == 0 ? key.time : key.time - keys[i - 1].time);
    sequence.Append(tweens
                        .To<engine::Color>(
                            text, [target] { return target ? target->GetColor() : engine::Color{}; },
                            [target](engine::Color c) {
                              if (engine::Text* live = target.Get()) live->SetColor(c);
                            },
                            key.color, std::max(0.0f, length))
                        .SetEase(engine::Ease::Linear));
  }
  sequence.SetTarget(text);
  return sequence;
}

}  // namespace airport::ColorExtensions
