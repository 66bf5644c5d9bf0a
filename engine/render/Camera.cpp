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
  return h > 0 ? static_cast<float>(PixelWidth()) / static_cast<float>(h) : 1.0f;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Transform& t = GetTransform();
  const Vector3 p = Quaternion::Inverse(t.Rotation()) * (world - t.Position());
  const float aspect = Aspect();
  if (orthographic_) {
    const float h = orthographicSize_ == 0 ? 1e-6f : orthographicSize_;
    return {0.5f + p.x / (2 * h * aspect), 0.5f + p.y / (2 * h), p.z};
  }
  const float tanHalf = std::tan(fieldOfView_ * 0.5f * kDegToRad);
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
  const Vector3 local{(viewport.x * 2 - 1) * tanHalf * Aspect(), (viewport.y * 2 - 1) * tanHalf, 1};
  const Vector3 dir = (rot * local).Normalized();
  return WorldRay{t.Position() + (rot * local) * nearClipPlane_, dir};
}

WorldRay Camera::ScreenPointToRay(Vector2 screen) const {
  return ViewportPointToRay({screen.x / static_cast<float>(PixelWidth()), screen.y / static_cast<float>(PixelHeight())});
}

bool Camera::SeesBounds(const RenderBounds& b) const {
  const Transform& t = GetTransform();
  const Quaternion inv = Quaternion::Inverse(t.Rotation());
  const Vector3 pos = t.Position();
  Vector3 corners[8];
  for (int i = 0; i < 8; ++i) {
    const Vector3 c{b.center.x + ((i & 1) ? b.extents.x : -b.extents.x),
                    b.center.y + ((i & 2) ? b.extents.y : -b.extents.y),
                    b.center.z + ((i & 4) ? b.extents.z : -b.extents.z)};
    corners[i] = inv * (c - pos);
  }
  const float aspect = Aspect();
  const float tanHalf = std::tan(fieldOfView_ * 0.5f * kDegToRad);
  // Each plane: the box is outside when every corner lies beyond it.
  auto allBeyond = [&](auto beyond) {
    for (const Vector3& c : corners)
      if (!beyond(c)) return false;
    return true;
  };
  if (allBeyond([&](Vector3 c) { return c.z < nearClipPlane_; })) return false;
  if (allBeyond([&](Vector3 c) { return c.z > farClipPlane_; })) return false;
  if (orthographic_) {
    const float hh = orthographicSize_;
    const float hw = orthographicSize_ * aspect;
    if (allBeyond([&](Vector3 c) { return c.x > hw; })) return false;
    if (allBeyond([&](Vector3 c) { return c.x < -hw; })) return false;
    if (allBeyond([&](Vector3 c) { return c.y > hh; })) return false;
    if (allBeyond([&](Vector3 c) { return c.y < -hh; })) return false;
    return true;
  }
  if (allBeyond([&](Vector3 c) { return c.x > c.z * tanHalf * aspect; })) return false;
  if (allBeyond([&](Vector3 c) { return c.x < -c.z * tanHalf * aspect; })) return false;
  if (allBeyond([&](Vector3 c) { return c.y > c.z * tanHalf; })) return false;
  if (allBeyond([&](Vector3 c) { return c.y < -c.z * tanHalf; })) return false;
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

void Camera::OnEnable() { RenderSystem::Of(GetWorld()).RegisterCamera(*this); }

void Camera::OnDisable() { RenderSystem::Of(GetWorld()).UnregisterCamera(*this); }

}  // namespace engine
