// A point of the flight world's landing path: the plane reaching the current one starts its glide.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace airport {

/// On each landing point, below the airport. Acts for the plane's drop-off handler while the
/// airport above is the flight's target and this point is the airport's current landing point.
class LandingPathTrigger final : public engine::Component {
  ENGINE_COMPONENT(LandingPathTrigger, "LandingPathTrigger")

 public:
  LandingPathTrigger() = default;
  LandingPathTrigger(const LandingPathTrigger& other)
      : engine::Component(other), _world(other._world), _worldRadius(other._worldRadius) {}

  /// Puts the point on its sphere with its up axis outward (authoring).
  void SetPosition();

  void OnTriggerEnter(engine::Collider& other) override;
  void VisitFields(engine::FieldVisitor& v) override {
    engine::Field(v, "_world", _world);
    engine::Field(v, "_worldRadius", _worldRadius);
  }

  // Settings of the scene object.
  engine::Handle<engine::GameObject> _world;
  float _worldRadius = 610.0f;
};

}  // namespace airport
