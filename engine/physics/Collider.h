// Base of every collider: trigger or solid, a local centre, world bounds, closest point.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/physics/Bounds.h"

namespace engine {

class PhysicsSystem;
class Rigidbody;
namespace detail {
struct WorldShape;
}

/// A collider takes part in physics while it is enabled on an active object (from its OnEnable to
/// its OnDisable); its layer is its object's layer. Trigger colliders report enter / stay / exit to
/// the components of both objects (PhysicsSystem documents the rules); solid ones also stop the
/// character mover and rigid bodies. Shapes follow the object's position, rotation and lossy scale;
/// at scale 0 a collider touches nothing.
class Collider : public Component {
 public:
  [[nodiscard]] bool IsTrigger() const { return isTrigger_; }
  void SetTrigger(bool trigger) { isTrigger_ = trigger; }
  /// Centre in the object's local space.
  [[nodiscard]] Vector3 Center() const { return center_; }
  void SetCenter(Vector3 center) {
    center_ = center;
    ShapeChanged();
  }

  /// World-space box around the collider as it stands now.
  [[nodiscard]] Bounds GetBounds() const;
  /// The point of the collider nearest to `point` (world space); `point` itself when inside.
  [[nodiscard]] Vector3 ClosestPoint(Vector3 point) const;
  /// The rigid body on this object or its nearest parent that has one; null when none.
  [[nodiscard]] Rigidbody* AttachedRigidbody() const;
  /// True while registered with the physics system (enabled on an active object).
  [[nodiscard]] bool IsInPhysics() const { return slot_ >= 0; }

  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  /// The collider in world space now.
  virtual void BuildShape(detail::WorldShape& out) const = 0;
  /// Raised by every change of the shape's own settings (the pose has the transform's version).
  [[nodiscard]] std::uint32_t ShapeVersion() const { return shapeVersion_; }

 protected:
  void ShapeChanged() { ++shapeVersion_; }
  Collider() = default;
  // A copy keeps the settings, never the registration.
  Collider(const Collider& other) : Component(other), isTrigger_(other.isTrigger_), center_(other.center_) {}

 private:
  friend class PhysicsSystem;
  bool isTrigger_ = false;
  Vector3 center_{};
  int slot_ = -1;
  std::uint32_t serial_ = 0;
  std::uint32_t shapeVersion_ = 0;
  PhysicsSystem* system_ = nullptr;
};

/// A box of `size` (local units) around the centre.
class BoxCollider final : public Collider {
  ENGINE_COMPONENT(BoxCollider, "Engine.BoxCollider")
  [[nodiscard]] Vector3 Size() const { return size_; }
  void SetSize(Vector3 size) {
    size_ = size;
    ShapeChanged();
  }
  void VisitFields(FieldVisitor& v) override;
  void BuildShape(detail::WorldShape& out) const override;

 private:
  Vector3 size_{1, 1, 1};
};

class SphereCollider final : public Collider {
  ENGINE_COMPONENT(SphereCollider, "Engine.SphereCollider")
  [[nodiscard]] float Radius() const { return radius_; }
  void SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
  }
  void VisitFields(FieldVisitor& v) override;
  void BuildShape(detail::WorldShape& out) const override;

 private:
  float radius_ = 0.5f;
};

/// A capsule along local axis `direction` (0 x, 1 y, 2 z); `height` includes the end caps.
class CapsuleCollider : public Collider {
  ENGINE_COMPONENT(CapsuleCollider, "Engine.CapsuleCollider")
  [[nodiscard]] float Radius() const { return radius_; }
  void SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
  }
  [[nodiscard]] float Height() const { return height_; }
  void SetHeight(float height) {
    height_ = height;
    ShapeChanged();
  }
  [[nodiscard]] int Direction() const { return direction_; }
  void SetDirection(int axis) {
    direction_ = axis < 0 || axis > 2 ? 1 : axis;
    ShapeChanged();
  }
  void VisitFields(FieldVisitor& v) override;
  void BuildShape(detail::WorldShape& out) const override;

 protected:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine
