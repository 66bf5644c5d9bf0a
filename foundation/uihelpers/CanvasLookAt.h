// Turns a world-space canvas toward a target, or toward the main camera when it has none.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace airport {

/// Each frame: the object's forward axis points at `_lookAtTransform` when it is set and alive,
/// else at the main camera when the scene has one, with the world's up as up; else it stays.
class CanvasLookAt final : public engine::Component {
  ENGINE_COMPONENT(CanvasLookAt, "CanvasLookAt")

 public:
  /// Optional target.
  engine::Handle<engine::GameObject> _lookAtTransform;

  void VisitFields(engine::FieldVisitor& v) override;
  void Update() override;
};

}  // namespace airport
