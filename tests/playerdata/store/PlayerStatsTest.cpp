// The statistics store on a real preference store: first start, loading, save passes and their
// triggers, and the faults it must survive without losing saved progress.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "foundation/routines/CoroutineController.h"
#include "playerdata/stats/ListStat.h"
#include "playerdata/stats/ObjectStat.h"
#include "playerdata/stats/PlayerStatsSaver.h"
#include "tests/playerdata/support/StoreFixture.h"
#include "tests/support/FailingVfs.h"

namespace airport::test {
namespace {

// Runs the static PlayerStats on a preference store in a real file and compares the stats in
// memory with the entries read through stored(). Initialize loads each stat that has an entry and
// stores the default of one that has none; Set then marks stats dirty, and a save pass writes the
// dirty ones together and clears their flags. A pass comes from SaveDirtyStats, the 15 second
// loop, a pause or a quit. Initialize needs a store handed over with UseStore. The fault tests
// lock the file, damage an entry or make reads fail, and check that saved values survive.
constexpr std::int32_t kStoredIntMax = std::numeric_limits<std::int32_t>::max();
constexpr float kStoredFloatMax = std::numeric_limits<float>::max();
// Dereferenced without a check, which holds because 1 January 2022, 01:01:01 is a valid date.
const engine::Ticks kDailyDefault = *engine::DateTime::FromFields({2022, 1, 1, 1, 1, 1, 0});

/// A small schema with one stat of each value kind, in this order.
std::unique_ptr<StatDictionary> MakeSchema() {
  auto d = std::make_unique<StatDictionary>();
  d->Add("Tickets", std::make_shared<IntStat>(0, kStoredIntMax));
  // The lower bound and default is 1, so a Level that fell back to its default differs from a
  // plain zero.
  d->Add("Level", std::make_shared<IntStat>(1, kStoredIntMax));
  d->Add("Volume", std::make_shared<FloatStat>(0.0f, kStoredFloatMax));
  d->Add("Name", std::make_shared<StringStat>("guest"));
  d->Add("Sound", std::make_shared<BoolStat>(true));
  d->Add("Big", std::make_shared<LongStat>(0, std::numeric_limits<std::int64_t>::max()));
  d->Add("Daily", std::make_shared<DateStat>(kDailyDefault));
  return d;
}

class PlayerStatsTest : public StoreTest {
 protected:
  /// A new process: its own schema, initialised on the store.
  void Start() {
    schema_ = MakeSchema();
    PlayerStats::Initialize(*schema_);
  }
  void RestartAndStart() {
    Restart();
    Start();
  }
  [[nodiscard]] bool AnyDirty() const {
    for (const auto& [key, stat] : *schema_)
      if (stat->IsDirty()) return true;
    return false;
  }
  // PlayerStats works on this very dictionary and replaces stats inside it while loading, so it
  // has to live as long as PlayerStats uses it.
  std::unique_ptr<StatDictionary> schema_;
};

TEST_F(PlayerStatsTest, FirstStartStoresEveryDefaultByKindAndLeavesNothingDirty) {
  int changed = 0;
  schema_ = MakeSchema();
  std::vector<engine::ScopedConnection> watch;
  // Connected before Initialize so that an event raised while the defaults are stored would be
  // counted. The connections are destroyed before the counter they refer to.
  for (const auto& [key, stat] : *schema_) watch.emplace_back(stat->Changed.Add([&] { ++changed; }));
  PlayerStats::Initialize(*schema_);

  // The kind is compared along with the value: Tickets must be an int32 and Big an int64, though
  // both are 0.
  EXPECT_EQ(stored().Get("Tickets"), engine::PreferenceValue(std::int32_t{0}));
  EXPECT_EQ(stored().Get("Level"), engine::PreferenceValue(std::int32_t{1}));
  EXPECT_EQ(stored().Get("Volume"), engine::PreferenceValue(0.0f));
  EXPECT_EQ(stored().Get("Name"), engine::PreferenceValue(std::string("guest")));
  EXPECT_EQ(stored().Get("Sound"), engine::PreferenceValue(true));
  EXPECT_EQ(stored().Get("Big"), engine::PreferenceValue(std::int64_t{0}));
  EXPECT_EQ(stored().Get("Daily"), engine::PreferenceValue(std::int64_t{kDailyDefault}));
  EXPECT_FALSE(AnyDirty());
  EXPECT_EQ(changed, 0);
}

TEST_F(PlayerStatsTest, ARestartLoadsEveryKindIntoNewStatsWithTheSchemasBounds) {
  Start();
  PlayerStats::Set<std::int32_t>("Tickets", 120);
  PlayerStats::Set<float>("Volume", 0.25f);
  PlayerStats::Set<std::string>("Name", "Ayşe \"ace\"");
  PlayerStats::Set("Sound", false);
  // The largest int64 would not survive a detour through a floating-point number.
  PlayerStats::Set<std::int64_t>("Big", std::numeric_limits<std::int64_t>::max());
  PlayerStats::Set("Daily", Date{engine::DateTime::kMaxTicks});
  ASSERT_TRUE(PlayerStats::SaveDirtyStats());

  Restart();
  schema_ = MakeSchema();
  // Kept only to compare addresses. The load replaces this stat, so the pointer must not be
  // dereferenced afterwards.
  const BaseStat* declaredTickets = schema_->Find("Tickets");
  PlayerStats::Initialize(*schema_);

  EXPECT_NE(schema_->Find("Tickets"), declaredTickets);  // replaced by the loaded stat
  EXPECT_EQ(PlayerStats::Get<std::int32_t>("Tickets"), 120);
  EXPECT_EQ(PlayerStats::Get<float>("Volume"), 0.25f);
  EXPECT_EQ(PlayerStats::Get<std::string>("Name"), "Ayşe \"ace\"");
  EXPECT_FALSE(PlayerStats::Get<bool>("Sound"));
  EXPECT_EQ(PlayerStats::Get<std::int64_t>("Big"), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(PlayerStats::Get<Date>("Daily").ticks, engine::DateTime::kMaxTicks);
  // The loaded stats are new objects, so their bounds must have been carried over from the
  // declared ones.
  EXPECT_EQ(PlayerStats::GetMin<std::int32_t>("Level"), 1);
  EXPECT_EQ(PlayerStats::GetMax<std::int32_t>("Level"), kStoredIntMax);
  EXPECT_EQ(PlayerStats::GetMax<float>("Volume"), kStoredFloatMax);
  EXPECT_FALSE(AnyDirty());
}

TEST_F(PlayerStatsTest, AStoredNumberOutsideItsBoundsLoadsAsTheNearerBoundWithOneLineAndIsStoredSo) {
  // Written straight into the store before the first Start, as if an earlier run had left them
  // there.
  ASSERT_TRUE(stored().SetInt("Tickets", -1));
  ASSERT_TRUE(stored().SetInt("Level", std::numeric_limits<std::int32_t>::min()));
  // NaN has no nearer bound, so this one falls back to the stat's default.
  ASSERT_TRUE(stored().SetFloat("Volume", std::numeric_limits<float>::quiet_NaN()));
  ASSERT_TRUE(stored().SetInt64("Big", -5));
  Start();
  EXPECT_EQ(PlayerStats::Get<std::int32_t>("Tickets"), 0);
  EXPECT_EQ(PlayerStats::Get<std::int32_t>("Level"), 1);
  EXPECT_EQ(PlayerStats::Get<float>("Volume"), 0.0f) << "no number: the default";
  EXPECT_EQ(PlayerStats::Get<std::int64_t>("Big"), 0);
  // Asks sim() anew at each call, so after the restart below it reads the log of that run.
  auto boundLines = [&] {
    std::vector<std::string> lines;
    for (const std::string& line : sim().Logs(engine::LogType::Warning))
      if (line.find("lies outside") != std::string::npos) lines.push_back(line);
    return lines;
  };
  // The lines come in the schema's order, Tickets, Level, Volume, Big, and the indexes below rely
  // on it.
  const std::vector<std::string> lines = boundLines();
  ASSERT_EQ(lines.size(), 4u) << "one line each";
  EXPECT_NE(lines[0].find("\"Tickets\" -1 lies outside 0 to 2147483647; it is loaded as 0"), std::string::npos);
  EXPECT_NE(lines[1].find("\"Level\" -2147483648 lies outside 1 to"), std::string::npos);
  EXPECT_NE(lines[2].find("\"Volume\" nan lies outside 0 to"), std::string::npos);
  EXPECT_NE(lines[3].find("\"Big\" -5 lies outside 0 to"), std::string::npos);
  // After this pass at the latest the corrected values are in the store. The fallback -9 equals
  // none of them, so a missing entry would be noticed.
  ASSERT_TRUE(PlayerStats::SaveDirtyStats());
  EXPECT_EQ(stored().GetInt("Tickets", -9), 0);
  EXPECT_EQ(stored().GetInt("Level", -9), 1);
  EXPECT_EQ(stored().GetInt64("Big", -9), 0);

  RestartAndStart();
  EXPECT_TRUE(boundLines().empty()) << "stored within its bounds since";
  EXPECT_FALSE(AnyDirty());
}

TEST_F(PlayerStatsTest, APassWritesOnlyDirtyStatsAndClearsTheirFlagsSilently) {
  Start();
  // Marks left in the store show which keys a pass rewrites.
  ASSERT_TRUE(stored().SetInt("Tickets", 555));
  ASSERT_TRUE(stored().SetFloat("Volume", 9.0f));
  PlayerStats::Set<std::int32_t>("Level", 1);  // the present value: no change
  PlayerStats::Set<float>("Volume", 3.0f);     // changed ...
  PlayerStats::Set<float>("Volume", 0.0f);     // ... and changed back: still dirty
  // Connected after the changes above, so it counts only what the pass itself raises.
  int changed = 0;
  auto c = schema_->At("Volume").Changed.Add([&] { ++changed; });
  ASSERT_TRUE(PlayerStats::SaveDirtyStats());
  // Tickets is 0 in memory but was not dirty, so the mark 555 is still there.
  EXPECT_EQ(stored().GetInt("Tickets"), 555);
  // The mark 9 is gone: a pass goes by the dirty flag and does not compare with the value last
  // saved.
  EXPECT_EQ(stored().GetFloat("Volume", -1), 0.0f);
  EXPECT_FALSE(AnyDirty());
  EXPECT_EQ(changed, 0);
  c.Disconnect();
}

TEST_F(PlayerStatsTest, ThePeriodicPassRunsEvery15SecondsOfRealTimeAlsoWhileTheGameIsFrozen) {
  Start();
  // With game time standing still, only a wait in real time can end.
  sim().SetTimeScale(0);
  // One frame first, so that the save loop is already waiting when the seconds below are counted.
  sim().Step();
  PlayerStats::Set<std::int32_t>("Tickets", 7);
  sim().RunFor(14.0);
  EXPECT_EQ(stored().GetInt("Tickets"), 0);
  // 14.0 and 1.1 make 15.1 seconds, just past the first pass.
  sim().RunFor(1.1);
  EXPECT_EQ(stored().GetInt("Tickets"), 7);
  PlayerStats::Set<std::int32_t>("Tickets", 8);
  // The loop waits again after its first pass; another 15.1 seconds reach the second one.
  sim().RunFor(15.1);
  EXPECT_EQ(stored().GetInt("Tickets"), 8);
}

TEST_F(PlayerStatsTest, PausingSavesAtOnceAndResumingDoesNot) {
  Start();
  PlayerStats::Set<std::int32_t>("Tickets", 40);
  // Resumed first, while the stat is dirty, so a save on resuming would already show 40 in the
  // store.
  sim().Resume();
  EXPECT_EQ(stored().GetInt("Tickets"), 0);
  sim().Pause();
  EXPECT_EQ(stored().GetInt("Tickets"), 40);
  EXPECT_FALSE(AnyDirty());
}

/// Writes a stat in its own quit handler, as the exit time is written at quit.
class QuitWriter final : public engine::Component {
  ENGINE_COMPONENT(QuitWriter, "Test.QuitWriter")
 public:
  void OnApplicationQuit() override { PlayerStats::Set<std::int32_t>("Tickets", 99); }
};

TEST_F(PlayerStatsTest, TheQuitPassComesAfterEveryQuitHandler) {
  Start();
  // Made after the store's own object, so its quit handler runs later in the component pass.
  sim()->CreateGameObject("writer").AddComponent<QuitWriter>();
  // The writer sets 99 after the store's own object has had its quit handler. A save made in that
  // handler would miss it, so the quit pass has to follow the whole component pass.
  sim().Quit();
  EXPECT_EQ(stored().GetInt("Tickets"), 99);
}

TEST_F(PlayerStatsTest, AFailedWriteKeepsTheStatsDirtyAndTheNextPeriodicPassWritesThem) {
  Start();
  sim().Step();
  PlayerStats::Set<std::int32_t>("Tickets", 5);
  PlayerStats::Set<bool>("Sound", false);
  {
    // Held to the end of the block, so both the direct pass and the periodic one meet a file they
    // cannot write.
    WriteLock lock(path());
    EXPECT_FALSE(PlayerStats::SaveDirtyStats());
    // The count covers the two stats changed above, not the whole schema.
    EXPECT_TRUE(sim().Logged(engine::LogType::Error, "PlayerStats: saving 2 changed stats failed"));
    sim().RunFor(15.1);  // a periodic pass fails too
    EXPECT_TRUE(schema_->At("Tickets").IsDirty());
    EXPECT_TRUE(schema_->At("Sound").IsDirty());
  }
  EXPECT_EQ(stored().GetInt("Tickets"), 0);
  EXPECT_TRUE(stored().GetBool("Sound"));  // one transaction: neither of the two reached the file
  // Nothing is set again in between: the flags kept through the failed passes are what brings the
  // values into this one.
  sim().RunFor(15.1);
  EXPECT_EQ(stored().GetInt("Tickets"), 5);
  // The fallback is true, so a missing entry would not pass for the saved false.
  EXPECT_FALSE(stored().GetBool("Sound", true));
  EXPECT_FALSE(AnyDirty());
}

TEST_F(PlayerStatsTest, DefaultsThatCouldNotBeStoredAtFirstStartGoWithTheNextPass) {
  schema_ = MakeSchema();
  {
    WriteLock lock(path());
    // Initialize goes on when the defaults cannot be written, unlike when the store cannot be
    // read, since no saved progress is at stake.
    PlayerStats::Initialize(*schema_);
  }
  EXPECT_FALSE(stored().HasKey("Tickets"));
  // The flag stays set, which is how the default finds its way into the next pass.
  EXPECT_TRUE(schema_->At("Tickets").IsDirty());
  ASSERT_TRUE(PlayerStats::SaveDirtyStats());
  EXPECT_EQ(stored().Get("Level"), engine::PreferenceValue(std::int32_t{1}));
  EXPECT_EQ(stored().Keys().value.size(), schema_->Count());
}

struct Damage {
  const char* name;
  const char* sql;  // applied to the "Level" entry
};

// The base is already a test fixture, so only the parameter interface is added and not
// TestWithParam, which would bring in a second one.
class DamagedEntry : public PlayerStatsTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedEntry, KeepsItsDefaultLoadsTheOthersAndStaysAsStoredUntilTheStatChanges) {
  Start();
  PlayerStats::Set<std::int32_t>("Level", 12);
  PlayerStats::Set<std::int32_t>("Tickets", 300);
  ASSERT_TRUE(PlayerStats::SaveDirtyStats());
  // Closed first, so that the damage is done to a file the fixture's store no longer has open.
  store_.reset();
  ExecSql(path(), std::string(GetParam().sql) + " WHERE area=1 AND key='Level'");
  // Reads the entry through a connection of its own, without the store's decoding, and joins kind
  // and value into one text to compare. In SQL, joining with NULL gives NULL; quote() turns a NULL
  // value into the word NULL, so the NoValue case still gives a text.
  auto rawLevel = [&] {
    sqlite3* db = nullptr;
    sqlite3_open(path().c_str(), &db);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT kind || ':' || quote(value) FROM prefs WHERE area=1 AND key='Level'", -1, &st,
                       nullptr);
    // Copied into a string before the statement is finalized, because SQLite's text pointer is no
    // longer valid after that.
    std::string out = sqlite3_step(st) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : "";
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
  };
  const std::string damaged = rawLevel();

  RestartAndStart();
  EXPECT_EQ(PlayerStats::Get<std::int32_t>("Level"), 1);
  EXPECT_EQ(PlayerStats::Get<std::int32_t>("Tickets"), 300);
  EXPECT_TRUE(sim().Logged(engine::LogType::Warning, "\"Level\""));
  // Gives the pass something to write, so that it really runs while Level is held at its default.
  PlayerStats::Set<std::int32_t>("Tickets", 301);
  ASSERT_TRUE(PlayerStats::SaveDirtyStats());
  sim().Pause();
  // Neither the direct pass nor the one on pausing wrote the default 1 over the entry; what was
  // stored is still there to be examined or recovered.
  EXPECT_EQ(rawLevel(), damaged);

  // A change from 1 to 2 marks Level dirty, and from then on the new value replaces the damaged
  // entry.
  PlayerStats::Set<std::int32_t>("Level", 2);
  ASSERT_TRUE(PlayerStats::SaveDirtyStats());
  EXPECT_EQ(stored().GetInt("Level"), 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedEntry,
                         ::testing::Values(Damage{"Garbage", "UPDATE prefs SET value='v1:garbage'"},
                                           Damage{"OtherKind", "UPDATE prefs SET kind=1"},
                                           Damage{"UnknownKind", "UPDATE prefs SET kind=77"},
                                           Damage{"NoValue", "UPDATE prefs SET value=NULL"}),
                         [](const ::testing::TestParamInfo<Damage>& p) { return std::string(p.param.name); });

TEST_F(PlayerStatsTest, AStoreThatCannotBeOpenedStopsStartUpAndIsLeftAsItWas) {
  store_.reset();
  // PlayerStats was given a plain pointer to the store just closed, so it is told to let go of it.
  PlayerStats::UseStore(nullptr);
  {
    // Replaces the whole file with one that starts like a SQLite database and goes on with 4096
    // equal bytes.
    std::ofstream f(path(), std::ios::binary | std::ios::trunc);
    f << "SQLite format 3" << std::string(4096, '\x7f');
  }
  const auto size = std::filesystem::file_size(path());
  engine::PreferenceStoreDef def;
  def.path = path();
  std::string error;
  EXPECT_EQ(engine::PreferenceStore::Open(def, &error), nullptr);
  EXPECT_FALSE(error.empty());

  schema_ = MakeSchema();
  try {
    PlayerStats::Initialize(*schema_);
    FAIL() << "Initialize went on without a store";
  } catch (const StatsStoreError& e) {
    EXPECT_NE(std::string(e.what()).find("no preference store is open"), std::string::npos);
  }
  // The failed start leaves PlayerStats without a schema, so no pass could write defaults later.
  EXPECT_FALSE(PlayerStats::HasStat("Tickets"));
  EXPECT_EQ(std::filesystem::file_size(path()), size);
}

TEST_F(PlayerStatsTest, AListingThatFailsTwiceInARowWithTheSameMessageStopsStartUpBothTimesAndTheProgressStays) {
  Start();
  PlayerStats::Set<std::int32_t>("Tickets", 500);
  PlayerStats::Set<std::string>("Name", "Ada");
  ASSERT_TRUE(PlayerStats::SaveDirtyStats());

  engine::test::RegisterFailingVfs();
  // Restart opens the store through the VFS named here, so the name has to be set before it.
  vfs_ = "failing";
  Restart();
  std::string messages[2];
  // Switched on after Restart, so the store opens normally and the very first read of Initialize
  // fails.
  engine::test::FailReadsAfter(0);
  // The second round shows that the first failure left nothing behind that would let a repeated
  // call slip through.
  for (std::string& message : messages) {
    schema_ = MakeSchema();
    try {
      PlayerStats::Initialize(*schema_);
      ADD_FAILURE() << "Initialize went on over a store it could not read";
    } catch (const StatsStoreError& e) {
      message = e.what();
    }
    EXPECT_FALSE(PlayerStats::HasStat("Tickets"));
  }
  // -1 ends the failures; the checks below read the store again.
  engine::test::FailReadsAfter(-1);
  EXPECT_NE(messages[0].find("cannot be read (disk I/O error)"), std::string::npos) << messages[0];
  EXPECT_EQ(messages[1], messages[0]);

  // Nothing was taken for a default, so nothing is written once the disk reads again.
  EXPECT_TRUE(PlayerStats::SaveDirtyStats());
  // Longer than one 15 second period, so a save loop left running by mistake would have had its
  // turn.
  sim().RunFor(16);
  EXPECT_EQ(stored().GetInt("Tickets"), 500);
  Start();
  EXPECT_EQ(PlayerStats::Get<std::int32_t>("Tickets"), 500);
  EXPECT_EQ(PlayerStats::Get<std::string>("Name"), "Ada");
}

TEST_F(PlayerStatsTest, AReadFailingAtAnyPointOfTheLoadStopsStartUpOrLoadsEveryStoredValue) {
  Start();
  PlayerStats::Set<std::int32_t>("Tickets", 500);
  PlayerStats::Set<std::int32_t>("Level", 3);
  PlayerStats::Set<std::string>("Name", "Ada");
  ASSERT_TRUE(PlayerStats::SaveDirtyStats());

  engine::test::RegisterFailingVfs();
  vfs_ = "failing";
  bool listingStopped = false;
  bool entryStopped = false;
  bool loaded = false;
  // okReads is the number of reads that succeed before the failures begin. Each round fails one
  // read later than the last, until a load gets through; the limit of 100 ends the test if none
  // does.
  for (int okReads = 0; okReads < 100 && !loaded; ++okReads) {
    SCOPED_TRACE(okReads);
    Restart();
    // Set after Restart, so the reads made while opening the store do not use up the allowance.
    engine::test::FailReadsAfter(okReads);
    schema_ = MakeSchema();
    try {
      PlayerStats::Initialize(*schema_);
      loaded = true;
    } catch (const StatsStoreError& e) {
      // A message that names a statistic comes from reading one entry; any other is counted as a
      // failed listing.
      const std::string what = e.what();
      (what.find("The player's statistic \"") != std::string::npos ? entryStopped : listingStopped) = true;
      EXPECT_FALSE(PlayerStats::HasStat("Tickets"));
    }
    engine::test::FailReadsAfter(-1);
    if (loaded) {
      EXPECT_EQ(PlayerStats::Get<std::int32_t>("Tickets"), 500);
      EXPECT_EQ(PlayerStats::Get<std::int32_t>("Level"), 3);
      EXPECT_EQ(PlayerStats::Get<std::string>("Name"), "Ada");
    }
    // Run after failed loads too: had a failed read been taken for a missing entry, this pass
    // would write a default over the 500.
    ASSERT_TRUE(PlayerStats::SaveDirtyStats());
    ASSERT_EQ(stored().GetInt("Tickets"), 500);
  }
  // Both stages must have failed at least once, or the rounds did not cover the whole load.
  EXPECT_TRUE(listingStopped);
  EXPECT_TRUE(entryStopped);
  EXPECT_TRUE(loaded);
}

TEST_F(PlayerStatsTest, DatesLoadFromTicksAndFromTheBinaryForm) {
  const engine::Ticks t = *engine::DateTime::FromFields({2024, 5, 6, 7, 8, 9, 0});
  // Three hours in ticks, so a local time differs visibly from a universal one.
  const engine::Ticks offset = 3 * 3600 * engine::DateTime::kTicksPerSecond;
  sim().Clock().SetLocalOffset(offset);
  struct Row {
    std::int64_t stored;
    engine::Ticks loaded;
  };
  // In the binary form of a date the two top bits give the kind and the lower 62 the ticks. A
  // local date holds universal ticks, so loading adds the offset: 07:08:09 becomes 10:08:09. In -1
  // all bits are set, which reads as local with ticks one below zero, hence offset - 1. The
  // largest int64 has only the universal bit, and its ticks, 2^62 - 1, exceed the largest date, so
  // the default stays.
  const Row rows[] = {
      {t, t},                                                                                          // plain ticks
      {static_cast<std::int64_t>(0x4000000000000000ULL | static_cast<std::uint64_t>(t)), t},           // universal kind
      {static_cast<std::int64_t>(0x8000000000000000ULL | static_cast<std::uint64_t>(t)), t + offset},  // local
      {-1, offset - 1},                                           // local, one tick before the smallest universal time
      {std::numeric_limits<std::int64_t>::max(), kDailyDefault},  // universal, beyond the largest date: kept
  };
  for (const Row& row : rows) {
    ASSERT_TRUE(stored().SetInt64("Daily", row.stored));
    PlayerStats::Reset();
    // Reset also drops the store, so it must be handed over again before Start.
    PlayerStats::UseStore(store_.get());
    Start();
    EXPECT_EQ(PlayerStats::Get<Date>("Daily").ticks, row.loaded) << row.stored;
    // This holds for the refused value as well: the default is used but not marked for saving, so
    // the entry stays as stored.
    EXPECT_FALSE(schema_->At("Daily").IsDirty());
  }
}

TEST_F(PlayerStatsTest, WrongTypesAndMissingKeysAreLoggedAndThrown) {
  Start();
  QorLog::IsDebugModeOn = true;
  EXPECT_THROW((void)PlayerStats::Get<float>("Tickets"), InvalidCastError);
  // A wrong type is logged in the same words as a missing key; only the exception tells the two
  // apart.
  EXPECT_TRUE(sim().Logged(engine::LogType::Error, "[PlayerStats] : Tickets does NOT exist in DefaultPlayerStats."));
  EXPECT_THROW(PlayerStats::Set<std::int32_t>("Nope", 1), StatKeyNotFoundError);
  EXPECT_TRUE(sim().Logged(engine::LogType::Error, "Nope does NOT exist in DefaultPlayerStats."));
  // bool is not numerical, which has an exception of its own. float is numerical but not the type
  // of Tickets, so the next call fails as a wrong cast.
  EXPECT_THROW((void)PlayerStats::GetMin<bool>("Tickets"), CustomStatException);
  EXPECT_THROW((void)PlayerStats::GetMax<float>("Tickets"), InvalidCastError);
  EXPECT_TRUE(PlayerStats::HasStat("Daily"));
  EXPECT_FALSE(PlayerStats::HasStat("Nope"));
  EXPECT_EQ(PlayerStats::Get<std::int32_t>("Tickets"), 0);
}

TEST_F(PlayerStatsTest, BeforeInitializeEveryReadFails) {
  EXPECT_FALSE(PlayerStats::HasStat("Tickets"));
  EXPECT_ANY_THROW((void)PlayerStats::Get<std::int32_t>("Tickets"));
  EXPECT_TRUE(PlayerStats::SaveDirtyStats());  // nothing to save
}

TEST_F(PlayerStatsTest, ASecondInitializeReloadsButStartsNoSecondSaveLoop) {
  int raised = 0;
  auto c = PlayerStats::PlayerStatsInitialized.Add(engine::World::CurrentOwner(), [&] { ++raised; });
  Start();
  PlayerStats::Set<std::int32_t>("Tickets", 3);
  // Saved first, because the second Initialize takes its values from the store.
  ASSERT_TRUE(PlayerStats::SaveDirtyStats());
  PlayerStats::Initialize(*schema_);
  EXPECT_EQ(raised, 2);
  EXPECT_EQ(PlayerStats::Get<std::int32_t>("Tickets"), 3);
  // One frame, so that a second saver or loop would have had the chance to appear before the
  // counts.
  sim().Step();
  EXPECT_EQ(sim()->FindObjectsOfType<PlayerStatsSaver>(true).size(), 1u);
  EXPECT_EQ(CoroutineController::Coroutines().size(), 1u);
  EXPECT_TRUE(CoroutineController::IsCoroutineRunning(PlayerStats::kSaveRoutineKind));
}

/// A stat of a type the store does not know.
class OddStat final : public BaseStat {
 public:
  // double is none of the types the schema's stats use, and nothing else about this stat is at
  // fault.
  [[nodiscard]] const StatType& GetStatType() const override { return TypeOf<double>(); }

 protected:
  void GetValue(const StatType& requested, void*) const override { throw InvalidCastError(requested, GetStatType()); }
};

TEST_F(PlayerStatsTest, AStatOfAnUnknownTypeStopsInitializeAtItsKey) {
  StatDictionary odd;
  odd.Add("Odd", std::make_shared<OddStat>());
  // The store has no entry yet, so this call fails while handling the default. With the entry
  // added below, the second call fails on the way of loading.
  EXPECT_THROW(PlayerStats::Initialize(odd), InvalidCastError);
  ASSERT_TRUE(stored().SetInt("Odd", 1));
  try {
    PlayerStats::Initialize(odd);
    FAIL();
  } catch (const InvalidCastError& e) {
    // The space at the end belongs to the message.
    EXPECT_EQ(std::string(e.what()), "Wrong Type double in default player data dictionary ");
  }
}

struct Badge : IObservableModel {
  std::int32_t level = 0;
  // Names the field for the JSON text; a stored badge is read back through the same name.
  void VisitFields(engine::FieldVisitor& v) { engine::Field(v, "level", level); }
};

TEST_F(PlayerStatsTest, JsonBackedStatsAreStoredAsTheirTextAndLoadedInPlace) {
  auto makeSchema = [] {
    auto d = std::make_unique<StatDictionary>();
    d->Add("Colors", std::make_shared<ListStat<std::int32_t>>(""));
    d->Add("Badge", std::make_shared<ObjectStat<Badge>>(""));
    return d;
  };
  schema_ = makeSchema();
  PlayerStats::Initialize(*schema_);
  // From an empty text the list stat makes an empty list and stores that, while the object stat
  // has no object and stores the empty text.
  EXPECT_EQ(stored().GetString("Colors"), "{\"_list\":[]}");
  EXPECT_EQ(stored().GetString("Badge"), "");
  // The list is changed directly and Set is not called, yet the next pass saves it: the stat
  // notices changes inside its list.
  PlayerStats::Get<std::shared_ptr<ObservableList<std::int32_t>>>("Colors")->Add(6);
  auto badge = std::make_shared<Badge>();
  badge->level = 3;
  PlayerStats::Set("Badge", badge);
  ASSERT_TRUE(PlayerStats::SaveDirtyStats());

  Restart();
  schema_ = makeSchema();
  // Unlike the plain values, which are replaced by new stats, this one must be the same object
  // after loading.
  const BaseStat* declared = schema_->Find("Colors");
  PlayerStats::Initialize(*schema_);
  EXPECT_EQ(schema_->Find("Colors"), declared);  // loaded in place
  EXPECT_EQ((*PlayerStats::Get<std::shared_ptr<ObservableList<std::int32_t>>>("Colors"))[0], 6);
  EXPECT_EQ(PlayerStats::Get<std::shared_ptr<Badge>>("Badge")->level, 3);
  EXPECT_FALSE(AnyDirty());
}

}  // namespace
}  // namespace airport::test
