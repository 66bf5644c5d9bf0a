// The root of one vehicle environment of the seating game: which vehicle it is, and its motion.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "minigames/ragdoll/RagdollVehicleMovementBehaviour.h"
#include "minigames/switching/MiniGameType.h"

namespace airport {

/// Plain data set in the level content; the seating game shows and hides these roots.
class VehicleEnvironmentManager final : public engine::Component {
  ENGINE_COMPONENT(VehicleEnvironmentManager, "VehicleEnvironmentManager")

 public:
  [[nodiscard]] VehicleEnvironment GetVehicleEnvironment() const { return _vehicleEnvironment; }
  [[nodiscard]] RagdollVehicleMovementBehaviour* GetRagdollVehicleMovementBehaviour() const {
    return _ragdollVehicleMovementBehaviour.Get();
  }

  void VisitFields(engine::FieldVisitor& v) override {
    Component::VisitFields(v);
    engine::Field(v, "_vehicleEnvironment", _vehicleEnvironment);
    engine::Field(v, "_ragdollVehicleMovementBehaviour", _ragdollVehicleMovementBehaviour);
  }

  VehicleEnvironment _vehicleEnvironment = VehicleEnvironment::None;
  engine::Handle<RagdollVehicleMovementBehaviour> _ragdollVehicleMovementBehaviour;
};

}  // namespace airport
