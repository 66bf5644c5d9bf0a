// The state of one pointer as handlers see it: positions, the objects it presses, drags and is over.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

enum class PointerButton { Left = 0, Right = 1, Middle = 2 };

/// Positions are screen pixels from the bottom-left corner. Objects are weak handles: an object
/// destroyed meanwhile reads as none. Copyable (handlers may keep a copy).
struct PointerEventData {
  int pointerId = 0;
  PointerButton button = PointerButton::Left;
  Vector2 position;
  Vector2 delta;          ///< since the previous event of this pointer
  Vector2 pressPosition;  ///< where the pointer went down
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  Handle<GameObject> pointerEnter;     ///< the object the pointer is over
  Handle<GameObject> pointerPress;     ///< the object that took the press
  Handle<GameObject> rawPointerPress;  ///< the object hit at the press
  Handle<GameObject> pointerDrag;      ///< the object that takes drag events
  std::vector<Handle<GameObject>> hovered;
  bool eligibleForClick = false;
  bool dragging = false;
  /// A handler of InitializePotentialDrag may clear it: the drag then begins on the first move.
  bool useDragThreshold = true;
  int clickCount = 0;
  double clickTime = 0;  ///< real seconds
  bool used = false;

  void Use() { used = true; }
  [[nodiscard]] bool IsPointerMoving() const { return delta.SqrMagnitude() > 0; }
};

}  // namespace engine
