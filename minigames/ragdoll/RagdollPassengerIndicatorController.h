// The ground marker under a held seating passenger: green over a free seat, red elsewhere.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/SpriteRenderer.h"

namespace airport {

/// On the passenger. While activated, each frame a ray straight down from 1 unit below the root
/// bone (up to 500 units) places the marker on the floor it hits, at the height 1.5 in the bus
/// or 3.65 in the plane. It tells free seats from the rest, not whether the seat matches the ask.
class RagdollPassengerIndicatorController final : public engine::Component {
  ENGINE_COMPONENT(RagdollPassengerIndicatorController, "RagdollPassengerIndicatorController")

 public:
  /// The marker's height over a hit in the bus, and in the plane.
  static constexpr float kBusHeight = 1.5f;
  static constexpr float kPlaneHeight = 3.65f;
  /// How far down the ray looks.
  static constexpr float kRayLength = 500.0f;

  void ActivateIndicator();
  void DeactivateIndicator();
  [[nodiscard]] bool IsActivated() const { return _isActivated; }

  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::GameObject> _indicator;
  engine::Handle<engine::SpriteRenderer> _indicatorSprite;
  engine::Color _correctSelectionColor{0, 1, 0, 1};
  engine::Color _incorrectSelectionColor{1, 0, 0, 1};
  engine::Handle<engine::GameObject> _rootBone;

 private:
  void PlaceMarker();

  bool _isActivated = false;
};

}  // namespace airport
