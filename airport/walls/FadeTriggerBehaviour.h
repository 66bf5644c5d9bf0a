// Keeps its object (the player) in sight: walls between it and the camera fade.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"

namespace airport {

/// Each frame a ray from 5 units above the object, toward the main camera (against the camera's
/// forward direction, no length limit), looks for a wall of `_targetLayer`; when it hits one, up to
/// 5 wall colliders within 3 units of the hit wall's position are found and each one's
/// FadeWallBehaviour fades. The main camera is taken when the component is created; without one
/// nothing fades.
class FadeTriggerBehaviour final : public engine::Component {
  ENGINE_COMPONENT(FadeTriggerBehaviour, "FadeTriggerBehaviour")

 public:
  static constexpr float RayHeight = 5.0f;
  static constexpr float WallRadius = 3.0f;
  static constexpr int MaxWalls = 5;

  void Awake() override;
  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::LayerMask _targetLayer;

 private:
  engine::Handle<engine::Camera> _cam;
  std::array<engine::Collider*, MaxWalls> results{};
};

}  // namespace airport
