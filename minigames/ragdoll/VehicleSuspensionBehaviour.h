// The bounce of a seating-game vehicle on its suspension whenever a passenger lands on a seat.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "minigames/ragdoll/VehicleType.h"

namespace airport {

/// On the vehicle of an environment; only the shown vehicle listens. Every punch lasts 0.3 s
/// (vibrato 10, elasticity 1): the vehicle dips by 0.2 (the bus backwards, the plane downwards);
/// the bus's wheels hop up 0.2 and turn 10° about y, the plane's tilt 4° about z, alternately.
class VehicleSuspensionBehaviour final : public engine::Component {
  ENGINE_COMPONENT(VehicleSuspensionBehaviour, "VehicleSuspensionBehaviour")

 public:
  void AnimateSuspension();

  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(engine::FieldVisitor& v) override;

  VehicleType _vehicle = VehicleType::Plane;
  std::vector<engine::Handle<engine::GameObject>> _wheels;
};

}  // namespace airport
