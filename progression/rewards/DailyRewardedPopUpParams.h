// What the calendar's popup opens with: the week's days, the day to collect and whether it is ready.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "progression/rewards/DailyRewardedSO.h"
#include "ui/navigation/ContentParams.h"

namespace airport {

struct DailyRewardedPopUpParams : PopupParams {
  using PopupParams::PopupParams;

  std::vector<DailyRewardedDay> dailyRewardedSOList;
  /// The day to collect, 1 .. 8 (8: the week is collected).
  std::int32_t activeDay = 1;
  /// The wait since the last collection is over.
  bool waitTimeExpired = false;
  /// (true) When the popup is closed through its close button.
  std::function<void(bool)> closed;
};

}  // namespace airport
