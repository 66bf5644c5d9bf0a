// Conversions between screen points and UI rects, through the rect's canvas (and its camera).
#pragma once

#include <optional>

#include "engine/core/Vector.h"

namespace engine {

class Camera;
class RectTransform;

namespace RectTransformUtility {

/// Screen point of a world point: through `camera`, or the point's x and y when the camera is null
/// (screen-space canvases, whose world space is pixels).
[[nodiscard]] Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
/// Screen point of a world point on `rect`'s canvas (its event camera for world-space canvases).
[[nodiscard]] std::optional<Vector2> WorldToScreenPoint(const RectTransform& rect, Vector3 world);
/// Where the screen point meets the rect's plane, in world space; none when it misses the plane
/// (parallel, or behind a world-space canvas's camera) or the rect is under no canvas.
[[nodiscard]] std::optional<Vector3> ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen);
/// The same point in the rect's local space (relative to its pivot, z dropped).
[[nodiscard]] std::optional<Vector2> ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen);
/// Inside or on the edge of the rect.
[[nodiscard]] bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen);
/// The screen point of the rect's centre; none when it is under no canvas or behind the camera.
[[nodiscard]] std::optional<Vector2> ScreenCenter(const RectTransform& rect);

}  // namespace RectTransformUtility
}  // namespace engine
