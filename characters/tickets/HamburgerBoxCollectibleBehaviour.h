// A hamburger box piece.
#pragma once

#include "characters/tickets/CollectibleBehaviour.h"
#include "engine/core/Event.h"
#include "engine/core/StaticReset.h"

namespace airport {

class HamburgerBoxCollectibleBehaviour final : public CollectibleBehaviour {
  ENGINE_COMPONENT(HamburgerBoxCollectibleBehaviour, "HamburgerBoxCollectibleBehaviour")

 public:
  // Static, so one subscription hears every hamburger box, and the argument tells which piece it
  // was.
  static inline engine::Event<HamburgerBoxCollectibleBehaviour&> HamburgerBoxCollected;
  // The subscriber list belongs to no single box, so destroying boxes does not empty it; this
  // does.
  static void ResetStatics() { HamburgerBoxCollected.Clear(); }

  void InvokeCollected(bool canIncrease) override;

  ENGINE_STATIC_RESET(HamburgerBoxCollectibleBehaviour, ResetStatics);
};

}  // namespace airport
