// The value stat kinds: bounded numbers, flags, dates and texts.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

#include "engine/core/DateTime.h"
#include "playerdata/stats/BaseStat.h"

namespace airport {

/// A number with a lower and an upper bound (32-bit int, float or 64-bit int). Set clamps into
/// the bounds; construction does not (the store's load brings a stored value within them first).
template <class T>
class NumberStat : public BaseStat {
 public:
  /// Holds `min`.
  NumberStat(T min, T max) : min_(min), max_(max), current_(min) {}
  NumberStat(T min, T max, T current) : min_(min), max_(max), current_(current) {}

  [[nodiscard]] T Min() const { return min_; }
  [[nodiscard]] T Max() const { return max_; }
  [[nodiscard]] T Current() const { return current_; }

  [[nodiscard]] const StatType& GetStatType() const override { return TypeOf<T>(); }

 protected:
  void GetValue(const StatType& requested, void* out) const override {
    ValidateType(requested);
    *static_cast<T*>(out) = current_;
  }
  bool SetValue(const StatType& requested, const void* value) override {
    ValidateType(requested);
    const T v = *static_cast<const T*>(value);
    if constexpr (std::is_floating_point_v<T>) {
      // A NaN cannot be clamped and would poison every later sum; it is no change.
      if (std::isnan(v)) return false;
    }
    const T next = v < min_ ? min_ : (v > max_ ? max_ : v);
    if (Same(next, current_)) return false;
    current_ = next;
    SetIsDirty(true);
    return true;
  }

 private:
  static bool Same(T a, T b) {
    if constexpr (std::is_floating_point_v<T>) {
      // Equal when closer than the smallest positive float: in effect only identical values.
      return std::fabs(a - b) < std::numeric_limits<T>::denorm_min();
    } else {
      return a == b;
    }
  }

  T min_;
  T max_;
  T current_;
};

class IntStat final : public NumberStat<std::int32_t> {
 public:
  using NumberStat::NumberStat;
};

class FloatStat final : public NumberStat<float> {
 public:
  using NumberStat::NumberStat;
};

class LongStat final : public NumberStat<std::int64_t> {
 public:
  using NumberStat::NumberStat;
};

/// A flag; no bounds.
class BoolStat final : public BaseStat {
 public:
  explicit BoolStat(bool current) : current_(current) {}
  [[nodiscard]] bool Current() const { return current_; }
  [[nodiscard]] const StatType& GetStatType() const override { return TypeOf<bool>(); }

 protected:
  void GetValue(const StatType& requested, void* out) const override;
  bool SetValue(const StatType& requested, const void* value) override;

 private:
  bool current_;
};

/// A point in time kept as ticks between the smallest and the largest date; the kind of a date
/// that is set is dropped, and Get answers a date of no kind.
class DateStat final : public BaseStat {
 public:
  /// Holds the smallest date, 0001-01-01 00:00:00.
  DateStat() = default;
  explicit DateStat(engine::Ticks current) : current_(current) {}

  [[nodiscard]] engine::Ticks Min() const { return min_; }
  [[nodiscard]] engine::Ticks Max() const { return max_; }
  [[nodiscard]] engine::Ticks Current() const { return current_; }
  [[nodiscard]] const StatType& GetStatType() const override { return TypeOf<Date>(); }

 protected:
  void GetValue(const StatType& requested, void* out) const override;
  bool SetValue(const StatType& requested, const void* value) override;

 private:
  engine::Ticks min_ = engine::DateTime::kMinTicks;
  engine::Ticks max_ = engine::DateTime::kMaxTicks;
  engine::Ticks current_ = engine::DateTime::kMinTicks;
};

/// A text; also the base of the JSON-backed kinds, whose text is their content's JSON.
class StringStat : public BaseStat {
 public:
  explicit StringStat(std::string current) : current_(std::move(current)) {}

  [[nodiscard]] const std::string& Current() const { return current_; }
  [[nodiscard]] const StatType& GetStatType() const override { return TypeOf<std::string>(); }

  /// The store's load of a text-backed stat from its stored text. A plain text stat ignores it
  /// (the store replaces it instead); the JSON-backed kinds rebuild their content. Leaves the
  /// dirty flag as it was and raises nothing. False when the text did not read whole.
  virtual bool Reconstruct(const std::string& value) {
    (void)value;
    return true;
  }

 protected:
  void GetValue(const StatType& requested, void* out) const override;
  bool SetValue(const StatType& requested, const void* value) override;
  void SetCurrent(std::string text) { current_ = std::move(text); }

 private:
  std::string current_;
};

}  // namespace airport
