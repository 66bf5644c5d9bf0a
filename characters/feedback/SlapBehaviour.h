// The pooled hand that slaps a sleeping employee awake; it lives half a second.
#pragma once

#include "engine/core/Component.h"

namespace airport {

/// Each time it is taken from the pool: 0.35 s later (real time) a slap particle pops at the hand,
/// 0.5 s later the hand goes back under the pool, inactive.
class SlapBehaviour final : public engine::Component {
  ENGINE_COMPONENT(SlapBehaviour, "SlapBehaviour")

 public:
  /// Puts the hand on the target, 0.5 above its origin.
  void Slap(engine::Transform& slapTarget);

  void OnEnable() override;
};

}  // namespace airport
