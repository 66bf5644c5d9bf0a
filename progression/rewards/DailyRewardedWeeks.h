// The calendar's content: a week's days, the weeks by key, and the kind that pays each day kind.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Handle.h"
#include "foundation/collections/SerializableDictionary.h"
#include "progression/rewards/DailyRewardedBase.h"
#include "progression/rewards/DailyRewardedSO.h"
#include "progression/rewards/DailyRewardedTypeE.h"

namespace airport {

/// Day number (1 .. 7) to its record, in the order the popup lists them.
class DailyRewardedDays final : public SerializableDictionary<std::int32_t, engine::Handle<DailyRewardedSO>> {};

/// Week key ("{week}-WeekWithVideoCoupon" or "{week}-WeekWithoutVideoCoupon") to its days.
class DailyRewardedWeeks final : public SerializableDictionary<std::string, DailyRewardedDays> {};

/// Day kind to the component that pays it.
class DailyRewardedBaseDict final
    : public SerializableDictionary<DailyRewardedTypeE, engine::Handle<DailyRewardedBase>> {};

}  // namespace airport
