// One UI element under a screen point, as the hit test reports it.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"

namespace engine {

class Graphic;

struct RaycastResult {
  Handle<GameObject> gameObject;  ///< the graphic's object
  Handle<Graphic> graphic;
  Vector3 worldPosition;  ///< where the point meets the element's plane
  Vector2 screenPosition;
  float distance = 0;    ///< from the event camera (0 in screen space)
  int sortingOrder = 0;  ///< of the graphic's canvas
  [[nodiscard]] bool IsValid() const { return gameObject != nullptr; }
};

}  // namespace engine
