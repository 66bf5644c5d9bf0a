// An axis-aligned rectangle in 2D: minimum corner and size (screen pixels or local units).
#pragma once

#include "engine/core/Vector.h"

namespace engine {

struct Rect {
  float x = 0;  ///< minimum corner
  float y = 0;
  float width = 0;
  float height = 0;

  [[nodiscard]] constexpr float XMin() const { return x; }
  [[nodiscard]] constexpr float YMin() const { return y; }
  [[nodiscard]] constexpr float XMax() const { return x + width; }
  [[nodiscard]] constexpr float YMax() const { return y + height; }
  [[nodiscard]] constexpr Vector2 Min() const { return {x, y}; }
  [[nodiscard]] constexpr Vector2 Max() const { return {x + width, y + height}; }
  [[nodiscard]] constexpr Vector2 Size() const { return {width, height}; }
  [[nodiscard]] constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  /// Edges included, so a point on the border is inside.
  [[nodiscard]] constexpr bool Contains(Vector2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  [[nodiscard]] constexpr bool IsEmpty() const { return width <= 0 || height <= 0; }
  friend constexpr bool operator==(Rect, Rect) = default;
};

}  // namespace engine
