// The passenger generator of a level; for now the points passengers use (spawn, VIP spawn, return).
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"
#include "foundation/singletons/SingletonBehaviour.h"

namespace airport {

/// Generation itself (the timed routine, pauses, VIP roll, tint) comes with the flow of passengers.
/// A point missing from the content reads as the generator's own position.
class PassengerGenerator final : public SingletonBehaviour<PassengerGenerator> {
  ENGINE_COMPONENT(PassengerGenerator, "PassengerGenerator")

 public:
  [[nodiscard]] engine::GameObject* PassengerPrefab() const { return _passengerPrefab.Get(); }
  [[nodiscard]] engine::Vector3 GenerationPoint() const { return PointOf(_generationPoint); }
  [[nodiscard]] engine::Vector3 VipGenerationPoint() const { return PointOf(_vipGenerationPoint); }
  [[nodiscard]] engine::Vector3 ReturnPoint() const { return PointOf(_returnPoint); }
  [[nodiscard]] float GenerationFrequency() const { return _generationFrequency; }

  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::GameObject> _passengerPrefab;
  engine::Handle<engine::GameObject> _generationPoint;
  engine::Handle<engine::GameObject> _vipGenerationPoint;
  engine::Handle<engine::GameObject> _returnPoint;
  float _generationFrequency = 6;

 protected:
  void OnAwake() override {}

 private:
  [[nodiscard]] engine::Vector3 PointOf(const engine::Handle<engine::GameObject>& point) const {
    engine::GameObject* go = point.Get();
    return go != nullptr ? go->GetTransform().Position() : GetTransform().Position();
  }
};

}  // namespace airport
