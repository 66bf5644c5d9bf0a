// A camera: projection, lens, target (screen or render texture) and the maths between world and screen.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"
#include "engine/render/RenderBounds.h"
#include "engine/render/WorldRay.h"

namespace engine {

class World;

/// A camera's view volume at one moment, for many box tests in a row.
struct CameraFrustum {
  Vector3 position;
  Quaternion inverseRotation;
  Vector3 worldX, worldY, worldZ;  ///< the world axes seen from the camera
  bool orthographic = false;
  float halfWidth = 0;   ///< orthographic: half extents; perspective: tan(half fov) x aspect
  float halfHeight = 0;  ///< orthographic: half height; perspective: tan(half fov)
  float nearClip = 0;
  float farClip = 0;
  /// True when the box reaches into the volume.
  [[nodiscard]] bool Sees(const RenderBounds& bounds) const;
  friend constexpr bool operator==(const CameraFrustum&, const CameraFrustum&) = default;
};

/// Looks along its object's forward (+z) with its up (+y) as screen up. Screen points are pixels
/// from the bottom-left corner of the target; viewport points run 0..1 over it; the z of a screen
/// or viewport point is the distance in front of the camera along its forward. The camera counts
/// while it is enabled on an active object.
class Camera final : public Component {
  ENGINE_COMPONENT(Camera, "Engine.Render.Camera")

 public:
  Camera() = default;

  /// The first enabled camera marked main in `world`; null when none.
  [[nodiscard]] static Camera* Main(World& world);

  [[nodiscard]] bool IsOrthographic() const { return orthographic_; }
  void SetOrthographic(bool on) { orthographic_ = on; }
  /// Half the view's height in world units (orthographic).
  [[nodiscard]] float OrthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  /// Vertical field of view in degrees (perspective).
  [[nodiscard]] float FieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  /// May be negative for orthographic cameras (the view volume then starts behind the camera).
  [[nodiscard]] float NearClipPlane() const { return nearClipPlane_; }
  void SetNearClipPlane(float d) { nearClipPlane_ = d; }
  [[nodiscard]] float FarClipPlane() const { return farClipPlane_; }
  void SetFarClipPlane(float d) { farClipPlane_ = d; }
  [[nodiscard]] bool IsMainCamera() const { return isMain_; }
  void SetMainCamera(bool on) { isMain_ = on; }

  /// Name of the render texture drawn into; empty = the screen.
  [[nodiscard]] const std::string& TargetTexture() const { return targetTexture_; }
  void SetTargetTexture(std::string name, int width, int height);
  void ClearTargetTexture() { targetTexture_.clear(); }

  /// Size of the target in pixels (the screen's, or the render texture's).
  [[nodiscard]] int PixelWidth() const;
  [[nodiscard]] int PixelHeight() const;
  [[nodiscard]] float Aspect() const;

  [[nodiscard]] Vector3 WorldToViewportPoint(Vector3 world) const;
  [[nodiscard]] Vector3 WorldToScreenPoint(Vector3 world) const;
  /// `viewport.z` is the distance in front of the camera.
  [[nodiscard]] Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  [[nodiscard]] Vector3 ScreenToWorldPoint(Vector3 screen) const;
  /// Starts on the near plane and runs away from the camera.
  [[nodiscard]] WorldRay ViewportPointToRay(Vector2 viewport) const;
  [[nodiscard]] WorldRay ScreenPointToRay(Vector2 screen) const;
  /// True when the box reaches into the view volume.
  [[nodiscard]] bool SeesBounds(const RenderBounds& bounds) const { return Frustum().Sees(bounds); }
  [[nodiscard]] CameraFrustum Frustum() const;

  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool orthographic_ = false;
  float orthographicSize_ = 5;
  float fieldOfView_ = 60;
  float nearClipPlane_ = 0.3f;
  float farClipPlane_ = 1000;
  bool isMain_ = false;
  std::string targetTexture_;
  Vector2 targetSize_{256, 256};
};

}  // namespace engine
