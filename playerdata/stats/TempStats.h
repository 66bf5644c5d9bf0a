// A stats store of the same shape as PlayerStats that keeps its stats in memory only.
#pragma once

#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/StaticReset.h"
#include "foundation/log/QorLog.h"
#include "playerdata/stats/StatDictionary.h"
#include "playerdata/stats/ValueStats.h"

namespace airport {

/// Nothing is loaded or saved. Main thread only.
class TempStats {
 public:
  TempStats() = delete;

  /// Keeps `stats` (not a copy).
  static void Initialize(StatDictionary& stats) { _stats = &stats; }

  /// The stat's value; a missing key, a wrong T or a call before Initialize throws, unlogged.
  template <class T>
  [[nodiscard]] static T Get(std::string_view statKey) {
    return Stats().At(statKey).Get<T>();
  }
  /// As PlayerStats::Set: a failure is logged with the key and thrown.
  template <class T>
  static void Set(std::string_view statKey, const T& value) {
    try {
      (void)Stats().At(statKey).Set<T>(value);
    } catch (const std::exception&) {
      Log.Error(std::string(statKey) + " does NOT exist in DefaultPlayerStats.", "");
      throw;
    }
  }
  /// Bounds of a number stat; any other T throws InvalidCastError.
  template <class T>
  [[nodiscard]] static T GetMin(std::string_view statKey) {
    return Number<T>(statKey).Min();
  }
  template <class T>
  [[nodiscard]] static T GetMax(std::string_view statKey) {
    return Number<T>(statKey).Max();
  }

  /// Forgets the dictionary (tests and tools).
  static void Reset() { _stats = nullptr; }

 private:
  static StatDictionary& Stats() {
    if (_stats == nullptr) throw std::logic_error("TempStats is used before Initialize");
    return *_stats;
  }
  template <class T>
  static const NumberStat<T>& Number(std::string_view statKey) {
    BaseStat& stat = Stats().At(statKey);
    if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, float> || std::is_same_v<T, std::int64_t>) {
      if (auto* n = dynamic_cast<const NumberStat<T>*>(&stat)) return *n;
    }
    throw InvalidCastError(TypeOf<T>(), stat.GetStatType());
  }

  static inline StatDictionary* _stats = nullptr;
  static inline const QorLog Log{"PlayerStats", DebugLevels::Info};

  ENGINE_STATIC_RESET(TempStats, Reset);
};

}  // namespace airport
