// Colour helper: replace the alpha of a colour.
#pragma once

#include "engine/core/Color.h"

namespace airport::ColorExtensions {

[[nodiscard]] inline engine::Color Alpha(engine::Color color, float alpha) {
  color.a = alpha;
  return color;
}

}  // namespace airport::ColorExtensions
