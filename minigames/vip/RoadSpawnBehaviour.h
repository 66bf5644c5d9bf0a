// An obstacle crossing a VIP road: knocks a piece off the shuttle's roof and vanishes.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"

namespace airport {

/// Made showing one of its look variants, drawn. The shuttle's collider entering it hits the
/// shuttle (`ShuttleBehaviour::OnObstacleHit`), leaves a poof and destroys the obstacle.
class RoadSpawnBehaviour final : public engine::Component {
  ENGINE_COMPONENT(RoadSpawnBehaviour, "RoadSpawnBehaviour")

 public:
  RoadSpawnBehaviour() = default;
  RoadSpawnBehaviour(const RoadSpawnBehaviour& other) : engine::Component(other), _randomObject(other._randomObject) {}

  void Awake() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void VisitFields(engine::FieldVisitor& v) override;

  std::vector<engine::Handle<engine::GameObject>> _randomObject;

 private:
  bool _hit = false;
};

}  // namespace airport
