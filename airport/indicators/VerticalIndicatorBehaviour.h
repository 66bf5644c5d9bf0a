// The arrow that hovers and bobs above the player's current objective.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Ease.h"

namespace airport {

/// Its first child is the arrow. Placed by the tutorials and the quest indicator.
class VerticalIndicatorBehaviour final : public engine::Component {
  ENGINE_COMPONENT(VerticalIndicatorBehaviour, "VerticalIndicatorBehaviour")

 public:
  /// Takes the first child as the arrow and records its local position.
  void Initialize();
  /// Shows the arrow over `objectiveTransform` + `offset`, or hides it when the objective is null.
  /// A zero offset sets the indicator on the ground below the objective's point, raised 1.5 units
  /// (when a ray from 2 units above finds ground; else at the objective's position).
  void SetObjective(engine::Transform* objectiveTransform, engine::Vector3 offset, bool animationStatus);
  /// Bobbing (1 unit up and back every 0.5 s of game time) on or off; off puts the arrow back.
  void ToggleAnimation(bool toggle);

  /// The arrow's renderer: hide it to hide the drawing without moving the arrow.
  [[nodiscard]] engine::Renderer* ArrowRenderer() const { return _arrowRenderer.Get(); }
  [[nodiscard]] bool IsArrowShown() const { return _arrowShown; }
  [[nodiscard]] bool IsBobbing() const { return _bobbing; }
  [[nodiscard]] engine::GameObject* Arrow() const { return _arrowTransform.Get(); }

  void VisitFields(engine::FieldVisitor& v) override;
  void OnDisable() override;

  engine::Handle<engine::Renderer> _arrowRenderer;
  engine::Ease _ease = engine::Ease::InOutSine;

 private:
  void ShowArrow(bool on);

  engine::Handle<engine::GameObject> _objectiveTransform;
  engine::Handle<engine::GameObject> _arrowTransform;
  engine::Vector3 _initialArrowLocalPosition{};
  bool _arrowShown = true;
  bool _bobbing = false;
};

}  // namespace airport
