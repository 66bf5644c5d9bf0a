// Loading, first saving and the save passes of the statistics store.
#include "playerdata/stats/PlayerStats.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <unordered_set>
#include <variant>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/store/PreferenceStore.h"
#include "foundation/collections/IObservableModel.h"
#include "foundation/routines/CoroutineController.h"
#include "playerdata/stats/PlayerStatsSaver.h"

namespace airport {
namespace {

// Binary dates keep their kind in the top two bits and ticks in the low 62.
constexpr std::uint64_t kLocalBit = 0x8000000000000000ULL;
constexpr std::uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFULL;
constexpr std::int64_t kTicksCeiling = 0x4000000000000000LL;

bool ValidTicks(std::int64_t t) { return t >= engine::DateTime::kMinTicks && t <= engine::DateTime::kMaxTicks; }

engine::Ticks LocalOffset(engine::Ticks utc) {
  engine::World* world = engine::World::Current();
  return world != nullptr ? world->Clock().LocalOffset(utc) : 0;
}

/// The ticks of a date stored in the binary form; none when it describes no valid date.
std::optional<engine::Ticks> DecodeBinaryDate(std::int64_t stored) {
  const auto bits = static_cast<std::uint64_t>(stored);
  auto ticks = static_cast<std::int64_t>(bits & kTicksMask);
  if ((bits & kLocalBit) != 0) {
    // Universal-time ticks; values just below the ceiling stand for small negative counts.
    if (ticks > kTicksCeiling - engine::DateTime::kTicksPerDay) ticks -= kTicksCeiling;
    ticks += LocalOffset(ticks);
    if (ticks < 0) ticks += engine::DateTime::kTicksPerDay;
  }
  // Universal and unspecified dates hold their ticks as they are.
  if (!ValidTicks(ticks)) return std::nullopt;
  return ticks;
}

/// Lists and dictionaries by the name of their type, and object stats by their declared type.
bool IsCollectionType(const StatType& type) {
  return type.name.find("ObservableList") != std::string::npos ||
         type.name.find("ObservableDict") != std::string::npos || type == TypeOf<std::shared_ptr<IObservableModel>>();
}

std::string ValueText(const engine::PreferenceValue& v) {
  return std::visit(
      [](const auto& x) -> std::string {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, std::string>) {
          return x;
        } else if constexpr (std::is_same_v<T, bool>) {
          return x ? "True" : "False";
        } else if constexpr (std::is_same_v<T, float>) {
          char buf[32];
          std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(x));
          return buf;
        } else {
          return std::to_string(x);
        }
      },
      v);
}

bool DebugLinesOn(const QorLog& log) {
  return QorLog::IsDebugModeOn && static_cast<int>(log.DebugLevel) <= static_cast<int>(DebugLevels::Debug);
}

void KeepStoredEntry(std::string_view key, std::string_view why) {
  engine::Debug::LogWarning("PlayerStats: the stored entry \"" + std::string(key) + "\" " + std::string(why) +
                            "; the stat keeps its default and the entry stays as stored until the stat changes");
}

/// The host of the save passes in `world`, if made.
PlayerStatsSaver* FindSaver(const engine::World& world) { return world.FindObjectOfType<PlayerStatsSaver>(true); }

/// A loaded number within its stat's bounds: a value outside them (or a float that is no number)
/// would be played as it stands until the stat's next write, so it takes the nearer bound (a
/// float that is no number the stat's default) with one line; `moved` tells the caller to store it.
template <class Stat, class T>
std::shared_ptr<Stat> LoadedWithinBounds(const std::string& key, const Stat& old, T value, bool& moved) {
  T within = value;
  if constexpr (std::is_floating_point_v<T>) {
    if (std::isnan(value)) within = old.Current();
  }
  within = within < old.Min() ? old.Min() : (within > old.Max() ? old.Max() : within);
  moved = std::is_floating_point_v<T> ? std::isnan(value) || value != within : value != within;
  if (moved) {
    engine::Debug::LogWarning("PlayerStats: the stored \"" + key + "\" " + ValueText(value) + " lies outside " +
                              ValueText(old.Min()) + " to " + ValueText(old.Max()) + "; it is loaded as " +
                              ValueText(within));
  }
  return std::make_shared<Stat>(old.Min(), old.Max(), within);
}

}  // namespace

void PlayerStats::UseStore(engine::PreferenceStore* store) { GmPreferences::UseStore(store); }

StatDictionary& PlayerStats::Stats() {
  if (_stats == nullptr) throw std::logic_error("PlayerStats is used before Initialize");
  return *_stats;
}

void PlayerStats::LogMissing(std::string_view statKey) {
  Log.Error(std::string(statKey) + " does NOT exist in DefaultPlayerStats.", "");
}

bool PlayerStats::HasStat(std::string_view statKey) { return _stats != nullptr && _stats->ContainsKey(statKey); }

void PlayerStats::Initialize(StatDictionary& stats) {
  if (Store() == nullptr) {
    throw StatsStoreError("The player's statistics cannot be loaded: no preference store is open");
  }
  engine::PreferenceArea& area = Store()->Stats();
  // Every key present in the store, damaged ones included: a key listed here is never written
  // over with a default. A failed listing stops start-up rather than be taken for an empty store.
  const engine::PreferenceRead<std::vector<std::string>> storedKeys = area.Keys();
  if (!storedKeys.Found()) {
    throw StatsStoreError("The player's statistics in " + Store()->Path() + " cannot be read (" + Store()->LastError() +
                          "); start-up stops so that the saved progress is not replaced by defaults");
  }
  const std::unordered_set<std::string> stored(storedKeys.value.begin(), storedKeys.value.end());

  _stats = &stats;
  engine::PreferenceBatch firstWrite;
  std::vector<BaseStat*> firstWritten;
  for (std::size_t i = 0; i < stats.Count(); ++i) {
    const std::string& key = stats[i].first;
    if (stored.contains(key)) {
      try {
        Populate(key);
      } catch (const StatsStoreError&) {
        _stats = nullptr;
        throw;
      }
    } else {
      BaseStat& stat = *stats[i].second;
      SaveToPlayerPrefs(key, stat.GetStatType(), firstWrite);
      firstWritten.push_back(&stat);
    }
  }
  if (!area.Write(firstWrite)) {
    // Not stored yet: these defaults go with the next pass instead.
    engine::Debug::LogError("PlayerStats: storing the defaults of " + std::to_string(firstWritten.size()) +
                            " new stats failed (" + Store()->LastError() + "); they are written at the next save");
    for (BaseStat* s : firstWritten) s->MarkDirtyQuietly();
  }

  StartSaving();
  if (PlayerStatsInitialized.HasSubscribers()) PlayerStatsInitialized.Raise();
}

void PlayerStats::Populate(const std::string& statKey) {
  Log.Debug("Populating " + statKey, "");
  StatDictionary& stats = Stats();
  BaseStat& stat = stats.At(statKey);
  const StatType& type = stat.GetStatType();
  const engine::PreferenceRead<engine::PreferenceValue> read = Store()->Stats().Get(statKey);
  if (read.status == engine::ReadStatus::Damaged) {
    KeepStoredEntry(statKey, "is damaged");
    return;
  }
  if (!read.Found()) {
    // Listed a moment ago, so the store failed: a default taken now would be saved over the
    // player's value at the stat's next change.
    throw StatsStoreError("The player's statistic \"" + statKey + "\" in " + Store()->Path() + " cannot be read (" +
                          Store()->LastError() +
                          "); start-up stops so that the saved progress is not replaced by defaults");
  }
  const engine::PreferenceValue* value = &read.value;
  auto expect = [&](auto* got, std::string_view declared) {
    if (got == nullptr) {
      KeepStoredEntry(statKey, "holds " + std::string(engine::PreferenceKindName(engine::KindOf(*value))) + " where " +
                                   std::string(declared) + " is declared");
    }
    return got != nullptr;
  };
  // A number outside its bounds is loaded within them and stored so at the next pass.
  auto replaceWithinBounds = [&](const auto& old, auto v) {
    bool moved = false;
    auto within = LoadedWithinBounds(statKey, old, v, moved);
    if (moved) within->MarkDirtyQuietly();
    stats.Replace(statKey, std::move(within));
  };
  auto loaded = [&](const std::string& text, bool lowerKey) {
    if (DebugLinesOn(Log)) {
      Log.Debug("Value " + text + (lowerKey ? " with key " : " with Key ") + statKey + " Loaded",
                "PopulateFromPlayerPrefs");
    }
  };

  if (type == TypeOf<std::int32_t>()) {
    const auto* v = std::get_if<std::int32_t>(&*value);
    if (!expect(v, "an int")) return;
    auto& old = dynamic_cast<IntStat&>(stat);
    replaceWithinBounds(old, *v);
    loaded(ValueText(*value), false);
  } else if (type == TypeOf<float>()) {
    const auto* v = std::get_if<float>(&*value);
    if (!expect(v, "a float")) return;
    auto& old = dynamic_cast<FloatStat&>(stat);
    replaceWithinBounds(old, *v);
    loaded(ValueText(*value), false);
  } else if (type == TypeOf<std::string>()) {
    const auto* v = std::get_if<std::string>(&*value);
    if (!expect(v, "a text")) return;
    stats.Replace(statKey, std::make_shared<StringStat>(*v));
    loaded(*v, false);
  } else if (IsCollectionType(type)) {
    const auto* v = std::get_if<std::string>(&*value);
    if (!expect(v, "a JSON text")) return;
    auto* text = dynamic_cast<StringStat*>(&stat);
    if (text == nullptr) throw InvalidCastError(TypeOf<std::string>(), type);
    if (!text->Reconstruct(*v)) KeepStoredEntry(statKey, "does not read whole as its collection");
    loaded(*v, false);
  } else if (type == TypeOf<bool>()) {
    const auto* v = std::get_if<bool>(&*value);
    if (!expect(v, "a flag")) return;
    stats.Replace(statKey, std::make_shared<BoolStat>(*v));
    loaded(ValueText(*value), false);
  } else if (type == TypeOf<std::int64_t>()) {
    const auto* v = std::get_if<std::int64_t>(&*value);
    if (!expect(v, "a long")) return;
    auto& old = dynamic_cast<LongStat&>(stat);
    replaceWithinBounds(old, *v);
    loaded(ValueText(*value), true);
  } else if (type == TypeOf<Date>()) {
    const auto* v = std::get_if<std::int64_t>(&*value);
    if (!expect(v, "a date")) return;
    std::optional<engine::Ticks> ticks = *v;
    if (!ValidTicks(*v)) {
      Log.Debug("Incoming value was saved as Binary", "PopulateFromPlayerPrefs");
      ticks = DecodeBinaryDate(*v);
      if (!ticks) {
        KeepStoredEntry(statKey, "holds no valid date");
        return;
      }
    }
    stats.Replace(statKey, std::make_shared<DateStat>(*ticks));
    if (DebugLinesOn(Log)) loaded(engine::DateTime::FormatGeneral(*ticks), true);
  } else {
    throw InvalidCastError("Wrong Type " + type.name + " in default player data dictionary ");
  }
}

bool PlayerStats::SaveToPlayerPrefs(const std::string& statKey, const StatType& type, engine::PreferenceBatch& batch) {
  std::optional<engine::PreferenceValue> value;
  if (type == TypeOf<std::int32_t>()) {
    value = Get<std::int32_t>(statKey);
  } else if (type == TypeOf<float>()) {
    value = Get<float>(statKey);
  } else if (type == TypeOf<std::string>()) {
    value = Get<std::string>(statKey);
  } else if (IsCollectionType(type)) {
    // A JSON-backed stat keeps its text up to date itself; a collection type of another kind of
    // stat has nothing to store.
    if (const auto* text = dynamic_cast<const StringStat*>(&Stats().At(statKey))) {
      batch.SetString(statKey, text->Current());
      return true;
    }
    return false;
  } else if (type == TypeOf<bool>()) {
    value = Get<bool>(statKey);
  } else if (type == TypeOf<std::int64_t>()) {
    value = Get<std::int64_t>(statKey);
  } else if (type == TypeOf<Date>()) {
    value = Get<Date>(statKey).ticks;
  } else {
    throw InvalidCastError("A stat of type " + type.name + " cannot be stored");
  }
  if (DebugLinesOn(Log)) {
    const std::string text =
        type == TypeOf<Date>() ? engine::DateTime::FormatGeneral(std::get<std::int64_t>(*value)) : ValueText(*value);
    Log.Debug("Value " + text + " with Key " + statKey + " Saved", "SaveToPlayerPrefs");
  }
  batch.Set(statKey, std::move(*value));
  return true;
}

bool PlayerStats::SaveDirtyStats() {
  if (_stats == nullptr) return true;
  if (Store() == nullptr) {
    engine::Debug::LogError("PlayerStats: the changed stats cannot be saved: no preference store is open");
    return false;
  }
  engine::PreferenceBatch batch;
  std::vector<std::pair<const std::string*, BaseStat*>> written;
  std::exception_ptr failure;
  for (const auto& [key, stat] : *_stats) {
    if (!stat->IsDirty()) continue;
    try {
      (void)SaveToPlayerPrefs(key, stat->GetStatType(), batch);
    } catch (...) {
      // The stats before this one are saved; this one and the rest stay dirty.
      failure = std::current_exception();
      break;
    }
    written.emplace_back(&key, stat.get());
  }
  if (!Store()->Stats().Write(batch)) {
    engine::Debug::LogError("PlayerStats: saving " + std::to_string(written.size()) + " changed stats failed (" +
                            Store()->LastError() + "); they stay changed and are written at the next save");
    return false;
  }
  for (auto& [key, stat] : written) {
    stat->ClearDirtyQuietly();
    if (DebugLinesOn(Log)) Log.Debug(" " + *key + " stat saved as " + stat->GetStatType().name, "SaveTimerCoroutine");
  }
  if (failure) std::rethrow_exception(failure);
  return true;
}

void PlayerStats::StartSaving() {
  engine::World* world = engine::World::Current();
  if (world == nullptr) {
    engine::Debug::LogWarning("PlayerStats: no world runs, so nothing saves the stats but SaveDirtyStats");
    return;
  }
  if (FindSaver(*world) == nullptr) {
    engine::GameObject& host = world->CreateGameObject("_PlayerStatsSaver");
    world->DontDestroyOnLoad(host);
    host.AddComponent<PlayerStatsSaver>();
  }
  // Keyed by the routine's kind: a second start while it runs is refused, so one loop runs.
  (void)CoroutineController::StartCoroutine(SavePlayerStatsCoroutine(kSaveInterval).WithKind(kSaveRoutineKind));
}

engine::Routine PlayerStats::SavePlayerStatsCoroutine(float waitTime) {
  while (true) {
    (void)SaveDirtyStats();
    co_yield engine::WaitForSecondsRealtime(waitTime);
  }
}

void PlayerStats::Reset() {
  if (CoroutineController::IsCoroutineRunning(kSaveRoutineKind)) CoroutineController::StopCoroutine(kSaveRoutineKind);
  _stats = nullptr;
  GmPreferences::UseStore(nullptr);
  PlayerStatsInitialized.Clear();
  if (engine::World* world = engine::World::Current()) {
    if (PlayerStatsSaver* saver = FindSaver(*world)) world->Destroy(saver->GetGameObject());
  }
}

}  // namespace airport
