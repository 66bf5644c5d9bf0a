// One stand or seat of a standing or waiting area (also the seats of restaurant tables).
#pragma once

#include "airport/stages/StandingType.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace airport {

class StandingBehaviour final : public engine::Component {
  ENGINE_COMPONENT(StandingBehaviour, "StandingBehaviour")

 public:
  [[nodiscard]] StandingType GetStandingType() const { return _standingType; }
  /// Where the passenger stands or sits: the sit point of a Sitting stand (the stand itself when
  /// it has none), the stand's own position for a Standing stand.
  [[nodiscard]] engine::Vector3 StandingPoint() const;

  /// A Standing stand hides its seat.
  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::GameObject> _sitPoint;
  engine::Handle<engine::GameObject> _seat;
  StandingType _standingType = StandingType::Sitting;
};

}  // namespace airport
