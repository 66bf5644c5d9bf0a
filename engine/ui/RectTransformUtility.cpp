/*
 * Maps points between the screen and a rect's plane, using the nearest canvas to choose between
 * plain pixels and a camera. Going inwards, a line through the screen point is cut with the rect's
 * plane and the hit is taken into local space, where it can be tested against GetRect. Each step
 * that can fail returns nullopt, and the callers pass it on.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::RectTransformUtility {
namespace {
std::optional<Vector3> Intersect(Vector3 origin, Vector3 dir, Vector3 planePoint, Vector3 normal, bool halfLine) {
  const float denom = Vector3::Dot(normal, dir);
  // A line almost parallel to the plane has no usable meeting point, and dividing by so small a
  // number would throw the result far off.
  if (std::fabs(denom) < 1e-8f) return std::nullopt;
  const float t = Vector3::Dot(normal, planePoint - origin) / denom;
  // A negative t lies behind the origin. That rules out a hit for a camera ray but not for a full
  // line.
  if (halfLine && t < 0) return std::nullopt;
  return origin + dir * t;
}
}  // namespace

Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world) {
  if (!camera) return {world.x, world.y};
  const Vector3 s = camera->WorldToScreenPoint(world);
  return {s.x, s.y};
}

std::optional<Vector2> WorldToScreenPoint(const RectTransform& rect, Vector3 world) {
  const Canvas* canvas = rect.GetCanvas();
  if (!canvas) return std::nullopt;
  const Camera* cam = canvas->EventCamera();
  if (!canvas->IsScreenSpace() && !cam) return std::nullopt;
  // A point behind the camera can still project to plausible x and y, so depth decides.
  if (cam && cam->WorldToScreenPoint(world).z < 0) return std::nullopt;
  return WorldToScreenPoint(cam, world);
}

std::optional<Vector3> ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screen) {
  const Canvas* canvas = rect.GetCanvas();
  if (!canvas) return std::nullopt;
  const Transform& t = rect.GetTransform();
  const Vector3 normal = t.Rotation() * Vector3::Forward();
  // World space is pixels here, so the line starts at the screen point itself. It runs both ways,
  // which lets elements on either side of z = 0 be hit.
  if (canvas->IsScreenSpace())
    return Intersect({screen.x, screen.y, 0}, Vector3::Forward(), t.Position(), normal, false);
  const Camera* cam = canvas->EventCamera();
  if (!cam) return std::nullopt;
  const WorldRay ray = cam->ScreenPointToRay(screen);
  return Intersect(ray.origin, ray.direction, t.Position(), normal, true);
}

std::optional<Vector2> ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen) {
  const std::optional<Vector3> world = ScreenPointToWorldPointInRectangle(rect, screen);
  if (!world) return std::nullopt;
  const Vector3 local = rect.GetTransform().InverseTransformPoint(*world);
  return Vector2{local.x, local.y};
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen) {
  const std::optional<Vector2> local = ScreenPointToLocalPointInRectangle(rect, screen);
  return local && rect.GetRect().Contains(*local);
}

std::optional<Vector2> ScreenCenter(const RectTransform& rect) {
  // The transform sits at the pivot, not the middle: with pivot 0 and width 100 the centre is at
  // local x = 50.
  const Vector2 c = rect.GetRect().Center();
  return WorldToScreenPoint(rect, rect.GetTransform().TransformPoint({c.x, c.y, 0}));
}

}  // namespace engine::RectTransformUtility
