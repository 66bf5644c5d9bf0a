// A hamburger box piece.
#pragma once

#include "characters/tickets/CollectibleBehaviour.h"
#include "engine/core/Event.h"

namespace airport {

class HamburgerBoxCollectibleBehaviour final : public CollectibleBehaviour {
  ENGINE_COMPONENT(HamburgerBoxCollectibleBehaviour, "HamburgerBoxCollectibleBehaviour")

 public:
  static inline engine::Event<HamburgerBoxCollectibleBehaviour&> HamburgerBoxCollected;

  void InvokeCollected(bool canIncrease) override;
};

}  // namespace airport
