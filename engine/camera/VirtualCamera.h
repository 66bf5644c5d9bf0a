// A virtual camera: a priority, follow and look-at targets and a lens the brain may show.
#pragma once

#include <cstdint>

#include "engine/camera/CameraPose.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine {

/// Its pose, computed each camera phase: with a follow target, the target's position plus the
/// offset of a FollowOffset on the same object (none: no offset); without one, its own position.
/// With a look-at target it turns to face it (world up); otherwise it keeps its own rotation. The
/// pose is written back to its transform. It takes part while enabled on an active object.
class VirtualCamera final : public Component {
  ENGINE_COMPONENT(VirtualCamera, "Engine.Camera.VirtualCamera")

 public:
  [[nodiscard]] int Priority() const { return priority_; }
  /// Any change also makes it the most recently activated of its priority (wins ties).
  void SetPriority(int priority);
  [[nodiscard]] Transform* Follow() const;
  void SetFollow(Transform* target);
  [[nodiscard]] Transform* LookAt() const;
  void SetLookAt(Transform* target);
  [[nodiscard]] LensSettings& Lens() { return lens_; }
  [[nodiscard]] const LensSettings& Lens() const { return lens_; }
  void SetLens(const LensSettings& lens) { lens_ = lens; }
  /// True while a brain shows it (alone or as the target of a blend).
  [[nodiscard]] bool IsLive() const;

  /// Recomputes the pose from the targets and writes it to the transform.
  const CameraPose& UpdatePose();
  /// The pose of the last camera phase (or of the last UpdatePose).
  [[nodiscard]] const CameraPose& State() const { return state_; }
  /// Activation stamp: larger = activated more recently.
  [[nodiscard]] std::uint64_t ActivationStamp() const { return stamp_; }

  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  int priority_ = 10;
  Handle<GameObject> follow_;
  Handle<GameObject> lookAt_;
  LensSettings lens_;
  std::uint64_t stamp_ = 0;
  CameraPose state_{};
};

/// The follow offset of the virtual camera on the same object, in world axes.
class FollowOffset final : public Component {
  ENGINE_COMPONENT(FollowOffset, "Engine.Camera.FollowOffset")

 public:
  [[nodiscard]] Vector3 Offset() const { return offset_; }
  void SetOffset(Vector3 offset) { offset_ = offset; }

  void VisitFields(FieldVisitor& v) override {
    Component::VisitFields(v);
    Field(v, "_followOffset", offset_);
  }

 private:
  Vector3 offset_{0, 0, -10};
};

}  // namespace engine
