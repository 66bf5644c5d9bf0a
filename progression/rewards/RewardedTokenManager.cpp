/*
 * Changes the saved token balance in PlayerData by saturating sums, holding no state of its own.
 */
#include "progression/rewards/RewardedTokenManager.h"

#include "foundation/helpers/MathHelper.h"
#include "playerdata/PlayerData.h"

namespace airport {

void RewardedTokenManager::GainTicket(std::int32_t ticketCount) {
  PlayerData& data = PlayerData::Instance();
  data.SetCollectedRewardedTokenAmount(MathHelper::SaturatingAdd(data.GetCollectedRewardedTokenAmount(), ticketCount));
}

void RewardedTokenManager::SpendTicket(std::int32_t ticketCount) {
  PlayerData& data = PlayerData::Instance();
  // Widened to 64 bits before the minus, since the lowest 32-bit value has no positive
  // counterpart. Spending 5 from 2 gives -3, stored as 0.
  const std::int32_t left =
      MathHelper::SaturatingAdd(data.GetCollectedRewardedTokenAmount(), -static_cast<std::int64_t>(ticketCount));
  data.SetCollectedRewardedTokenAmount(left < 0 ? 0 : left);
}

std::int32_t RewardedTokenManager::Amount() { return PlayerData::Instance().GetCollectedRewardedTokenAmount(); }

}  // namespace airport
