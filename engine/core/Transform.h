// Position, rotation and scale of an object in its parent's space, and the object hierarchy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"

namespace engine {

class GameObject;

enum class Space { World, Self };

/// World values are cached: a change of the local pose, of the parent or of the activation marks
/// the object and everything below it, and the next read of a world value there recomputes it
/// from the parent's (the same values as composing the hierarchy at each read).
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  [[nodiscard]] GameObject& GetGameObject() const { return *owner_; }

  [[nodiscard]] Vector3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkChanged();
  }
  [[nodiscard]] Quaternion LocalRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q) {
    localRotation_ = q;
    MarkChanged();
  }
  [[nodiscard]] Vector3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) {
    localScale_ = s;
    MarkChanged();
  }
  [[nodiscard]] Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

  [[nodiscard]] Vector3 Position() const {
    Refresh();
    return worldPosition_;
  }
  void SetPosition(Vector3 world) { SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world); }
  [[nodiscard]] Quaternion Rotation() const {
    Refresh();
    return worldRotation_;
  }
  void SetRotation(Quaternion world);
  [[nodiscard]] Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  /// Product of the scales up the hierarchy (exact without rotated, non-uniform parents).
  [[nodiscard]] Vector3 LossyScale() const {
    Refresh();
    return worldScale_;
  }
  /// Raised whenever the world pose may have changed (never 0): whoever derives something from
  /// the world pose keeps it while the count stays the same.
  [[nodiscard]] std::uint32_t WorldVersion() const { return version_; }

  [[nodiscard]] Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
  [[nodiscard]] Vector3 Right() const { return Rotation() * Vector3::Right(); }
  [[nodiscard]] Vector3 Up() const { return Rotation() * Vector3::Up(); }
  /// Turns the object so that its up axis is `up`.
  void SetUp(Vector3 up) { SetRotation(Quaternion::FromToRotation(Vector3::Up(), up)); }

  [[nodiscard]] Vector3 TransformPoint(Vector3 local) const {
    Refresh();
    if (!exact_) return ComposedPoint(local);
    if (scaled_) local = Vector3::Scale(worldScale_, local);
    if (rotated_) local = worldRotation_ * local;
    return worldPosition_ + local;
  }
  [[nodiscard]] Vector3 InverseTransformPoint(Vector3 world) const;
  [[nodiscard]] Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
  [[nodiscard]] Vector3 InverseTransformDirection(Vector3 world) const {
    return Quaternion::Inverse(Rotation()) * world;
  }

  void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::Up());
  void Rotate(Vector3 axis, float degrees, Space space = Space::Self);
  void Rotate(Vector3 eulerDegrees, Space space = Space::Self);
  void RotateAround(Vector3 point, Vector3 axis, float degrees);
  void Translate(Vector3 delta, Space space = Space::Self);

  [[nodiscard]] Transform* Parent() const { return parent_; }
  /// Moves under `parent` (none: to the scene root). Keeps the world pose unless told otherwise.
  /// Activation follows the new parent at once.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  [[nodiscard]] std::size_t ChildCount() const { return children_.size(); }
  [[nodiscard]] Transform& GetChild(std::size_t index) const { return *children_.at(index); }
  [[nodiscard]] const std::vector<Transform*>& Children() const { return children_; }
  [[nodiscard]] std::size_t GetSiblingIndex() const;
  void SetSiblingIndex(std::size_t index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  [[nodiscard]] Transform* Find(std::string_view childName) const;
  [[nodiscard]] bool IsChildOf(const Transform& ancestor) const;
  [[nodiscard]] Transform& Root();

 private:
  friend class World;
  /// Marks this object and its subtree for recomputation (a subtree under a marked object is
  /// marked already).
  void MarkChanged() {
    if (!dirty_) MarkSubtree();
  }
  void MarkSubtree();
  void Refresh() const {
    if (dirty_) Recompute();
  }
  void Recompute() const;
  /// The point through every level up to the root (for trees the cached pose cannot compose exactly).
  [[nodiscard]] Vector3 ComposedPoint(Vector3 local) const;

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{};
  Quaternion localRotation_{};
  Vector3 localScale_ = Vector3::One();
  // The world pose as of the last recomputation; valid while not dirty.
  mutable Vector3 worldPosition_{};
  mutable Quaternion worldRotation_{};
  mutable Vector3 worldScale_ = Vector3::One();
  std::uint32_t version_ = 1;
  mutable bool dirty_ = true;
  mutable bool rotated_ = false;  ///< world rotation other than the identity
  mutable bool scaled_ = false;   ///< lossy scale other than one
  mutable bool uniform_ = true;   ///< lossy scale the same on all axes
  /// The world point is position + rotation x (scale * local): no level below a non-uniformly
  /// scaled one is rotated against it.
  mutable bool exact_ = true;
};

}  // namespace engine
