// The brain on a real camera: shows the live virtual camera and blends when the live one changes.
#pragma once

#include "engine/camera/CameraPose.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"

namespace engine {

class Camera;

/// In each camera phase the live virtual camera is the enabled one with the highest priority
/// (ties: the most recently activated). When it changes the brain blends from what it showed to
/// the new camera over the default blend time (0 = cut), on scaled time unless told to ignore the
/// time scale. The blend is eased in and out. The Camera on the same object takes the pose and lens.
class CameraBrain final : public Component {
  ENGINE_COMPONENT(CameraBrain, "Engine.Camera.CameraBrain")

 public:
  /// Seconds; applies to blends that start from now on.
  [[nodiscard]] float DefaultBlend() const { return defaultBlend_; }
  void SetDefaultBlend(float seconds) { defaultBlend_ = seconds < 0 ? 0 : seconds; }
  [[nodiscard]] bool IgnoreTimeScale() const { return ignoreTimeScale_; }
  void SetIgnoreTimeScale(bool on) { ignoreTimeScale_ = on; }

  /// The live virtual camera; null when none is enabled.
  [[nodiscard]] VirtualCamera* ActiveVirtualCamera() const { return live_.Get(); }
  [[nodiscard]] bool IsBlending() const { return blendDuration_ > 0 && blendElapsed_ < blendDuration_; }
  /// 0..1 through the running blend (1 when none runs).
  [[nodiscard]] float BlendProgress() const;
  /// The pose shown in the last camera phase.
  [[nodiscard]] const CameraPose& OutputPose() const { return output_; }
  /// Raised when the live camera changes: (incoming, outgoing); either may be null.
  Event<VirtualCamera*, VirtualCamera*> CameraActivated;

  /// One camera phase: choose, blend, apply. Called by the rig.
  void UpdateBrain(float deltaTime, VirtualCamera* best);

  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Apply(const CameraPose& pose);

  float defaultBlend_ = 2;
  bool ignoreTimeScale_ = false;
  Handle<VirtualCamera> live_;
  Handle<VirtualCamera> from_;  // the outgoing camera while it lives
  CameraPose fromSnapshot_{};   // what was shown when the blend began
  bool fromIsSnapshot_ = false;
  float blendDuration_ = 0;
  float blendElapsed_ = 0;
  CameraPose output_{};
  bool hasOutput_ = false;
};

}  // namespace engine
