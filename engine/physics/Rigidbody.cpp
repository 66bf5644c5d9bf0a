// Rigid-body integration in the physics step and the push out of solid colliders.
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Geometry.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {

// Integrates a body's velocity from forces, gravity and drag on each physics step, then pushes it
// out of the solid colliders it overlaps. Enabling adds the body to the world's PhysicsSystem,
// which calls Step; disabling removes it. Forces gather between steps and are spent by the next
// one, while a kinematic body ignores them and instead goes to the target pose stored by
// MovePosition and MoveRotation. Copying a body takes over its settings but not its motion.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      useGravity_(other.useGravity_),
      kinematic_(other.kinematic_) {}

void Rigidbody::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  Field(v, "_mass", mass_);
  Field(v, "_drag", drag_);
  Field(v, "_angularDrag", angularDrag_);
  Field(v, "_useGravity", useGravity_);
  Field(v, "_isKinematic", kinematic_);
  // Forces are divided by the mass, so zero, negative and tiny values become 1; the negated test
  // catches NaN too.
  if (!(mass_ > 1e-6f)) mass_ = 1;
}

void Rigidbody::OnEnable() { PhysicsSystem::Of(GetWorld()).AddBody(*this); }

void Rigidbody::OnDisable() {
  // Looks the system up without creating it, unlike OnEnable, since there is nothing to leave when
  // no physics exists.
  if (auto* physics = GetWorld().GetSystem<PhysicsSystem>()) physics->RemoveBody(*this);
}

void Rigidbody::SetKinematic(bool kinematic) {
  if (kinematic_ == kinematic) return;
  kinematic_ = kinematic;
  // Clearing motion and gathered forces keeps old momentum from returning when the body turns
  // dynamic again.
  velocity_ = angularVelocity_ = force_ = torque_ = Vector3{};
}

// Force and Acceleration wait in force_ until Step scales them by the time step; the other two
// change velocity at once. With mass 2, an acceleration of 3 is stored as 6 and divided back to 3,
// and an impulse of 10 adds 5.
void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (kinematic_) return;
  switch (mode) {
    case ForceMode::Force: force_ += force; break;
    case ForceMode::Acceleration: force_ += force * mass_; break;
    case ForceMode::Impulse: velocity_ += force / mass_; break;
    case ForceMode::VelocityChange: velocity_ += force; break;
  }
}

// Mass stands in for rotational inertia here and in Step, so the body's shape has no influence on
// how it spins.
void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  if (kinematic_) return;
  switch (mode) {
    case ForceMode::Force: torque_ += torque; break;
    case ForceMode::Acceleration: torque_ += torque * mass_; break;
    case ForceMode::Impulse: angularVelocity_ += torque / mass_; break;
    case ForceMode::VelocityChange: angularVelocity_ += torque; break;
  }
}

// A kinematic body moves at its next Step, and the last of several calls wins; a dynamic one is
// placed immediately.
void Rigidbody::MovePosition(Vector3 position) {
  if (kinematic_) {
    targetPosition_ = position;
    hasTargetPosition_ = true;
  } else {
    GetTransform().SetPosition(position);
  }
}

void Rigidbody::MoveRotation(Quaternion rotation) {
  if (kinematic_) {
    targetRotation_ = rotation;
    hasTargetRotation_ = true;
  } else {
    GetTransform().SetRotation(rotation);
  }
}

void Rigidbody::Step(PhysicsSystem& physics, float dt) {
  Transform& t = GetTransform();
  if (kinematic_) {
    if (hasTargetPosition_) t.SetPosition(targetPosition_);
    if (hasTargetRotation_) t.SetRotation(targetRotation_);
    hasTargetPosition_ = hasTargetRotation_ = false;
    return;
  }
  const Vector3 gravity = useGravity_ ? physics.Gravity() : Vector3{};
  velocity_ += (force_ / mass_ + gravity) * dt;
  // Dividing by 1 + drag * dt cannot reverse the velocity for any non-negative drag, however long
  // the step. Drag 1 at dt 0.02 keeps about 98 percent.
  velocity_ *= 1.0f / (1.0f + drag_ * dt);
  angularVelocity_ += torque_ / mass_ * dt;
  angularVelocity_ *= 1.0f / (1.0f + angularDrag_ * dt);
  force_ = torque_ = Vector3{};
  Vector3 position = t.Position() + velocity_ * dt;
  const float turn = angularVelocity_.Magnitude() * dt;
  // The factor turns radians into degrees. The threshold avoids building a rotation around an axis
  // of almost no length.
  if (turn > 1e-7f) t.SetRotation(Quaternion::AngleAxis(turn * 57.29578f, angularVelocity_) * t.Rotation());
  t.SetPosition(position);

  // Out of solid colliders that are not part of this body.
  std::vector<Collider*> own = GetGameObject().GetComponentsInChildren<Collider>();
  for (Collider* mine : own) {
    if (mine->IsTrigger() || !mine->IsInPhysics()) continue;
    const int myLayer = mine->GetGameObject().Layer();
    // A push out of one collider can lead into another, so the search repeats, at most four times,
    // around the new position.
    for (int iteration = 0; iteration < 4; ++iteration) {
      detail::WorldShape me;
      mine->BuildShape(me);
      const Bounds area = Bounds::FromMinMax(me.aabbMin, me.aabbMax);
      bool pushed = false;
      for (Collider* other : physics.CollidersInBounds(area, Layers::kAll, QueryTriggers::Ignore)) {
        if (other->AttachedRigidbody() == this || !physics.LayersTouch(myLayer, other->GetGameObject().Layer()))
          continue;
        detail::WorldShape them;
        other->BuildShape(them);
        Vector3 normal;
        float depth;
        if (!detail::Penetration(me, them, normal, depth) || depth <= 1e-6f) continue;
        position = t.Position() + normal * depth;
        t.SetPosition(position);
        const float into = Vector3::Dot(velocity_, normal);
        // Removes only the part of the velocity that points into the surface: (3, -5, 0) against
        // normal (0, 1, 0) becomes (3, 0, 0), so the body slides on.
        if (into < 0) velocity_ -= normal * into;
        if (normal.y > 0.7f) {
          // Resting on something: friction slows sliding and spinning.
          velocity_.x *= 0.9f;
          velocity_.z *= 0.9f;
          angularVelocity_ *= 0.9f;
        }
        pushed = true;
        // The push moved the transform, so the next candidate must be tested against the new shape
        // or its depth would be out of date.
        mine->BuildShape(me);
      }
      if (!pushed) break;
    }
  }
}

}  // namespace engine
