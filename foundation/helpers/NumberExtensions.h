// Number helper: clamp between two edges given in either order.
#pragma once

namespace airport::NumberExtensions {

/// `value` limited to the interval between the edges, whichever is lower; equal edges give that edge.
[[nodiscard]] constexpr float Clamp(float value, float edge1, float edge2) {
  const float lo = edge1 < edge2 ? edge1 : edge2;
  const float hi = edge1 < edge2 ? edge2 : edge1;
  return value < lo ? lo : (value > hi ? hi : value);
}

}  // namespace airport::NumberExtensions
