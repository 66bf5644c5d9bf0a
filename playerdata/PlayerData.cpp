// The save schema in declaration order, and the typed properties over the statistics store.
#include "playerdata/PlayerData.h"

#include <limits>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "foundation/startup/ExitDateStore.h"
#include "playerdata/LevelReachedReports.h"
#include "playerdata/stats/DictStat.h"
#include "playerdata/stats/ListStat.h"
#include "playerdata/stats/PlayerStats.h"
#include "playerdata/stats/ValueStats.h"

namespace airport {
namespace {

constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr float kFloatMax = std::numeric_limits<float>::max();
/// 0001-01-01 00:00:00.
constexpr engine::Ticks kEarliestDate = engine::DateTime::kMinTicks;
/// 2022-01-01 01:01:01, the "never collected" date of the daily rewards.
constexpr engine::Ticks kDailyDefaultDate = 637'765'956'610'000'000;

/// The schema's stats in the save format's order (PlayerDataSchema.def).
void DeclareSchema(StatDictionary& stats) {
// A schema row gives default, minimum, maximum, while the stat's constructor takes minimum,
// maximum, default. The arguments are therefore reordered here, and since all three are numbers, a
// mix-up would still compile.
#define AIRPORT_STAT_INT(Property, Key, Default, Min, Max) \
  stats.Add(std::string(StatKeys::Key), std::make_shared<IntStat>(Min, Max, Default));
#define AIRPORT_STAT_FLOAT(Property, Key, Default, Min, Max) \
  stats.Add(std::string(StatKeys::Key), std::make_shared<FloatStat>(Min, Max, Default));
#define AIRPORT_STAT_BOOL(Property, Key, Default) \
  stats.Add(std::string(StatKeys::Key), std::make_shared<BoolStat>(Default));
// Dates, like flags, have no bounds: the row carries only a default, so nothing is passed here to
// clamp a written date.
#define AIRPORT_STAT_DATE(Property, Key, DefaultTicks) \
  stats.Add(std::string(StatKeys::Key), std::make_shared<DateStat>(DefaultTicks));
#define AIRPORT_STAT_LIST(Property, Key, Element) \
  stats.Add(std::string(StatKeys::Key), std::make_shared<ListStat<Element>>(""));
#define AIRPORT_STAT_DICT(Property, Key, K, V) \
  stats.Add(std::string(StatKeys::Key), std::make_shared<DictStat<K, V>>(""));
#include "playerdata/PlayerDataSchema.def"
}

}  // namespace

namespace {

/// Lets the application's start-up component read and stamp the exit date in the running world,
/// once the store holds this schema.
void BindExitDate() {
  // Checked before the world is touched: if the store was initialised without this key, no
  // ExitDateStore is added and an existing one keeps its callbacks.
  if (!PlayerStats::HasStat(StatKeys::DateOfExitGame)) return;
  engine::World* world = engine::World::Current();
  if (world == nullptr) return;
  ExitDateStore* store = world->GetSystem<ExitDateStore>();
  // An ExitDateStore already in the world is reused and only its two callbacks are replaced, so
  // running this again for the same world does not add a second one.
  if (store == nullptr) store = &world->AddSystem<ExitDateStore>();
  // Both callbacks capture nothing and look up the store and PlayerData at each call, so they hold
  // no pointer into a state that Reset has destroyed. The key is checked again because the
  // statistics may have been reset since the binding; the answer is then the earliest date.
  store->read = [] {
    return PlayerStats::HasStat(StatKeys::DateOfExitGame) ? PlayerData::Instance().DateOfExitGame().ticks
                                                          : engine::DateTime::kMinTicks;
  };
  // The caller must pass local time, because the ticks are stored below with the kind Local and
  // are not converted. Without the key the time is dropped with a warning, where the property's
  // setter would throw.
  store->write = [](engine::Ticks localNow) {
    if (!PlayerStats::HasStat(StatKeys::DateOfExitGame)) {
      engine::Debug::LogWarning("PlayerData: the exit date is not kept: the statistics store is not initialised");
      return;
    }
    PlayerData::Instance().SetDateOfExitGame(Date{localNow, DateKind::Local});
  };
}

}  // namespace

// Everything that Reset has to renew together: both dictionaries, the single PlayerData object and
// the subscription that binds the exit date. PlayerData's constructor is private, and this struct
// can hold an instance only because it is a friend.
struct PlayerDataState {
  PlayerDataState() {
    DeclareSchema(stats);
    storeReady = PlayerStats::PlayerStatsInitialized.Add(engine::World::CurrentOwner(), &BindExitDate);
  }
  StatDictionary stats;
  StatDictionary tmpStats;
  PlayerData instance;
  engine::ScopedConnection storeReady;
};

namespace {
// Gives access to the slot without filling it, which lets Reset empty it without first building a
// state. Other code goes through State(), which fills an empty slot.
std::unique_ptr<PlayerDataState>& StateSlot() {
  static std::unique_ptr<PlayerDataState> state;
  return state;
}

// Made on first use, so that its subscription belongs to the world running then.
std::unique_ptr<PlayerDataState>& State() {
  std::unique_ptr<PlayerDataState>& state = StateSlot();
  if (!state) state = std::make_unique<PlayerDataState>();
  return state;
}
}  // namespace

// Whichever of these three accessors runs first builds the schema and subscribes to the store. The
// references they return last until Reset; fetch them again after it.
PlayerData& PlayerData::Instance() { return State()->instance; }
StatDictionary& PlayerData::Stats() { return State()->stats; }
StatDictionary& PlayerData::TmpStats() { return State()->tmpStats; }

void PlayerData::Reset() {
  // Only destroys the state; the new schema is built at the next use and subscribes for the world
  // current at that time.
  StateSlot().reset();
  // The event is a static member outside the state, so its listeners would survive if they were
  // not cleared here.
  RewardedTokenAmountChanged.Clear();
}

void PlayerData::SetCollectedRewardedTokenAmount(std::int32_t value) {
  // The qualified name picks the generated setter in the base class; an unqualified call would
  // find this method again and recurse without end.
  PlayerDataProperties::SetCollectedRewardedTokenAmount(value);
  RewardedTokenAmountChanged.Raise(value);
}

void PlayerData::SetPlayerLevel(std::int32_t value) {
  // The stored level has to be read before the write. Read after it, a step from 1 to 2 would pass
  // 2 here, and level 1 would not be reported.
  LevelReachedReports::BeforePlayerLevelWrite(PlayerLevel());
  PlayerDataProperties::SetPlayerLevel(value);
  LevelReachedReports::AfterPlayerLevelWrite(value);
}

bool PlayerData::IsTutorialTicketsCollected() const {
  // One bought building is enough, whatever the stored flag says. With no buildings, or none
  // bought, the flag decides; it is not updated here.
  for (const auto& [building, bought] : *ActivatedBuildings()) {
    if (bought) return true;
  }
  return PlayerDataProperties::IsTutorialTicketsCollected();
}

// A collection property: its type is the last argument (a dictionary's has a comma).
#define AIRPORT_STAT_COLLECTION(Property, Key, ...)                       \
  std::shared_ptr<__VA_ARGS__> PlayerDataProperties::Property() const {   \
    return PlayerStats::Get<std::shared_ptr<__VA_ARGS__>>(StatKeys::Key); \
  }
// Pastes one getter and one setter per row: the property PlayerLevel becomes PlayerLevel() and
// SetPlayerLevel(). The setter returns nothing, so a caller that needs the value after clamping
// has to read the property again.
#define AIRPORT_STAT_VALUE(Type, Property, Key)                                                 \
  Type PlayerDataProperties::Property() const { return PlayerStats::Get<Type>(StatKeys::Key); } \
  void PlayerDataProperties::Set##Property(Type value) { PlayerStats::Set<Type>(StatKeys::Key, value); }
// The schema is included a second time, now to define the accessors. Defaults and bounds fall into
// the unused variadic part, as they matter only in DeclareSchema. The row macros get new bodies
// here, so the schema file has to undefine them at its end.
#define AIRPORT_STAT_INT(Property, Key, ...) AIRPORT_STAT_VALUE(std::int32_t, Property, Key)
#define AIRPORT_STAT_FLOAT(Property, Key, ...) AIRPORT_STAT_VALUE(float, Property, Key)
#define AIRPORT_STAT_BOOL(Property, Key, ...) AIRPORT_STAT_VALUE(bool, Property, Key)
#define AIRPORT_STAT_DATE(Property, Key, ...) AIRPORT_STAT_VALUE(Date, Property, Key)
#define AIRPORT_STAT_LIST(Property, Key, Element) AIRPORT_STAT_COLLECTION(Property, Key, ObservableList<Element>)
#define AIRPORT_STAT_DICT(Property, Key, K, V) AIRPORT_STAT_COLLECTION(Property, Key, ObservableDict<K, V>)
#include "playerdata/PlayerDataSchema.def"
#undef AIRPORT_STAT_VALUE
#undef AIRPORT_STAT_COLLECTION

}  // namespace airport
