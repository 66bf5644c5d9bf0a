// What a virtual camera asks of the real one: a pose and a lens.
#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"

namespace engine {

/// Lens values copied onto the driven camera; the camera's own projection mode decides which of
/// the size and the field of view it uses.
struct LensSettings {
  float orthographicSize = 5;  ///< half the view height, world units
  float fieldOfView = 60;      ///< vertical, degrees
  float nearClipPlane = 0.3f;  ///< may be negative (orthographic)
  float farClipPlane = 1000;

  void VisitFields(FieldVisitor& v) {
    Field(v, "_orthographicSize", orthographicSize);
    Field(v, "_fieldOfView", fieldOfView);
    Field(v, "_nearClipPlane", nearClipPlane);
    Field(v, "_farClipPlane", farClipPlane);
  }
  friend bool operator==(const LensSettings&, const LensSettings&) = default;
};

struct CameraPose {
  Vector3 position;
  Quaternion rotation;
  LensSettings lens;
};

}  // namespace engine
