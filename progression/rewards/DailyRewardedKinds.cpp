/*
 * Pays a calendar day according to its kind and fills in what the day shows. While the manager
 * builds the week, SetDailyRewardedSO binds the component to its copy of the record; a press on
 * the cell later reaches CollectDailyRewarded through that binding. Each kind grants its reward
 * first and then calls Advance, which moves the calendar on.
 */
#include "progression/rewards/DailyRewardedKinds.h"

#include <cmath>
#include <limits>

#include "characters/boost/RewardedProfitBehaviour.h"
#include "characters/player/PlayerGingerController.h"
#include "characters/tickets/AutoSaveManager.h"
#include "economy/pricing/AirportCostCalculator.h"
#include "foundation/helpers/KiloFormatter.h"
#include "foundation/helpers/MathHelper.h"
#include "playerdata/PlayerData.h"
#include "progression/rewards/DailyRewardedManager.h"
#include "progression/rewards/RewardedTokenManager.h"

namespace airport {

namespace {

constexpr std::int32_t kRoundTo = 50;

/// A quantity as a whole number (toward zero), held to the 32-bit range; NaN gives 0.
std::int32_t Whole(float value) {
  if (std::isnan(value)) return 0;
  // Clamped as a double, which holds both 32-bit limits exactly; a float cannot hold 2147483647.
  // So 12.9 gives 12 and 3e9 gives 2147483647.
  const double clamped =
      std::clamp<double>(value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
  return static_cast<std::int32_t>(clamped);
}

// Without a manager the reward stays paid but the calendar does not move.
void Advance() {
  if (DailyRewardedManager* manager = DailyRewardedManager::Instance()) manager->UpdateDailyRewardedDateTime();
}

}  // namespace

DailyRewardedDay DailyRewardedBase::SetDailyRewardedSO(DailyRewardedDay record) {
  record.DailyRewardedBaseRef = this;
  return record;
}

std::int32_t DailyRewardedTicket::TicketAmount(std::int32_t referencePrice, float quantity) {
  // Summed in 64 bits so that it cannot wrap: a rounded price of 2147483600 plus 100 is held at
  // 2147483647. A negative sum becomes 0.
  const std::int64_t amount =
      static_cast<std::int64_t>(MathHelper::RoundToUp(referencePrice, kRoundTo)) + Whole(quantity);
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(amount, 0, std::numeric_limits<std::int32_t>::max()));
}

DailyRewardedDay DailyRewardedTicket::SetDailyRewardedSO(DailyRewardedDay record) {
  record.DailyRewardedBaseRef = this;
  float saved = 0;
  (void)PlayerData::Instance().DailyRewardedDayDataList()->TryGetValue(record.day, saved);
  std::int32_t amount = Whole(saved);
  // Zero means no saved amount, whether the day has no entry or the start of a new week reset it.
  // The amount is then worked out from the current price.
  if (amount == 0) {
    AirportCostCalculator* prices = AirportCostCalculator::Instance();
    amount = TicketAmount(prices != nullptr ? prices->GetCalculatedAirportUpdateCost() : 0, record.quantity);
  }
  record.quantity = static_cast<float>(amount);
  record.itemQuantityName = KiloFormatter::KiloFormat(amount);
  return record;
}

void DailyRewardedTicket::CollectDailyRewarded(const DailyRewardedDay& record) {
  AutoSaveManager::GainAndSave(Whole(record.quantity));
  // A day paid from its cell has the counter between 1 and 7, so this moves the counter by one and
  // leaves the week's saved amounts alone.
  Advance();
  PlayerData::Instance().DailyRewardedDayDataList()->Set(record.day, record.quantity);
}

void DailyRewardedToken::CollectDailyRewarded(const DailyRewardedDay& record) {
  RewardedTokenManager::GainTicket(Whole(record.quantity));
  Advance();
}

void DailyRewardedProfit::CollectDailyRewarded(const DailyRewardedDay& record) {
  RewardedProfitBehaviour::RewardedProfitActivatedFromDailyRewardedPropagation.Raise(record.quantity);
  Advance();
}

void DailyRewardedGinger::CollectDailyRewarded(const DailyRewardedDay& /*record*/) {
  PlayerGingerController::ClaimGinger();
  Advance();
}

}  // namespace airport
