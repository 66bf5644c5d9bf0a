// A capsule character mover that slides along solid colliders.
#pragma once

#include <cstdint>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

/// An upright capsule (a solid collider itself) moved only by Move: no gravity of its own. Move
/// goes in short sub-steps and, after each, pushes the capsule out of every solid collider of a
/// layer that touches its own, so that it slides along walls. Triggers never stop it.
class CharacterController final : public CapsuleCollider {
  ENGINE_COMPONENT(CharacterController, "Engine.CharacterController")

  /// Moves by `motion` (world units) and returns the sides that touched something.
  CollisionFlags Move(Vector3 motion);
  [[nodiscard]] bool IsGrounded() const { return (flags_ & kCollisionBelow) != 0; }
  [[nodiscard]] CollisionFlags Flags() const { return flags_; }
  /// Displacement of the last Move.
  [[nodiscard]] Vector3 LastMotion() const { return lastMotion_; }
  /// Gap kept between the capsule and what it touches.
  [[nodiscard]] float SkinWidth() const { return skinWidth_; }
  void SetSkinWidth(float w) { skinWidth_ = w < 0 ? 0 : w; }
  [[nodiscard]] float StepOffset() const { return stepOffset_; }
  void SetStepOffset(float s) { stepOffset_ = s < 0 ? 0 : s; }

  void VisitFields(FieldVisitor& v) override;

  CharacterController() = default;

 private:
  float skinWidth_ = 0.08f;
  float stepOffset_ = 0.3f;
  CollisionFlags flags_ = kCollisionNone;
  Vector3 lastMotion_{};
};

}  // namespace engine
