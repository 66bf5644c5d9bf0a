// A loose pooled object a scattered stack dropped: it jumps off, lies a while and shrinks away.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"

namespace airport {

/// Whenever enabled: its body stops, then gets a force and a torque of `_forceMultiplier` × (a, 10,
/// b) with a and b random whole numbers in [-10, 10); 3 s of real time later it shrinks to nothing
/// in 2 s, is switched off and gets its scale back (ready for the pool).
class ScatterObjectBehaviour final : public engine::Component {
  ENGINE_COMPONENT(ScatterObjectBehaviour, "ScatterObjectBehaviour")

 public:
  static constexpr float kLieTime = 3.0f;     // real seconds before it shrinks
  static constexpr float kShrinkTime = 2.0f;  // seconds to shrink to nothing
  static constexpr int kSpread = 10;          // a and b in [-kSpread, kSpread), the lift kSpread

  ScatterObjectBehaviour() = default;
  ScatterObjectBehaviour(const ScatterObjectBehaviour& other)
      : engine::Component(other), _rigidbody(other._rigidbody), _forceMultiplier(other._forceMultiplier) {}

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(engine::FieldVisitor& v) override;

  /// The object's own body when content sets none.
  engine::Handle<engine::Rigidbody> _rigidbody;
  float _forceMultiplier = 1.0f;

 private:
  void Shrink();

  engine::Vector3 _scale{1, 1, 1};
  engine::Tween _lie;
  engine::Tween _shrink;
};

}  // namespace airport
