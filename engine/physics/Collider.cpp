// Collider shapes in world space, their registration with the physics and their serialised fields.
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Geometry.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using detail::ShapeKind;
using detail::WorldShape;

namespace {

// Turns a collider's settings and its object's transform into a world shape, and keeps the
// collider registered with the physics between OnEnable and OnDisable. Each BuildShape reads the
// pose afresh, applies the scale and ends with ComputeAabb, which GetBounds depends on.
struct Pose {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;
};

Pose WorldPose(const Transform& t) { return {t.Position(), t.Rotation(), t.LossyScale()}; }

// One zero axis is enough to make the whole shape empty.
bool Flat(Vector3 s) { return s.x == 0 || s.y == 0 || s.z == 0; }

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

float Axis(Vector3 v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

}  // namespace

Bounds Collider::GetBounds() const {
  WorldShape s;
  BuildShape(s);
  return Bounds::FromMinMax(s.aabbMin, s.aabbMax);
}

Vector3 Collider::ClosestPoint(Vector3 point) const {
  WorldShape s;
  BuildShape(s);
  return detail::ClosestPoint(s, point);
}

Rigidbody* Collider::AttachedRigidbody() const { return GetGameObject().GetComponentInParent<Rigidbody>(); }

void Collider::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  Field(v, "_isTrigger", isTrigger_);
  Field(v, "_center", center_);
  // The visitor can change fields without going through their setters, so the version is raised
  // here for derived colliders too.
  ShapeChanged();
}

void Collider::OnEnable() {
  system_ = &PhysicsSystem::Of(GetWorld());
  system_->Register(*this);
}

void Collider::OnDisable() {
  // A collider that was never enabled has no system, and a negative slot means it is not
  // registered.
  if (system_ && slot_ >= 0) system_->Unregister(*this);
}

// ---- shapes ------------------------------------------------------------------------------------

void BoxCollider::VisitFields(FieldVisitor& v) {
  Collider::VisitFields(v);
  Field(v, "_size", size_);
}

void BoxCollider::BuildShape(WorldShape& s) const {
  const Pose p = WorldPose(GetTransform());
  s.kind = ShapeKind::Box;
  s.empty = Flat(p.scale);
  s.center = p.position + p.rotation * Vector3::Scale(p.scale, Center());
  s.axes[0] = p.rotation * Vector3::Right();
  s.axes[1] = p.rotation * Vector3::Up();
  s.axes[2] = p.rotation * Vector3::Forward();
  // Abs keeps the half-size positive under mirrored scales: size 1 at scale -2 gives 1.
  s.half = Abs(Vector3::Scale(p.scale, size_)) * 0.5f;
  detail::ComputeAabb(s);
}

void SphereCollider::VisitFields(FieldVisitor& v) {
  Collider::VisitFields(v);
  Field(v, "_radius", radius_);
}

void SphereCollider::BuildShape(WorldShape& s) const {
  const Pose p = WorldPose(GetTransform());
  const Vector3 a = Abs(p.scale);
  s.kind = ShapeKind::Sphere;
  s.empty = Flat(p.scale);
  s.center = p.position + p.rotation * Vector3::Scale(p.scale, Center());
  // A sphere cannot stretch, so the largest axis scale wins: radius 0.5 at scale (1,2,3) becomes
  // 1.5.
  s.radius = std::fabs(radius_) * std::max({a.x, a.y, a.z});
  detail::ComputeAabb(s);
}

void CapsuleCollider::VisitFields(FieldVisitor& v) {
  Collider::VisitFields(v);
  Field(v, "_radius", radius_);
  Field(v, "_height", height_);
  Field(v, "_direction", direction_);
  // BuildShape picks its axes from this value, so anything outside 0 to 2 falls back to y.
  if (direction_ < 0 || direction_ > 2) direction_ = 1;
}

void CapsuleCollider::BuildShape(WorldShape& s) const {
  const Pose p = WorldPose(GetTransform());
  const Vector3 a = Abs(p.scale);
  const int d = direction_;
  const Vector3 local = d == 0 ? Vector3::Right() : (d == 1 ? Vector3::Up() : Vector3::Forward());
  // The two axes across the capsule: for d = 1 these are z and x.
  const float across = std::max(Axis(a, (d + 1) % 3), Axis(a, (d + 2) % 3));
  s.kind = ShapeKind::Capsule;
  s.empty = Flat(p.scale);
  s.center = p.position + p.rotation * Vector3::Scale(p.scale, Center());
  s.radius = std::fabs(radius_) * across;
  // Height includes the caps, so height 2 with radius 0.5 leaves a half segment of 0.5. When the
  // caps alone exceed the height, the segment shrinks to a point and the capsule becomes a sphere.
  const float halfSegment = std::max(0.0f, std::fabs(height_) * Axis(a, d) * 0.5f - s.radius);
  const Vector3 axis = p.rotation * local;
  s.p0 = s.center - axis * halfSegment;
  s.p1 = s.center + axis * halfSegment;
  detail::ComputeAabb(s);
}

}  // namespace engine
