// A house beside a VIP road: gives the passing shuttle a VIP, or takes one from it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace airport {

/// A drop house's VIP walks from the spawn point into the house at 5 units per second; a pick-up
/// house's VIP jumps from the spawn point into the shuttle (power 2, one jump, 0.75 s). Either is
/// a copy of one of the two VIP models, drawn, and is gone on arrival.
class HouseBehaviour final : public engine::Component {
  ENGINE_COMPONENT(HouseBehaviour, "HouseBehaviour")

 public:
  HouseBehaviour() = default;
  HouseBehaviour(const HouseBehaviour& other)
      : engine::Component(other),
        _vipPassenger(other._vipPassenger),
        _vipHabibiPassenger(other._vipHabibiPassenger),
        _passenger(other._passenger),
        _spawnPoint(other._spawnPoint),
        _isDropHouse(other._isDropHouse) {}

  static constexpr float WalkSpeed = 5.0f;
  static constexpr float JumpPower = 2.0f;
  static constexpr float JumpSeconds = 0.75f;

  [[nodiscard]] bool IsDropHouse() const { return _isDropHouse; }
  /// The VIP copies made; null without a model or a spawn point.
  engine::GameObject* DropPassenger();
  engine::GameObject* ThrowPassenger(engine::Transform& shuttleTransform);

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::GameObject> _vipPassenger;
  engine::Handle<engine::GameObject> _vipHabibiPassenger;
  engine::Handle<engine::GameObject> _passenger;
  engine::Handle<engine::GameObject> _spawnPoint;
  bool _isDropHouse = false;

 private:
  [[nodiscard]] const engine::GameObject* Model();
};

}  // namespace airport
