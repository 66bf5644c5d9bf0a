// The helicopter of a travel pad: spins up, rises and flies off before the airport changes.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace engine {
class SpriteRenderer;
}

namespace airport {

class HelicopterController final : public engine::Component {
  ENGINE_COMPONENT(HelicopterController, "HelicopterController")

 public:
  HelicopterController() = default;
  HelicopterController(const HelicopterController& other)
      : engine::Component(other),
        _blades(other._blades),
        _endPoint(other._endPoint),
        _modelShadow(other._modelShadow) {}

  static constexpr float RiseHeight = 5.0f;
  static constexpr float RiseSeconds = 1.0f;
  static constexpr float FlySeconds = 3.0f;
  static constexpr float TurnSeconds = 1.5f;

  /// The HUD goes non-interactable, the rotor spins for ever, the helicopter rises 5 units in 1 s
  /// (its shadow fading and sinking), then flies to `_endPoint` in 3 s; then `callback` runs.
  void FlyAway(std::function<void()> callback);

  void OnDisable() override;
  void VisitFields(engine::FieldVisitor& v) override;

  engine::Handle<engine::GameObject> _blades;
  engine::Handle<engine::GameObject> _endPoint;
  engine::Handle<engine::SpriteRenderer> _modelShadow;
};

}  // namespace airport
