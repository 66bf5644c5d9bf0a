// The player's VIP drive: for now its running flag and status signal.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/StaticReset.h"
#include "foundation/singletons/SingletonBehaviour.h"

namespace airport {

class VIPMiniGameManager final : public SingletonBehaviour<VIPMiniGameManager> {
  ENGINE_COMPONENT(VIPMiniGameManager, "VIPMiniGameManager")

 public:
  /// True while the player's VIP drive runs.
  static inline bool InProgress = false;
  /// (running) True when the player's VIP drive starts, false when it ends.
  static inline engine::Event<bool> PlayerVIPMiniGameStatusPropagation;
  static void ResetStatics() {
    InProgress = false;
    PlayerVIPMiniGameStatusPropagation.Clear();
  }

 protected:
  void OnAwake() override {}

  ENGINE_STATIC_RESET(VIPMiniGameManager, ResetStatics);
};

}  // namespace airport
