// A ticket piece; its collection is announced through TicketCollected.
#pragma once

#include "characters/tickets/CollectibleBehaviour.h"
#include "engine/core/Event.h"
#include "engine/core/StaticReset.h"

namespace airport {

class TicketCollectibleBehaviour final : public CollectibleBehaviour {
  ENGINE_COMPONENT(TicketCollectibleBehaviour, "TicketCollectibleBehaviour")

 public:
  static inline engine::Event<TicketCollectibleBehaviour&, bool> TicketCollected;
  static void ResetStatics() { TicketCollected.Clear(); }

  void InvokeCollected(bool canIncrease) override;
  /// Its local scale becomes 1.
  void OnEnable() override;

  ENGINE_STATIC_RESET(TicketCollectibleBehaviour, ResetStatics);
};

}  // namespace airport
