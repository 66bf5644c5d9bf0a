// Colour helpers: replace the alpha of a colour; run a text's colour through a gradient.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Gradient.h"
#include "engine/tween/Tween.h"

namespace engine {
class Text;
}

namespace airport::ColorExtensions {

[[nodiscard]] inline engine::Color Alpha(engine::Color color, float alpha) {
  color.a = alpha;
  return color;
}

/// A sequence, targeted at `text` (killed with it and by it), that runs the text's colour through
/// the gradient's colour keys in order: a first key at time 0 or earlier sets the colour at once;
/// every other key appends a linear colour tween to its colour lasting (its time - the previous
/// key's time) x `duration` (the first key's time x `duration` when that is above 0), except the
/// last key, whose tween lasts what remains of `duration` after those already appended (never
/// less than 0). Seconds of scaled time; build it in the frame it is made.
engine::Sequence DOGradientColor(engine::Text& text, const engine::Gradient& gradient, float duration);

}  // namespace airport::ColorExtensions
