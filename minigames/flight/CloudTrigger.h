// A cloud of the flight: the plane flying through it pushes it aside and fades its particles.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class ParticleSystem;
}

namespace airport {

/// On each cloud. Acts once per showing, for the plane's drop-off handler.
class CloudTrigger final : public engine::Component {
  ENGINE_COMPONENT(CloudTrigger, "CloudTrigger")

 public:
  CloudTrigger() = default;
  CloudTrigger(const CloudTrigger& other) : engine::Component(other) {}

  static constexpr float PushDistance = 50.0f;
  static constexpr float PushSeconds = 0.5f;
  /// Real time from the contact to the particles' fade.
  static constexpr float FadeDelay = 0.25f;
  static constexpr float FadeSeconds = 0.5f;

  [[nodiscard]] bool IsTriggered() const { return _isTriggered; }

  void Awake() override;
  void OnEnable() override { _isTriggered = false; }
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  bool _isTriggered = false;
  engine::Handle<engine::ParticleSystem> _cloudParticle;
};

}  // namespace airport
