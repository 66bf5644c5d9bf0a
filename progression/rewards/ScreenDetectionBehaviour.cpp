/*
 * Tells whether a world position falls on the screen, and places an edge arrow for one that does
 * not. The transform overload projects through the chosen camera and hands the result to the
 * screen-space overload. The arrow calculation is separate and works only on its arguments.
 */
#include "progression/rewards/ScreenDetectionBehaviour.h"

#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace airport {

ScreenDetectionBehaviour::ScreenDetectionBehaviour(const ScreenDetectionBehaviour& other)
    : SingletonBehaviour(other),
      mainCamera(other.mainCamera),
      screenCentre(other.screenCentre),
      minDistance(other.minDistance) {}

void ScreenDetectionBehaviour::OnAwake() {
  const engine::RenderSystem& render = engine::RenderSystem::Of(GetWorld());
  // Taken once on waking, while the visibility test reads the current screen size at each call.
  screenCentre = {static_cast<float>(render.ScreenWidth()) / 2, static_cast<float>(render.ScreenHeight()) / 2, 0};
}

engine::Camera* ScreenDetectionBehaviour::ViewCamera() const {
  if (engine::Camera* camera = mainCamera.Get()) return camera;
  return engine::RenderSystem::Of(GetWorld()).MainCamera();
}

bool ScreenDetectionBehaviour::IsTargetVisible(const engine::Transform& target) const {
  const engine::Camera* camera = ViewCamera();
  if (camera == nullptr) {
    // Warns once per instance, so repeated checks do not flood the log.
    if (!_warnedNoCamera) {
      _warnedNoCamera = true;
      GetWorld().GetLog().Warning("ScreenDetectionBehaviour: no camera to look through; nothing counts as on screen");
    }
    return false;
  }
  return IsTargetVisible(GetScreenPosition(*camera, target.Position()));
}

bool ScreenDetectionBehaviour::IsTargetVisible(engine::Vector3 screenPosition) const {
  const engine::RenderSystem& render = engine::RenderSystem::Of(GetWorld());
  // A positive z means in front of the camera; without that test a point behind could project
  // inside the screen. Points exactly on an edge count as outside.
  return screenPosition.z > 0 && screenPosition.x > 0 && screenPosition.x < static_cast<float>(render.ScreenWidth()) &&
         screenPosition.y > 0 && screenPosition.y < static_cast<float>(render.ScreenHeight());
}

engine::Vector3 ScreenDetectionBehaviour::GetScreenPosition(const engine::Camera& camera,
                                                            engine::Vector3 worldPosition) {
  return camera.WorldToScreenPoint(worldPosition);
}

// `screenBounds` holds half extents measured from the centre, and `angle` comes back in radians.
void ScreenDetectionBehaviour::GetArrowIndicatorPositionAndAngle(engine::Vector3& screenPosition, float& angle,
                                                                 engine::Vector3 screenCentre,
                                                                 engine::Vector3 screenBounds) {
  engine::Vector3 p{screenPosition.x - screenCentre.x, screenPosition.y - screenCentre.y, 0};
  // The projection of a point behind the camera is mirrored through the centre, so it is flipped
  // to point the right way.
  if (screenPosition.z < 0) p = {-p.x, -p.y, 0};
  angle = std::atan2(p.y, p.x);
  const float tangent = std::tan(angle);
  float x = p.x > 0 ? screenBounds.x : -screenBounds.x;
  float y = tangent * x;
  // The side edge is tried first, then the top or bottom. With bounds (360, 270), an offset of
  // (800, 400) has slope 0.5 and stops at (360, 180); an offset of (400, 800) has slope 2, would
  // reach y 720, and is pulled back to (135, 270).
  if (y > screenBounds.y || y < -screenBounds.y) {
    y = y > 0 ? screenBounds.y : -screenBounds.y;
    x = tangent != 0 ? y / tangent : 0;
  }
  screenPosition = {x + screenCentre.x, y + screenCentre.y, screenCentre.z};
}

void ScreenDetectionBehaviour::VisitFields(engine::FieldVisitor& v) {
  engine::Field(v, "mainCamera", mainCamera);
  engine::Field(v, "screenCentre", screenCentre);
  engine::Field(v, "minDistance", minDistance);
}

}  // namespace airport
