// Whether a point of the level is on screen, and where an edge arrow pointing at it goes.
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Vector.h"
#include "foundation/singletons/SingletonBehaviour.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace airport {

/// A scene singleton of the main scene, looking through `mainCamera` (the world's main camera
/// when unset). Screen positions are in pixels with the depth in front of the camera as z.
class ScreenDetectionBehaviour final : public SingletonBehaviour<ScreenDetectionBehaviour> {
  ENGINE_COMPONENT(ScreenDetectionBehaviour, "ScreenDetectionBehaviour")

 public:
  ScreenDetectionBehaviour() = default;
  ScreenDetectionBehaviour(const ScreenDetectionBehaviour& other);

  /// The target's world position projected through the camera lies in front of it and inside the
  /// screen (borders excluded). False without a camera.
  [[nodiscard]] bool IsTargetVisible(const engine::Transform& target) const;
  /// A screen position (pixels, depth as z) lies in front of the camera and inside the screen.
  [[nodiscard]] bool IsTargetVisible(engine::Vector3 screenPosition) const;
  /// The world position in pixels with its depth in front of the camera.
  [[nodiscard]] static engine::Vector3 GetScreenPosition(const engine::Camera& camera, engine::Vector3 worldPosition);
  /// Puts a screen position on the edge of the bounds around `screenCentre` in the direction of
  /// the point (a point behind the camera mirrored through the centre) and writes the direction's
  /// angle (radians, atan2 of y and x about the centre); the depth becomes the centre's.
  static void GetArrowIndicatorPositionAndAngle(engine::Vector3& screenPosition, float& angle,
                                                engine::Vector3 screenCentre, engine::Vector3 screenBounds);

  /// The camera looked through: `mainCamera`, else the world's main camera; null when neither.
  [[nodiscard]] engine::Camera* ViewCamera() const;

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::Camera> mainCamera;
  /// Half the screen's width and height, z 0; set when the singleton wakes.
  engine::Vector3 screenCentre;
  /// Kept in the content; nothing reads it.
  float minDistance = 1000;

 protected:
  void OnAwake() override;

 private:
  mutable bool _warnedNoCamera = false;
};

}  // namespace airport
