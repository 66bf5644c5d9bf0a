// The rewarded-token balance: a token stands in for one rewarded video.
#pragma once

#include <cstdint>

#include "foundation/singletons/SingletonBehaviour.h"

namespace airport {

/// A scene singleton without fields; the balance itself is `PlayerData.CollectedRewardedTokenAmount`
/// (never below 0), so both operations work without an instance too.
class RewardedTokenManager final : public SingletonBehaviour<RewardedTokenManager> {
  ENGINE_COMPONENT(RewardedTokenManager, "RewardedTokenManager")

 public:
  /// Adds `ticketCount` tokens (saturating).
  static void GainTicket(std::int32_t ticketCount);
  /// Takes `ticketCount` tokens away; the balance stops at 0. Callers test for a token first.
  static void SpendTicket(std::int32_t ticketCount);
  /// The tokens the player holds.
  [[nodiscard]] static std::int32_t Amount();

 protected:
  void OnAwake() override {}
};

}  // namespace airport
