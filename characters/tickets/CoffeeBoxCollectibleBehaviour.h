// A coffee box piece.
#pragma once

#include "characters/tickets/CollectibleBehaviour.h"
#include "engine/core/Event.h"

namespace airport {

class CoffeeBoxCollectibleBehaviour final : public CollectibleBehaviour {
  ENGINE_COMPONENT(CoffeeBoxCollectibleBehaviour, "CoffeeBoxCollectibleBehaviour")

 public:
  static inline engine::Event<CoffeeBoxCollectibleBehaviour&> CoffeeBoxCollected;

  void InvokeCollected(bool canIncrease) override;
};

}  // namespace airport
