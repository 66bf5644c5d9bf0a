// The calendar's four reward kinds: tickets, rewarded tokens, a profit boost and the ginger.
#pragma once

#include "progression/rewards/DailyRewardedBase.h"

namespace airport {

/// A ticket day pays the day's amount saved this week, else the reference price rounded down to
/// a multiple of 50 plus the record's quantity; the record itself is left as it is, so building
/// the week again shows the same amount. Paying saves the amount as the day's.
class DailyRewardedTicket final : public DailyRewardedBase {
  ENGINE_COMPONENT(DailyRewardedTicket, "DailyRewardedTicket")

 public:
  DailyRewardedTicket() = default;
  DailyRewardedTicket(const DailyRewardedTicket& other) : DailyRewardedBase(other) {}
  void CollectDailyRewarded(const DailyRewardedDay& record) override;
  [[nodiscard]] DailyRewardedDay SetDailyRewardedSO(DailyRewardedDay record) override;
  /// The amount of a day without a saved one: (reference / 50) x 50 + quantity.
  [[nodiscard]] static std::int32_t TicketAmount(std::int32_t referencePrice, float quantity);
};

/// Adds the quantity in rewarded tokens.
class DailyRewardedToken final : public DailyRewardedBase {
  ENGINE_COMPONENT(DailyRewardedToken, "DailyRewardedToken")

 public:
  DailyRewardedToken() = default;
  DailyRewardedToken(const DailyRewardedToken& other) : DailyRewardedBase(other) {}
  void CollectDailyRewarded(const DailyRewardedDay& record) override;
};

/// Starts the profit boost for the quantity in seconds (a running one ends first).
class DailyRewardedProfit final : public DailyRewardedBase {
  ENGINE_COMPONENT(DailyRewardedProfit, "DailyRewardedProfit")

 public:
  DailyRewardedProfit() = default;
  DailyRewardedProfit(const DailyRewardedProfit& other) : DailyRewardedBase(other) {}
  void CollectDailyRewarded(const DailyRewardedDay& record) override;
};

/// Grants the rideable ginger.
class DailyRewardedGinger final : public DailyRewardedBase {
  ENGINE_COMPONENT(DailyRewardedGinger, "DailyRewardedGinger")

 public:
  DailyRewardedGinger() = default;
  DailyRewardedGinger(const DailyRewardedGinger& other) : DailyRewardedBase(other) {}
  void CollectDailyRewarded(const DailyRewardedDay& record) override;
};

}  // namespace airport
