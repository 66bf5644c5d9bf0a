// A half-line in world space, as cameras cast through a screen point.
#pragma once

#include "engine/core/Vector.h"

namespace engine {

struct WorldRay {
  Vector3 origin;
  Vector3 direction = Vector3::Forward();  ///< unit length

  [[nodiscard]] Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
