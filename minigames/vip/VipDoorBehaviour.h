// The VIP area's automatic sliding door: open while the player or a passenger is near it.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"

namespace airport {

/// Each physics step: with a contact of the player or a passenger within the last second the door
/// opens (its leaves slide to local x `_openXPos` over 0.5 s), else it closes (back to x 0).
class VipDoorBehaviour final : public engine::Component {
  ENGINE_COMPONENT(VipDoorBehaviour, "VipDoorBehaviour")

 public:
  VipDoorBehaviour() = default;
  VipDoorBehaviour(const VipDoorBehaviour& other)
      : engine::Component(other), _doorModels(other._doorModels), _openXPos(other._openXPos) {}

  static constexpr float SlideSeconds = 0.5f;
  /// Seconds after the last contact before the door closes.
  static constexpr float CloseAfter = 1.0f;

  [[nodiscard]] bool IsOpen() const { return _isOpen; }

  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void VisitFields(engine::FieldVisitor& v) override;

  std::vector<engine::Handle<engine::GameObject>> _doorModels;
  float _openXPos = 1.5f;

 private:
  void Touch(const engine::Collider& other);
  void Slide(float x);

  bool _isOpen = false;
  float _lastTriggerTime = -1000.0f;
};

/// A part of the VIP area that does nothing.
class ShutterBehaviour final : public engine::Component {
  ENGINE_COMPONENT(ShutterBehaviour, "ShutterBehaviour")

 public:
  void StartMovement() {}
  void PauseMovement() {}
  void StopMovement() {}
  void Reset() {}
};

}  // namespace airport
