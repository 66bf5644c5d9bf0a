// A simple rigid body: gravity, velocity, forces and torques, or kinematic placement.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class PhysicsSystem;

/// Moves its object in each physics step while enabled on an active object. A dynamic body falls
/// with gravity, integrates its velocity and the forces added since the last step, and is pushed out
/// of solid colliders (no bounce; the velocity into the surface is removed). A kinematic body moves
/// only where MovePosition / MoveRotation put it, at the next step. The colliders of the object and
/// its children belong to the body. Rotation is integrated from the angular velocity (radians per
/// second); the body is treated as a unit-density sphere for torques.
class Rigidbody final : public Component {
  ENGINE_COMPONENT(Rigidbody, "Engine.Rigidbody")

  [[nodiscard]] float Mass() const { return mass_; }
  void SetMass(float mass) { mass_ = mass > 1e-6f ? mass : 1e-6f; }
  [[nodiscard]] float Drag() const { return drag_; }
  void SetDrag(float drag) { drag_ = drag < 0 ? 0 : drag; }
  [[nodiscard]] float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag) { angularDrag_ = drag < 0 ? 0 : drag; }
  [[nodiscard]] bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool on) { useGravity_ = on; }
  [[nodiscard]] bool IsKinematic() const { return kinematic_; }
  /// A body made kinematic stops; made dynamic again, it starts at rest.
  void SetKinematic(bool kinematic);

  [[nodiscard]] Vector3 Velocity() const { return velocity_; }
  void SetVelocity(Vector3 v) { velocity_ = v; }
  [[nodiscard]] Vector3 AngularVelocity() const { return angularVelocity_; }
  void SetAngularVelocity(Vector3 w) { angularVelocity_ = w; }

  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  /// Kinematic bodies: the pose to take at the next physics step. Dynamic ones are placed at once.
  void MovePosition(Vector3 position);
  void MoveRotation(Quaternion rotation);

  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  Rigidbody() = default;
  Rigidbody(const Rigidbody& other);

 private:
  friend class PhysicsSystem;
  void Step(PhysicsSystem& physics, float dt);

  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool kinematic_ = false;
  Vector3 velocity_{};
  Vector3 angularVelocity_{};
  Vector3 force_{};
  Vector3 torque_{};
  bool hasTargetPosition_ = false;
  bool hasTargetRotation_ = false;
  Vector3 targetPosition_{};
  Quaternion targetRotation_{};
  bool registered_ = false;
};

}  // namespace engine
