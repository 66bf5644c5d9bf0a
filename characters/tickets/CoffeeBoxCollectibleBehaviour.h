// A coffee box piece.
#pragma once

#include "characters/tickets/CollectibleBehaviour.h"
#include "engine/core/Event.h"
#include "engine/core/StaticReset.h"

namespace airport {

// A coffee box piece that overrides only the base's collection call. Its event hands listeners the
// piece itself, and the static reset drops those listeners so none carries over into a new run.
class CoffeeBoxCollectibleBehaviour final : public CollectibleBehaviour {
  ENGINE_COMPONENT(CoffeeBoxCollectibleBehaviour, "CoffeeBoxCollectibleBehaviour")

 public:
  static inline engine::Event<CoffeeBoxCollectibleBehaviour&> CoffeeBoxCollected;
  static void ResetStatics() { CoffeeBoxCollected.Clear(); }

  void InvokeCollected(bool canIncrease) override;

  ENGINE_STATIC_RESET(CoffeeBoxCollectibleBehaviour, ResetStatics);
};

}  // namespace airport
