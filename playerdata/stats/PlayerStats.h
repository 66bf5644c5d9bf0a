// The statistics store: every stat of the player's progress by key, loaded from and saved to the
// device's preference store.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/StaticReset.h"
#include "engine/routine/Routine.h"
#include "foundation/log/QorLog.h"
#include "playerdata/stats/StatDictionary.h"
#include "playerdata/stats/ValueStats.h"
#include "services/GameSignals.h"
#include "services/gm/GmPreferences.h"

namespace engine {
class PreferenceBatch;
class PreferenceStore;
}  // namespace engine

namespace airport {

/// Static store of the player's stats. Each key has one entry in the statistics area of the
/// preference store: ints, floats, texts, flags and longs as such, dates as their ticks, the
/// JSON-backed kinds as their texts. Only changed stats are written, all of one pass in a single
/// transaction: every 15 s of real time, when the application pauses and when it quits (after
/// every other quit handler). Nothing else writes the statistics area. Main thread only.
///
/// Faults the store guards against:
///  - a failed write leaves every stat of the pass dirty for the next pass and stops nothing;
///  - an entry that cannot be read keeps the schema's default in memory and is left as stored
///    until its stat changes; the other entries load;
///  - a store that is not open, whose keys cannot be listed or whose listed entry cannot be read
///    stops Initialize (StatsStoreError) before a single default is written, every time it
///    happens (a failure is told by the read's result, never by its message).
class PlayerStats {
 public:
  PlayerStats() = delete;

  /// Binds the preference store whose statistics area holds the stats (not owned; it must
  /// outlive its use here), and the services SDK's preferences to its plain area. Null unbinds both.
  static void UseStore(engine::PreferenceStore* store);
  [[nodiscard]] static engine::PreferenceStore* Store() { return GmPreferences::Store(); }

  /// Keeps `stats` (not a copy: loading replaces value stats in it), loads every stored key and
  /// writes the default of every key never stored, in the dictionary's order; then starts the
  /// periodic save on the routine scheduler (its first pass runs next frame), attaches the pause
  /// and quit passes to the running world (callers add none of their own) and raises
  /// PlayerStatsInitialized. Throws StatsStoreError when no store is bound or it cannot be read
  /// (the dictionary is then not kept),
  /// InvalidCastError for a stat of a type the store does not know.
  static void Initialize(StatDictionary& stats);

  /// Whether the dictionary holds `statKey`; false before Initialize.
  [[nodiscard]] static bool HasStat(std::string_view statKey);

  /// The stat's value; T must be its declared type (a collection stat answers its live
  /// collection). A missing key, a wrong T or a call before Initialize is logged and throws.
  template <class T>
  [[nodiscard]] static T Get(std::string_view statKey) {
    try {
      return Stats().At(statKey).Get<T>();
    } catch (const std::exception&) {
      LogMissing(statKey);
      throw;
    }
  }
  /// Hands `value` to the stat, which decides whether it changes (clamping numbers) and marks
  /// itself dirty. Fails like Get.
  template <class T>
  static void Set(std::string_view statKey, const T& value) {
    try {
      (void)Stats().At(statKey).Set<T>(value);
    } catch (const std::exception&) {
      LogMissing(statKey);
      throw;
    }
  }
  /// Bounds of a number stat: T int (IntStat), float (FloatStat) or long (LongStat); any other T
  /// throws CustomStatException, a missing key StatKeyNotFoundError. Nothing is logged.
  template <class T>
  [[nodiscard]] static T GetMin(std::string_view statKey) {
    return Bound<T>(statKey, true);
  }
  template <class T>
  [[nodiscard]] static T GetMax(std::string_view statKey) {
    return Bound<T>(statKey, false);
  }

  /// One save pass: writes every dirty stat in one transaction and clears their flags. False when
  /// the write failed (logged); the stats then stay dirty for the next pass. Before Initialize
  /// there is nothing to save (true).
  [[nodiscard]] static bool SaveDirtyStats();

  /// Raised once at the end of each Initialize. The services SDK declares it (it hears it there
  /// without knowing the player data); this is the same event.
  static inline engine::StaticEvent<>& PlayerStatsInitialized = GameSignals::StatsInitialized;

  /// Forgets the dictionary, the store binding, the save routine and the subscribers, as at the
  /// start of the process (tests and tools).
  static void Reset();

  /// Seconds of real time between two periodic save passes.
  static constexpr float kSaveInterval = 15.0f;
  /// The kind, and so the scheduler key, of the periodic save routine.
  static constexpr std::string_view kSaveRoutineKind = "PlayerStats.SavePlayerStatsCoroutine";

 private:
  static StatDictionary& Stats();
  static void LogMissing(std::string_view statKey);
  /// Loads one stored key into the dictionary.
  static void Populate(const std::string& statKey);
  /// Adds the write of one key, by its declared type, to `batch`; false when the type stores
  /// nothing. Leaves the dirty flag alone.
  static bool SaveToPlayerPrefs(const std::string& statKey, const StatType& type, engine::PreferenceBatch& batch);
  static void StartSaving();
  static engine::Routine SavePlayerStatsCoroutine(float waitTime);

  template <class T>
  static T Bound(std::string_view statKey, bool min) {
    BaseStat& stat = Stats().At(statKey);
    if constexpr (std::is_same_v<T, std::int32_t>) {
      return BoundOf<IntStat>(stat, min);
    } else if constexpr (std::is_same_v<T, float>) {
      return BoundOf<FloatStat>(stat, min);
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
      return BoundOf<LongStat>(stat, min);
    } else {
      throw CustomStatException(TypeOf<T>());
    }
  }
  template <class Kind>
  static auto BoundOf(BaseStat& stat, bool min) {
    auto* k = dynamic_cast<Kind*>(&stat);
    if (k == nullptr) throw InvalidCastError(TypeOf<decltype(k->Min())>(), stat.GetStatType());
    return min ? k->Min() : k->Max();
  }

  static inline StatDictionary* _stats = nullptr;
  static inline const QorLog Log{"PlayerStats", DebugLevels::Info};

  ENGINE_STATIC_RESET(PlayerStats, Reset);
};

}  // namespace airport
