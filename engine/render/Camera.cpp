/*
 * Maps points between world, viewport and screen space for a camera and builds the view volume
 * that boxes are tested against. The screen methods only scale by the target's pixel size and
 * leave the maths to the viewport methods, which work in camera space with z as depth. A render
 * texture, or else the screen, gives that size and the aspect. While enabled, the camera is
 * registered with its world's RenderSystem, which reads Frustum() for visibility.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {
constexpr float kDegToRad = 0.017453292519943295f;
}

Camera* Camera::Main(World& world) { return RenderSystem::Of(world).MainCamera(); }

void Camera::SetTargetTexture(std::string name, int width, int height) {
  // The name decides which target is in use: with an empty one the size is still stored, but the
  // screen's size is reported. Sizes below 1 become 1, so 0 x 64 is kept as 1 x 64.
  targetTexture_ = std::move(name);
  targetSize_ = {static_cast<float>(std::max(1, width)), static_cast<float>(std::max(1, height))};
}

int Camera::PixelWidth() const {
  if (!targetTexture_.empty()) return static_cast<int>(targetSize_.x);
  return RenderSystem::Of(GetWorld()).ScreenWidth();
}

int Camera::PixelHeight() const {
  if (!targetTexture_.empty()) return static_cast<int>(targetSize_.y);
  return RenderSystem::Of(GetWorld()).ScreenHeight();
}

float Camera::Aspect() const {
  const int h = PixelHeight();
  // A height of zero or less gives a square aspect instead of a division by zero.
  return h > 0 ? static_cast<float>(PixelWidth()) / static_cast<float>(h) : 1.0f;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Transform& t = GetTransform();
  // Undoing the camera's position and then its rotation leaves x to the right, y up and z as
  // depth.
  const Vector3 p = Quaternion::Inverse(t.Rotation()) * (world - t.Position());
  const float aspect = Aspect();
  if (orthographic_) {
    // A size of exactly zero would divide by zero; negative sizes pass through and mirror the
    // view. With size 5, p.y = 2.5 gives 0.5 + 2.5 / 10 = 0.75.
    const float h = orthographicSize_ == 0 ? 1e-6f : orthographicSize_;
    return {0.5f + p.x / (2 * h * aspect), 0.5f + p.y / (2 * h), p.z};
  }
  const float tanHalf = std::tan(fieldOfView_ * 0.5f * kDegToRad);
  // Keeps the divisor away from zero for points level with the camera, with its sign kept. The
  // returned z is the untouched p.z, and callers need its sign: behind the camera x and y come out
  // mirrored and can still fall within 0..1.
  const float z = std::fabs(p.z) < 1e-6f ? (p.z < 0 ? -1e-6f : 1e-6f) : p.z;
  return {0.5f + p.x / (2 * z * tanHalf * aspect), 0.5f + p.y / (2 * z * tanHalf), p.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Vector3 v = WorldToViewportPoint(world);
  return {v.x * static_cast<float>(PixelWidth()), v.y * static_cast<float>(PixelHeight()), v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  const Transform& t = GetTransform();
  const float aspect = Aspect();
  const float nx = viewport.x * 2 - 1;
  const float ny = viewport.y * 2 - 1;
  Vector3 local;
  if (orthographic_) {
    // Depth does not widen an orthographic view, so x and y ignore viewport.z; in the perspective
    // branch they grow in proportion to it.
    local = {nx * orthographicSize_ * aspect, ny * orthographicSize_, viewport.z};
  } else {
    const float tanHalf = std::tan(fieldOfView_ * 0.5f * kDegToRad);
    local = {nx * tanHalf * aspect * viewport.z, ny * tanHalf * viewport.z, viewport.z};
  }
  return t.Position() + t.Rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const auto w = static_cast<float>(PixelWidth());
  const auto h = static_cast<float>(PixelHeight());
  return ViewportToWorldPoint({screen.x / w, screen.y / h, screen.z});
}

WorldRay Camera::ViewportPointToRay(Vector2 viewport) const {
  const Transform& t = GetTransform();
  const Quaternion rot = t.Rotation();
  if (orthographic_) {
    const Vector3 origin = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane_});
    return WorldRay{origin, (rot * Vector3::Forward()).Normalized()};
  }
  const float tanHalf = std::tan(fieldOfView_ * 0.5f * kDegToRad);
  // At depth 1 the view's half height is tanHalf, so this point lies on the pixel's line of sight.
  const Vector3 local{(viewport.x * 2 - 1) * tanHalf * Aspect(), (viewport.y * 2 - 1) * tanHalf, 1};
  const Vector3 dir = (rot * local).Normalized();
  // Scaling the unnormalized vector puts the origin at depth nearClipPlane_; the unit vector would
  // fall short of the near plane away from the centre.
  return WorldRay{t.Position() + (rot * local) * nearClipPlane_, dir};
}

WorldRay Camera::ScreenPointToRay(Vector2 screen) const {
  return ViewportPointToRay(
      {screen.x / static_cast<float>(PixelWidth()), screen.y / static_cast<float>(PixelHeight())});
}

CameraFrustum Camera::Frustum() const {
  const Transform& t = GetTransform();
  CameraFrustum f;
  f.position = t.Position();
  f.inverseRotation = Quaternion::Inverse(t.Rotation());
  // Turning the world axes once here lets Sees() project any number of boxes with one rotation
  // each, for the centre.
  f.worldX = f.inverseRotation * Vector3::Right();
  f.worldY = f.inverseRotation * Vector3::Up();
  f.worldZ = f.inverseRotation * Vector3::Forward();
  f.orthographic = orthographic_;
  const float aspect = Aspect();
  if (orthographic_) {
    f.halfHeight = orthographicSize_;
    f.halfWidth = orthographicSize_ * aspect;
  } else {
    f.halfHeight = std::tan(fieldOfView_ * 0.5f * kDegToRad);
    f.halfWidth = f.halfHeight * aspect;
  }
  f.nearClip = nearClipPlane_;
  f.farClip = farClipPlane_;
  return f;
}

// Separating planes in camera space: the box is outside a plane n.p <= d when n.centre minus
// its projected radius exceeds d (exactly the test of all eight corners, with one rotation).
bool CameraFrustum::Sees(const RenderBounds& b) const {
  const Vector3 c = inverseRotation * (b.center - position);
  const Vector3 ax = worldX * b.extents.x;
  const Vector3 ay = worldY * b.extents.y;
  const Vector3 az = worldZ * b.extents.z;
  auto radius = [&](Vector3 n) {
    return std::fabs(Vector3::Dot(n, ax)) + std::fabs(Vector3::Dot(n, ay)) + std::fabs(Vector3::Dot(n, az));
  };
  const float rz = radius({0, 0, 1});
  // Depth is tested first, for both projections. Touching a clip plane still counts as seen.
  if (c.z + rz < nearClip || c.z - rz > farClip) return false;
  if (orthographic) {
    const float rx = radius({1, 0, 0});
    const float ry = radius({0, 1, 0});
    return !(c.x - rx > halfWidth || c.x + rx < -halfWidth || c.y - ry > halfHeight || c.y + ry < -halfHeight);
  }
  // The side planes pass through the camera, so d is 0. With halfWidth 1, a centre at x 3.5, z 2
  // and extents 0.5 gives 1.5 against a radius of 1 and is outside; at x 3 the two are equal and
  // the box is seen.
  const Vector3 planes[4] = {{1, 0, -halfWidth}, {-1, 0, -halfWidth}, {0, 1, -halfHeight}, {0, -1, -halfHeight}};
  for (const Vector3& n : planes)
    if (Vector3::Dot(n, c) - radius(n) > 0) return false;
  return true;
}

void Camera::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  Field(v, "_orthographic", orthographic_);
  Field(v, "_orthographicSize", orthographicSize_);
  Field(v, "_fieldOfView", fieldOfView_);
  Field(v, "_nearClipPlane", nearClipPlane_);
  Field(v, "_farClipPlane", farClipPlane_);
  Field(v, "_isMainCamera", isMain_);
  Field(v, "_targetTexture", targetTexture_);
  Field(v, "_targetTextureSize", targetSize_);
}

// Being in the RenderSystem's list makes the camera a candidate for Main() and adds its volume to
// the visibility pass.
void Camera::OnEnable() { RenderSystem::Of(GetWorld()).RegisterCamera(*this); }

void Camera::OnDisable() { RenderSystem::Of(GetWorld()).UnregisterCamera(*this); }

}  // namespace engine
