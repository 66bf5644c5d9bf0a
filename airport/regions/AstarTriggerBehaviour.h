// An obstacle or wall whose appearance or removal updates the walkable grid over its box.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"

namespace airport {

/// Placed on an obstacle object with a collider. Each enable takes the collider's world bounds and
/// registers with the grid manager 0.5 s of real time later, when the zone is still enabled then
/// (a disable meanwhile cancels it); each disable unregisters. The level's dispose destroys the object.
class AstarTriggerBehaviour final : public engine::Component {
  ENGINE_COMPONENT(AstarTriggerBehaviour, "AstarTriggerBehaviour")

 public:
  /// The collider's world bounds as taken at the last enable.
  [[nodiscard]] const engine::Bounds& UpdateBounds() const { return _updateBounds; }
  void Dispose();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Handle<engine::Collider> _collider;
  engine::Bounds _updateBounds;
  engine::Connection disposed_;
  engine::Tween _register;
};

}  // namespace airport
