// Axis-aligned box in world space that a renderer occupies, for visibility tests.
#pragma once

#include "engine/core/Vector.h"

namespace engine {

struct RenderBounds {
  Vector3 center;
  Vector3 extents{0.5f, 0.5f, 0.5f};  ///< half the size on each axis

  [[nodiscard]] Vector3 Min() const { return center - extents; }
  [[nodiscard]] Vector3 Max() const { return center + extents; }
};

}  // namespace engine
