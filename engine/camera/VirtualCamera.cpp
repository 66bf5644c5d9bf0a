/*
 * Computes a virtual camera's pose and keeps its place in the world's CameraRig. Enabling takes a
 * fresh stamp, registers the camera and computes a first pose; disabling unregisters it. Targets
 * are held as handles to game objects, so the getters ask the handle again and return null when it
 * yields nothing.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/CameraRig.h"
#include "engine/core/World.h"

namespace engine {

void VirtualCamera::SetPriority(int priority) {
  if (priority == priority_) return;
  priority_ = priority;
  // A camera that is not active needs no stamp here, because OnEnable takes a new one.
  if (IsActiveAndEnabled()) stamp_ = CameraRig::Of(GetWorld()).NextStamp();
}

Transform* VirtualCamera::Follow() const {
  GameObject* go = follow_.Get();
  return go ? &go->GetTransform() : nullptr;
}

void VirtualCamera::SetFollow(Transform* target) { follow_ = target ? &target->GetGameObject() : nullptr; }

Transform* VirtualCamera::LookAt() const {
  GameObject* go = lookAt_.Get();
  return go ? &go->GetTransform() : nullptr;
}

void VirtualCamera::SetLookAt(Transform* target) { lookAt_ = target ? &target->GetGameObject() : nullptr; }

bool VirtualCamera::IsLive() const {
  auto* rig = GetWorld().GetSystem<CameraRig>();
  return rig && rig->IsLive(*this);
}

const CameraPose& VirtualCamera::UpdatePose() {
  Transform& t = GetTransform();
  if (Transform* f = Follow()) {
    const FollowOffset* offset = GetComponent<FollowOffset>();
    t.SetPosition(f->Position() + (offset ? offset->Offset() : Vector3{}));
  }
  if (Transform* l = LookAt()) {
    // Measured after the follow step, so the camera faces its target from the new position. Closer
    // than about 1e-6 units there is no usable direction and the old rotation stays.
    const Vector3 dir = l->Position() - t.Position();
    if (dir.SqrMagnitude() > 1e-12f) t.SetRotation(Quaternion::LookRotation(dir, Vector3::Up()));
  }
  state_ = CameraPose{t.Position(), t.Rotation(), lens_};
  return state_;
}

void VirtualCamera::VisitFields(FieldVisitor& v) {
  Component::VisitFields(v);
  Field(v, "_priority", priority_);
  Field(v, "_follow", follow_);
  Field(v, "_lookAt", lookAt_);
  Field(v, "_lens", lens_);
}

void VirtualCamera::OnEnable() {
  CameraRig& rig = CameraRig::Of(GetWorld());
  stamp_ = rig.NextStamp();
  rig.Register(*this);
  UpdatePose();
}

void VirtualCamera::OnDisable() { CameraRig::Of(GetWorld()).Unregister(*this); }

}  // namespace engine
