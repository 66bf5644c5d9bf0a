// Base of the calendar's reward kinds: each binds itself to the days it pays and pays them.
#pragma once

#include "engine/core/Component.h"
#include "progression/rewards/DailyRewardedSO.h"

namespace airport {

/// A component beside the calendar's manager, one per kind.
class DailyRewardedBase : public engine::Component {
 public:
  ~DailyRewardedBase() override = default;

  /// Pays the day, then advances the calendar.
  virtual void CollectDailyRewarded(const DailyRewardedDay& record) = 0;
  /// The week's copy of the day with this kind bound (and what it shows filled in).
  [[nodiscard]] virtual DailyRewardedDay SetDailyRewardedSO(DailyRewardedDay record);

 protected:
  DailyRewardedBase() = default;
  DailyRewardedBase(const DailyRewardedBase& other) : engine::Component(other) {}
};

}  // namespace airport
