// The arrow that travels beside the player, points at the current objective and hides near it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Ease.h"

namespace airport {

/// Its first child is the arrow. Each frame after Initialize, while an objective is set, the
/// arrow hides inside the box of half-sizes `_visibilityArea` (x, z) around the objective (edges
/// included) and shows outside it; the indicator keeps `_positionMargin` from the source and
/// looks at the objective.
class HorizontalIndicatorBehaviour final : public engine::Component {
  ENGINE_COMPONENT(HorizontalIndicatorBehaviour, "HorizontalIndicatorBehaviour")

 public:
  void Initialize(engine::Transform* sourceTransform);
  void Initialize(engine::Transform* sourceTransform, float visibilityDistance, engine::Vector3 positionMargin);
  /// Stores the objective; null hides the arrow. Bobbing follows `animationStatus` with an objective.
  void SetObjective(engine::Transform* objectiveTransform, bool animationStatus);
  /// Bobbing (1 unit along the arrow's local z and back every 0.5 s of game time) on or off.
  void ToggleAnimation(bool toggle);

  [[nodiscard]] engine::Renderer* ArrowRenderer() const { return _arrowRenderer.Get(); }
  [[nodiscard]] bool IsArrowShown() const { return _arrowShown; }
  [[nodiscard]] bool IsBobbing() const { return _bobbing; }

  void VisitFields(engine::FieldVisitor& v) override;
  void Update() override;
  void OnDisable() override;

  engine::Handle<engine::Renderer> _arrowRenderer;
  engine::Vector2 _visibilityArea{2.5f, 2.5f};
  engine::Vector3 _positionMargin{3.0f, 1.5f, 0.0f};
  engine::Ease _ease = engine::Ease::InOutSine;

 private:
  void TakeArrow();
  void ShowArrow(bool on);

  bool _initialized = false;
  float _visibilityDistance = 0.0f;
  engine::Handle<engine::GameObject> _sourceTrans;
  engine::Handle<engine::GameObject> _objectiveTransform;
  engine::Handle<engine::GameObject> _arrowTransform;
  engine::Vector3 _initialArrowLocalPosition{};
  engine::Vector3 _sourcePos{};
  engine::Vector3 _objectivePos{};
  bool _arrowShown = true;
  bool _bobbing = false;
};

}  // namespace airport
