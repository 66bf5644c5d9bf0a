/*
 * Re-aims the object on each Update, so it keeps facing a target or camera that moves.
 */
#include "foundation/uihelpers/CanvasLookAt.h"

#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace airport {

void CanvasLookAt::VisitFields(engine::FieldVisitor& v) {
  Component::VisitFields(v);
  engine::Field(v, "_lookAtTransform", _lookAtTransform);
}

void CanvasLookAt::Update() {
  if (const engine::GameObject* target = _lookAtTransform.Get()) {
    GetTransform().LookAt(target->GetTransform().Position(), engine::Vector3::Up());
    return;
  }
  // Looked up afresh each frame rather than stored, so a change of main camera takes effect on the
  // next Update.
  if (const engine::Camera* camera = engine::Camera::Main(GetWorld()))
    GetTransform().LookAt(camera->GetTransform().Position(), engine::Vector3::Up());
}

}  // namespace airport
