// Set and Get rules of the flag, date and text stats.
#include "playerdata/stats/ValueStats.h"

namespace airport {

void BoolStat::GetValue(const StatType& requested, void* out) const {
  // The type is checked before the cast, because a void pointer carries no type of its own.
  ValidateType(requested);
  *static_cast<bool*>(out) = current_;
}

bool BoolStat::SetValue(const StatType& requested, const void* value) {
  ValidateType(requested);
  const bool v = *static_cast<const bool*>(value);
  // An equal value leaves the dirty flag alone, so it gives the next save pass nothing to write.
  if (v == current_) return false;
  current_ = v;
  SetIsDirty(true);
  return true;
}

void DateStat::GetValue(const StatType& requested, void* out) const {
  ValidateType(requested);
  *static_cast<Date*>(out) = Date{current_, DateKind::Unspecified};
}

bool DateStat::SetValue(const StatType& requested, const void* value) {
  ValidateType(requested);
  const engine::Ticks ticks = static_cast<const Date*>(value)->ticks;
  const engine::Ticks next = ticks < min_ ? min_ : (ticks > max_ ? max_ : ticks);
  // The comparison comes after clamping: a date past max_ is no change when current_ is already
  // max_.
  if (next == current_) return false;
  current_ = next;
  SetIsDirty(true);
  return true;
}

void StringStat::GetValue(const StatType& requested, void* out) const {
  ValidateType(requested);
  *static_cast<std::string*>(out) = current_;
}

bool StringStat::SetValue(const StatType& requested, const void* value) {
  ValidateType(requested);
  // Taken by reference, so the text is copied only once it is known to differ from current_.
  const std::string& v = *static_cast<const std::string*>(value);
  if (v == current_) return false;
  current_ = v;
  SetIsDirty(true);
  return true;
}

}  // namespace airport
