/*
 * Turns the virtual camera handed in by the rig into the pose of this object and its Camera.
 * UpdateBrain notices a change of live camera, sets up a blend or a cut, mixes the two poses and
 * passes the result to Apply. Apply keeps it in output_, from which an interrupted blend starts
 * again.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/CameraRig.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {
float Lerp(float a, float b, float t) { return a + (b - a) * t; }

CameraPose Mix(const CameraPose& a, const CameraPose& b, float t) {
  CameraPose out;
  out.position = Vector3::LerpUnclamped(a.position, b.position, t);
  out.rotation = Quaternion::Slerp(a.rotation, b.rotation, t);
  out.lens.orthographicSize = Lerp(a.lens.orthographicSize, b.lens.orthographicSize, t);
  out.lens.fieldOfView = Lerp(a.lens.fieldOfView, b.lens.fieldOfView, t);
  out.lens.nearClipPlane = Lerp(a.lens.nearClipPlane, b.lens.nearClipPlane, t);
  out.lens.farClipPlane = Lerp(a.lens.farClipPlane, b.lens.farClipPlane, t);
  return out;
}
}  // namespace

float CameraBrain::BlendProgress() const {
  if (!IsBlending()) return 1;
  return blendElapsed_ / blendDuration_;
}

void CameraBrain::UpdateBrain(float deltaTime, VirtualCamera* best) {
  VirtualCamera* current = live_.Get();
  if (best != current) {
    // A blend needs two cameras and a pose already shown; otherwise the change is a cut.
    if (current && best && hasOutput_ && defaultBlend_ > 0) {
      // Interrupting a blend starts the next one from what is on screen now.
      fromIsSnapshot_ = IsBlending();
      // Taken even when the outgoing camera is followed live, as the fallback if it goes away
      // during the blend.
      fromSnapshot_ = output_;
      from_ = fromIsSnapshot_ ? nullptr : current;
      // Set only after IsBlending was read above, which depends on the old values.
      blendDuration_ = defaultBlend_;
      blendElapsed_ = 0;
    } else {
      blendDuration_ = 0;
      blendElapsed_ = 0;
      from_ = nullptr;
    }
    live_ = best;
    CameraActivated.Raise(best, current);
    best = live_.Get();  // a handler may have disabled it; it is dropped next phase
  } else if (IsBlending()) {
    // Skipped on the frame of the change, so a blend first shows its starting pose at t = 0.
    blendElapsed_ += deltaTime;
  }
  // With no camera the last applied pose stays.
  if (!best) return;
  CameraPose pose = best->State();
  if (IsBlending()) {
    const float t = blendElapsed_ / blendDuration_;
    // Smoothstep, flat at both ends: t = 0.25 gives 0.0625 * 2.5, about 0.156.
    const float eased = t * t * (3 - 2 * t);
    VirtualCamera* from = from_.Get();
    const CameraPose& a = (!fromIsSnapshot_ && from) ? from->State() : fromSnapshot_;
    pose = Mix(a, pose, eased);
  } else {
    blendDuration_ = 0;
    from_ = nullptr;
  }
  Apply(pose);
}

void CameraBrain::Apply(const CameraPose& pose) {
  output_ = pose;
  hasOutput_ = true;
  Transform& t = GetTransform();
  t.SetPosition(pose.position);
  t.SetRotation(pose.rotation);
  if (Camera* cam = GetComponent<Camera>()) {
    cam->SetOrthographicSize(pose.lens.orthographicSize);
    cam->SetFieldOfView(pose.lens.fieldOfView);
    cam->SetNearClipPlane(pose.lens.nearClipPlane);
    cam->SetFarClipPlane(pose.lens.farClipPlane);
  }
}

void CameraBrain::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  Field(v, "_defaultBlend", defaultBlend_);
  Field(v, "_ignoreTimeScale", ignoreTimeScale_);
}

void CameraBrain::OnEnable() { CameraRig::Of(GetWorld()).Register(*this); }

void CameraBrain::OnDisable() { CameraRig::Of(GetWorld()).Unregister(*this); }

}  // namespace engine
