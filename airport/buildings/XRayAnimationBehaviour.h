// The security scanner's pulse, played once per screened passenger.
#pragma once

#include "engine/core/Component.h"

namespace airport {

/// On the scanner object under a security lane.
class XRayAnimationBehaviour final : public engine::Component {
  ENGINE_COMPONENT(XRayAnimationBehaviour, "XRayAnimationBehaviour")

 public:
  /// Restarts from scale (1, 1, 1) and pulses twice toward (0.85, 1.5, 1): ends at (1, 1, 1) after
  /// 0.6 s of scaled time.
  void Animate();
  void OnDisable() override;
};

}  // namespace airport
