// One confetti burst: its particle effects and the wait before it.
#pragma once

#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Handle.h"

namespace airport {

/// A value record of the level content, serialised as "Confettis" and "Delay".
struct ConfettiBatch {
  /// Played in order; an effect that is gone is skipped.
  std::vector<engine::Handle<engine::ParticleSystem>> Confettis;
  /// Seconds of game time before the batch plays; up to 0.01 s it plays without waiting.
  float Delay = 0;

  void VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "Confettis", Confettis);
    engine::Field(v, "Delay", Delay);
  }
};

}  // namespace airport
