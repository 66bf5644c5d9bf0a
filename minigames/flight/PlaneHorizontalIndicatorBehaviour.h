// The plane's target arrow: points along the sphere toward the current target, shrinking near it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace airport {

class PlaneMotionBehaviour;

class PlaneHorizontalIndicatorBehaviour final : public engine::Component {
  ENGINE_COMPONENT(PlaneHorizontalIndicatorBehaviour, "PlaneHorizontalIndicatorBehaviour")

 public:
  PlaneHorizontalIndicatorBehaviour() = default;
  PlaneHorizontalIndicatorBehaviour(const PlaneHorizontalIndicatorBehaviour& other)
      : engine::Component(other), _arrowMark(other._arrowMark) {}

  /// The radius the drop-off points sit on; the arrow aims above a target by the plane's height less this.
  static constexpr float PointRadius = 525.0f;
  static constexpr float MinimizeSeconds = 0.2f;

  void Initialize();
  void SetTarget(engine::GameObject* target) { _target = target; }
  [[nodiscard]] engine::GameObject* Target() const { return _target.Get(); }
  /// Hides (true) or shows (false) the arrow mark; a repeated state starts nothing.
  void Minimize(bool isEnabled);
  [[nodiscard]] bool IsMinimized() const { return _isMinimized; }

  void VisitFields(engine::FieldVisitor& v) override { engine::Field(v, "_arrowMark", _arrowMark); }
  void Update() override;
  void OnDisable() override { _isInitialized = false; }

 private:
  engine::Handle<engine::GameObject> _arrowMark;
  bool _isMinimized = false;
  engine::Handle<PlaneMotionBehaviour> _planeMotionBehaviour;
  engine::Handle<engine::GameObject> _target;
  bool _isInitialized = false;
};

}  // namespace airport
