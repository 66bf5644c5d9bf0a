// A shuttle stop's door zone: whoever of the player and the staff stands in it opens the door.
#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"

namespace airport {

class ShuttleController;

/// A child of its stop. The first contact of the player or a member of staff opens the door and
/// pulses the ground circle (green, to 1.25 x its scale over 0.75 s, back and forth); the last one
/// to leave closes the door and stops the pulse. The player leaving always ends its loading.
class InteractableShuttleTrigger final : public engine::Component {
  ENGINE_COMPONENT(InteractableShuttleTrigger, "InteractableShuttleTrigger")

 public:
  InteractableShuttleTrigger() = default;
  InteractableShuttleTrigger(const InteractableShuttleTrigger& other)
      : engine::Component(other), _spriteTransform(other._spriteTransform), _sprite(other._sprite) {}

  static constexpr float PulseScale = 1.25f;
  static constexpr float PulseSeconds = 0.75f;

  [[nodiscard]] bool IsWorking() const { return _isWorking; }
  [[nodiscard]] std::size_t ActivatorCount() const { return _activators.size(); }
  /// Forgets everyone inside and stops the pulse (a drive starts).
  void Reset();

  void Awake() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::GameObject> _spriteTransform;
  engine::Handle<engine::SpriteRenderer> _sprite;

 private:
  [[nodiscard]] static bool Counts(const engine::Collider& other);
  void StartPulse();
  void StopPulse();

  engine::Handle<ShuttleController> _shuttleController;
  engine::Vector3 _initialScale{1, 1, 1};
  engine::Color _initialColor{1, 1, 1, 1};
  std::vector<engine::Handle<engine::Collider>> _activators;
  bool _isWorking = false;
};

}  // namespace airport
