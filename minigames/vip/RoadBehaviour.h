// One road of the VIP drive: its spline and its obstacle spawners.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/nav/Spline.h"

namespace airport {

class RoadObstacleBehaviour;

/// A road template; the drive copies one under its manager. The spawners are every
/// `RoadObstacleBehaviour` below the road, collected when the copy is made.
class RoadBehaviour final : public engine::Component {
  ENGINE_COMPONENT(RoadBehaviour, "RoadBehaviour")

 public:
  RoadBehaviour() = default;
  RoadBehaviour(const RoadBehaviour& other) : engine::Component(other), _spline(other._spline) {}

  [[nodiscard]] engine::Spline* Spline() const;
  [[nodiscard]] const std::vector<RoadObstacleBehaviour*>& RoadObstacles() const { return _roadObstacles; }

  void Awake() override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::Spline> _spline;

 private:
  std::vector<RoadObstacleBehaviour*> _roadObstacles;
};

}  // namespace airport
