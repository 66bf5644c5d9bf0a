// The saved player model on a real store: the whole schema as stored, restarts, and the
// properties that do more than read and write.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/store/StatsEncoding.h"
#include "foundation/startup/ApplicationManager.h"
#include "foundation/startup/ExitDateStore.h"
#include "playerdata/PlayerData.h"
#include "tests/playerdata/support/StoreFixture.h"
#include "tests/support/GoldenFile.h"

namespace airport::test {
namespace {

// Runs the player model against a real store and checks it from both sides: through PlayerData's
// properties and through the entries that end up stored. A test calls Start to bind the stats to
// the store, changes properties, lets a save pass run by pause, timer, quit or a direct
// SaveDirtyStats, and then reads the store or restarts and reads the model again. The default
// table and the golden files pin the save format, so a renamed, moved or added key fails here. The
// model and the stats are global state, which the fixture resets around each test.
const std::string kEmptyList = "{\"_list\":[]}";
const std::string kEmptyDict = "{\"_keys\":[],\"_values\":[]}";
// Default of the exit date, before any exit has been stamped.
constexpr engine::Ticks kEarliest = 0;
// Shared default of the two daily dates. FromFields returns an optional that is dereferenced
// unchecked, so the fields must form a valid date.
const engine::Ticks kDaily = *engine::DateTime::FromFields({2022, 1, 1, 1, 1, 1, 0});

// These helpers fix the type that goes into the preference value. A zero from Int, Float or Ticks
// is a different expectation each time, so a key stored with the right number but the wrong kind
// does not match.
engine::PreferenceValue Int(std::int32_t v) { return v; }
engine::PreferenceValue Float(float v) { return v; }
engine::PreferenceValue Bool(bool v) { return v; }
engine::PreferenceValue Ticks(engine::Ticks v) { return std::int64_t{v}; }
engine::PreferenceValue Text(const std::string& v) { return v; }

/// What a new installation stores, key by key, in the save format's order.
const std::vector<std::pair<std::string, engine::PreferenceValue>>& FirstStartEntries() {
  // The order counts: the fresh start test compares position by position with the schema. A key
  // added to the schema needs its row at the same place here.
  static const std::vector<std::pair<std::string, engine::PreferenceValue>> entries = {
      {"CollectedTicketAmount", Int(0)},
      {"CollectedBaggageAmount", Int(0)},
      {"PlayerLevel", Int(1)},
      {"FirstLevelCompleted", Bool(false)},
      {"Vibration", Bool(true)},
      {"LeaderboardLeagueTypeIndex", Int(-1)},
      {"LeaderboardPosition", Int(1)},
      {"Buildings", Text(kEmptyList)},
      {"TicketsSpentOnBuildings", Text(kEmptyDict)},
      {"ActivatedBuildings", Text(kEmptyDict)},
      {"LandingGateData", Text(kEmptyList)},
      {"ShuttleData", Text(kEmptyList)},
      {"HiredEmployeeData", Text(kEmptyList)},
      {"AirportMetadata", Text(kEmptyList)},
      {"AirportPassiveRewardData", Text(kEmptyList)},
      {"TutorialStep", Int(0)},
      {"IsTutorialTicketsCollected", Bool(false)},
      {"TicketBulks", Text(kEmptyDict)},
      {"TraversibleBitMask", Int(0)},
      {"UnlockableRegionData", Text(kEmptyList)},
      {"HapticEnabled", Bool(true)},
      {"IsPetAdopted", Bool(false)},
      {"PetCountDown", Float(0.0f)},
      {"PetRemainTime", Float(0.0f)},
      {"IsPetPopupShown", Bool(false)},
      {"BaggageCollectTutorialCompleted", Bool(false)},
      {"BaggageDropTutorialCompleted", Bool(false)},
      {"FirstFlightComplete", Bool(false)},
      {"IsProfitRewardedActivated", Bool(false)},
      {"NewHiredEmployeeData", Text(kEmptyList)},
      {"RemainProfitRewardedTimeBySecond", Float(0.0f)},
      {"ProfitTotalTimeBySecond", Float(0.0f)},
      {"DateOfExitGame", Ticks(kEarliest)},
      {"QuestClaimTutorialPlayed", Bool(false)},
      {"DailyCollectDateTime", Ticks(kDaily)},
      {"DailyRewardedLastCollectedDay", Int(1)},
      {"DailyRewardedWeekNumber", Int(1)},
      {"DailyRewardedDayDataList", Text(kEmptyDict)},
      {"MissionStep", Int(1)},
      {"MissionProgress", Int(0)},
      {"IsMissionInit", Bool(false)},
      {"MissionSystemEnabled", Bool(false)},
      {"CheckInWorkSpeedUpgradeLevel", Int(1)},
      {"CheckInWorkSpeedUpgradeValue", Float(0.0f)},
      {"SecurityWorkSpeedUpgradeLevel", Int(1)},
      {"TipBoxTicket", Int(0)},
      {"SecurityWorkSpeedUpgradeValue", Float(0.0f)},
      {"GateWorkSpeedUpgradeLevel", Int(1)},
      {"GateWorkSpeedUpgradeValue", Float(0.0f)},
      {"PilotWorkSpeedUpgradeLevel", Int(1)},
      {"PilotWorkSpeedUpgradeValue", Float(0.0f)},
      {"BurgerShopWorkSpeedUpgradeLevel", Int(1)},
      {"BurgerShopWorkSpeedUpgradeValue", Float(0.0f)},
      {"CoffeeShopWorkSpeedUpgradeLevel", Int(1)},
      {"CoffeeShopWorkSpeedUpgradeValue", Float(0.0f)},
      {"ShutterWorkSpeedUpgradeLevel", Int(1)},
      {"ShutterWorkSpeedUpgradeValue", Float(0.0f)},
      {"FreeShopWorkSpeedUpgradeLevel", Int(1)},
      {"FreeShopWorkSpeedUpgradeValue", Float(0.0f)},
      {"ClothingStoreWorkSpeedUpgradeLevel", Int(1)},
      {"ClothingStoreWorkSpeedUpgradeValue", Float(0.0f)},
      {"CheckInStaminaUpgradeLevel", Int(1)},
      {"CheckInStaminaUpgradeValue", Float(0.0f)},
      {"SecurityStaminaUpgradeLevel", Int(1)},
      {"SecurityStaminaUpgradeValue", Float(0.0f)},
      {"GateStaminaUpgradeLevel", Int(1)},
      {"GateStaminaUpgradeValue", Float(0.0f)},
      {"BurgerShopStaminaUpgradeLevel", Int(1)},
      {"BurgerShopStaminaUpgradeValue", Float(0.0f)},
      {"CoffeeShopStaminaUpgradeLevel", Int(1)},
      {"CoffeeShopStaminaUpgradeValue", Float(0.0f)},
      {"ShutterStaminaUpgradeLevel", Int(1)},
      {"ShutterStaminaUpgradeValue", Float(0.0f)},
      {"FreeShopStaminaUpgradeLevel", Int(1)},
      {"FreeShopStaminaUpgradeValue", Float(0.0f)},
      {"ClothingStoreStaminaUpgradeLevel", Int(1)},
      {"ClothingStoreStaminaUpgradeValue", Float(0.0f)},
      {"NumberOfPilot", Int(0)},
      {"NumberOfFreePilot", Int(0)},
      {"EmployeeManagerStationDict", Text(kEmptyDict)},
      {"EmployeeManagerStationStatus", Text(kEmptyDict)},
      {"NewAirPortList", Text(kEmptyDict)},
      {"LastOccupiedAirport", Int(0)},
      {"NextAirportAchieved", Text(kEmptyList)},
      {"GingerRemainedDuration", Float(0.0f)},
      {"ClaimedGinger", Bool(false)},
      {"TruckTutorialCompleted", Bool(false)},
      {"CateringUnlocked", Bool(false)},
      {"FirstCustomerShown", Bool(false)},
      {"VIPUnlocked", Bool(false)},
      {"FreeAutoPilotClaimed", Bool(false)},
      {"CollectedFreeShopItemAmount", Int(0)},
      {"StoresUnlocked", Bool(false)},
      {"PilotData", Text(kEmptyList)},
      {"AirportUpgradeData", Text(kEmptyList)},
      {"ZoneChangeEventTriggeredData", Text(kEmptyList)},
      {"RemainRagdollBusTimeBySecond", Float(0.0f)},
      {"BusTutorialCompleted", Bool(false)},
      {"RagdollPlaneTutorialCompleted", Bool(false)},
      {"CollectedRewardedTokenAmount", Int(0)},
      {"UnlockedColors", Text(kEmptyList)},
      {"UnlockedOutfits", Text(kEmptyList)},
      {"LastAppliedColorID", Int(1)},
      {"LastAppliedOutfitID", Int(1)},
      {"DailyFreeTicketCollected", Bool(false)},
      {"DailyFreeTicketCollectedDateTime", Ticks(kDaily)},
      {"PlayTimeRewardActiveKey", Int(1)},
      {"IsPlayTimeRewardInit", Bool(false)},
      {"PlayTimeRewardedPlaySeconds", Float(0.0f)},
      {"IsMusicMuted", Bool(false)},
      {"IsSFXMuted", Bool(false)},
      {"SoundInitialized", Bool(false)},
      {"PlayTimeRewardDict", Text(kEmptyDict)},
      {"DoubleRewardCounter", Int(0)},
      {"Day", Int(0)},
      {"FlightCount", Int(0)},
      {"PassengerCount", Int(0)},
  };
  return entries;
}

class PlayerDataTest : public StoreTest {
 protected:
  // Starts from a new model, whatever an earlier test in this process left in the global one.
  PlayerDataTest() { PlayerData::Reset(); }
  ~PlayerDataTest() override {
    // PlayerStats works on the stats that belong to PlayerData, so it is reset before they are.
    PlayerStats::Reset();
    PlayerData::Reset();
  }
  // Kept out of the constructor so that a test can look at the schema before anything is loaded or
  // stored.
  void Start() { PlayerStats::Initialize(PlayerData::Stats()); }
  /// A new process on the same data directory, without a save pass at the end of this one.
  void RestartAndStart() {
    // The order stands for a process change: first the simulation restarts on the same data, then
    // the old model is dropped, and then the new one loads. Without the reset the values still in
    // memory would hide what was really stored.
    Restart();
    PlayerData::Reset();
    Start();
  }
  // True as soon as one stat has a change that is not saved yet.
  [[nodiscard]] static bool AnyDirty() {
    for (const auto& [key, stat] : PlayerData::Stats())
      if (stat->IsDirty()) return true;
    return false;
  }
  static PlayerData& data() { return PlayerData::Instance(); }
};

TEST_F(PlayerDataTest, AFreshStartStoresEveryDefaultOfTheSchemaInOrderAndNothingIsDirty) {
  Start();
  const auto& expected = FirstStartEntries();
  // Stops the test on a mismatch, since the loop below indexes both sequences with the same
  // number.
  ASSERT_EQ(PlayerData::Stats().Count(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(PlayerData::Stats()[i].first, expected[i].first) << "position " << i;
    EXPECT_EQ(stored().Get(expected[i].first), expected[i].second) << expected[i].first;
  }
  // Together with the loop this rules out extra entries: the listed keys are all there and the
  // count leaves no room for another.
  EXPECT_EQ(stored().Keys().value.size(), expected.size());
  EXPECT_FALSE(AnyDirty());
  // Stats without a limit of their own reach up to the largest value of their type, for the 32-bit
  // integer and for the float.
  EXPECT_EQ(PlayerStats::GetMax<std::int32_t>(StatKeys::PlayerLevel), 2147483647);
  EXPECT_EQ(PlayerStats::GetMax<float>(StatKeys::PetCountDown), 3.4028235e38f);
  // These two properties have names that differ from their keys, LeaderboardLeagueTypeIndex and
  // DailyCollectDateTime.
  EXPECT_EQ(data().LeaderboardLeagueIndex(), -1);
  EXPECT_EQ(data().DailyRewardedCollectedDateTime().ticks, kDaily);
}

TEST_F(PlayerDataTest, AChangedIntAndAChangedListSurviveARestart) {
  Start();
  // Covers one stat each of several shapes: integer, list of integers, list of records, dictionary
  // and date.
  data().SetCollectedTicketAmount(1250);
  data().UnlockedColors()->Add(1);
  data().UnlockedColors()->Add(4);
  data().LandingGateData()->Add(LandingGateData{"Gate_A", 10, 4});
  data().ActivatedBuildings()->Set("CheckIn_1", true);
  data().SetDateOfExitGame(Date{kDaily + 5, DateKind::Local});
  sim().Pause();  // the pause pass

  RestartAndStart();
  EXPECT_EQ(data().GetCollectedTicketAmount(), 1250);
  ASSERT_EQ(data().UnlockedColors()->Count(), 2);
  EXPECT_EQ((*data().UnlockedColors())[1], 4);
  ASSERT_EQ(data().LandingGateData()->Count(), 1);
  EXPECT_EQ((*data().LandingGateData())[0], (LandingGateData{"Gate_A", 10, 4}));
  EXPECT_TRUE((*data().ActivatedBuildings())["CheckIn_1"]);
  EXPECT_EQ(data().DateOfExitGame().ticks, kDaily + 5);
  // Loading stored values must not count as changing them, or the next pass would write them all
  // again.
  EXPECT_FALSE(AnyDirty());
}

TEST_F(PlayerDataTest, ChangesAfterTheLastPassOfAKilledRunAreLostAndTheRestStays) {
  Start();
  data().SetTutorialStep(3);
  // The run is long enough for one timed save, which stores step 3. Step 4 comes after it and the
  // restart saves nothing, so 3 is what the next run finds.
  sim().RunFor(15.1);  // a periodic pass
  data().SetTutorialStep(4);
  RestartAndStart();
  EXPECT_EQ(data().TutorialStep(), 3);
}

TEST_F(PlayerDataTest, PlayerLevelZeroStoresOne) {
  Start();
  // Moves the level away from its default first. Otherwise the clamped 1 would equal the value
  // already held, and the test could not tell a stored 1 from an ignored write.
  data().SetPlayerLevel(5);
  data().SetPlayerLevel(0);
  EXPECT_EQ(data().PlayerLevel(), 1);
  ASSERT_TRUE(PlayerStats::SaveDirtyStats());
  EXPECT_EQ(stored().GetInt("PlayerLevel"), 1);
}

// The event carries the argument, not the stored result. Writing -5 stores 0 but raises -5, and
// writing the 0 already held raises as well while leaving the stat clean. A listener that needs
// the real amount has to read the property.
TEST_F(PlayerDataTest, TheTokenSetterRaisesWithTheValuePassedWhetherOrNotItChanged) {
  Start();
  std::vector<std::int32_t> raised;
  auto c = PlayerData::RewardedTokenAmountChanged.Add(engine::World::CurrentOwner(),
                                                      [&](std::int32_t v) { raised.push_back(v); });
  data().SetCollectedRewardedTokenAmount(0);
  EXPECT_FALSE(PlayerData::Stats().At(StatKeys::CollectedRewardedTokenAmount).IsDirty());
  data().SetCollectedRewardedTokenAmount(-5);
  EXPECT_EQ(data().GetCollectedRewardedTokenAmount(), 0);
  data().SetCollectedRewardedTokenAmount(12);
  EXPECT_EQ(raised, (std::vector<std::int32_t>{0, -5, 12}));
  // The event is static and outlives this test, so the handler must go before the vector it writes
  // to.
  c.Disconnect();
}

TEST_F(PlayerDataTest, TutorialTicketsCountAsCollectedOnceAnyBuildingIsBought) {
  Start();
  EXPECT_FALSE(data().IsTutorialTicketsCollected());
  // An entry alone is not enough; its value has to be true.
  data().ActivatedBuildings()->Set("Security_1", false);
  EXPECT_FALSE(data().IsTutorialTicketsCollected());
  data().ActivatedBuildings()->Set("Gate_1", true);
  EXPECT_TRUE(data().IsTutorialTicketsCollected());
  // The property worked out its answer from the buildings without storing it: the flag's own stat
  // is still false.
  EXPECT_FALSE(PlayerStats::Get<bool>(StatKeys::IsTutorialTicketsCollected));
}

TEST_F(PlayerDataTest, PropertiesWriteTheirOwnKeys) {
  Start();
  data().SetBaggageCollectTutorialCompleted(true);
  // The two tutorial flags have similar names, so a setter wired to the other key would show up
  // here.
  EXPECT_FALSE(data().BaggageDropTutorialCompleted());
  data().SetLeaderboardLeagueIndex(2);
  data().SetDailyRewardedCollectedDateTime(Date{kDaily + 1});
  ASSERT_TRUE(PlayerStats::SaveDirtyStats());
  EXPECT_TRUE(stored().GetBool("BaggageCollectTutorialCompleted"));
  // The fallback is true, so the expected false can only come from a stored entry and not from a
  // missing key.
  EXPECT_FALSE(stored().GetBool("BaggageDropTutorialCompleted", true));
  EXPECT_EQ(stored().GetInt("LeaderboardLeagueTypeIndex"), 2);
  EXPECT_EQ(stored().GetInt64("DailyCollectDateTime"), kDaily + 1);
}

TEST_F(PlayerDataTest, TheHudSubscribesToTheLoadedStatAfterInitialize) {
  Start();
  BaseStat* tickets = PlayerData::Stats().Find(StatKeys::CollectedTicketAmount);
  // Find answers with a pointer that may be null, so the test stops here before using it.
  ASSERT_NE(tickets, nullptr);
  int changed = 0;
  auto c = tickets->Changed.Add([&] { ++changed; });
  data().SetCollectedTicketAmount(30);
  // Writing the same amount again raises nothing, which keeps the count at 1.
  data().SetCollectedTicketAmount(30);
  EXPECT_EQ(changed, 1);
  EXPECT_TRUE(PlayerStats::HasStat("LeaderboardLeagueTypeIndex"));
  c.Disconnect();
}

TEST_F(PlayerDataTest, ADamagedListEntryLoadsEmptyAndStaysStoredUntilTheListChanges) {
  Start();
  // A valid entry is saved first, next to an unrelated one, so that the damage below hits one key
  // and the other shows that loading carries on.
  data().UnlockedOutfits()->Add(2);
  data().SetCollectedTicketAmount(77);
  ASSERT_TRUE(PlayerStats::SaveDirtyStats());
  // Writes straight to the store, past the stat, as a cut-off text would be found on disk.
  ASSERT_TRUE(stored().SetString("UnlockedOutfits", "{\"_list\":[2,"));

  RestartAndStart();
  EXPECT_EQ(data().UnlockedOutfits()->Count(), 0);
  EXPECT_EQ(data().GetCollectedTicketAmount(), 77);
  EXPECT_TRUE(sim().Logged(engine::LogType::Warning, "\"UnlockedOutfits\""));
  // The failed load left the stat clean, so this pass skips it and the damaged text stays in the
  // store.
  sim().Pause();
  EXPECT_EQ(stored().GetString("UnlockedOutfits"), "{\"_list\":[2,");
  // The first real change marks the stat dirty, and the following pass replaces the damaged text
  // with the new list. The old 2 is not recovered.
  data().UnlockedOutfits()->Add(1);
  sim().Pause();
  EXPECT_EQ(stored().GetString("UnlockedOutfits"), "{\"_list\":[1]}");
}

TEST_F(PlayerDataTest, TheUntouchedKeysKeepTheirDefaults) {
  Start();
  data().SetCollectedTicketAmount(1);
  // Lets both a timed pass and the quit pass go by, with one unrelated stat changed, before the
  // others are checked.
  sim().RunFor(16);
  sim().Quit();
  // Each fallback is the opposite of the default, or -1 for the duration, so a key that had
  // vanished from the store would fail instead of passing by accident.
  EXPECT_TRUE(stored().GetBool("Vibration", false));
  EXPECT_FALSE(stored().GetBool("MissionSystemEnabled", true));
  EXPECT_EQ(stored().GetFloat("GingerRemainedDuration", -1), 0.0f);
  EXPECT_FALSE(stored().GetBool("FreeAutoPilotClaimed", true));
}

TEST_F(PlayerDataTest, TheExitDateStampedAtQuitReachesTheStoreInTheSameRun) {
  Start();
  sim().Clock().SetUtcNow(kDaily + 100 * engine::DateTime::kTicksPerDay);
  // Two hours ahead, given in ticks. With an offset of zero, a stamp taken in UTC could not be
  // told from one taken in local time.
  sim().Clock().SetLocalOffset(2 * 3600 * engine::DateTime::kTicksPerSecond);
  sim()->CreateGameObject("Application").AddComponent<ApplicationManager>();
  // Gives the new component a step to run before its effects are checked.
  sim().Step();
  ASSERT_NE(sim()->GetSystem<ExitDateStore>(), nullptr);
  EXPECT_TRUE(sim().Logged(engine::LogType::Info, "Exit Date: none"));
  // Read before quitting, as the value the stamp has to match.
  const engine::Ticks local = sim()->Clock().LocalNow();
  sim().Quit();
  // The stamp has to be made before the last save pass of the quit. In the reverse order the store
  // would still hold the earliest date.
  EXPECT_EQ(stored().GetInt64("DateOfExitGame"), local);

  RestartAndStart();
  EXPECT_EQ(data().DateOfExitGame().ticks, local);
  // Just the tick count is stored, so the kind of the date does not survive a restart.
  EXPECT_EQ(data().DateOfExitGame().kind, DateKind::Unspecified);
}

/// The raw entries of the statistics area, in the schema's order: key, stored kind, the value it
/// decodes to, and the stored text exactly as it is in the file.
std::string DumpStatisticsArea(const std::string& path) {
  sqlite3* db = nullptr;
  // Opened separately and read-only, so the dump shows what the file holds and cannot alter it.
  EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* s = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs WHERE area=1", -1, &s, nullptr), SQLITE_OK);
  struct Row {
    int kind;
    std::string text;
  };
  // Sorted by key, which makes the order of the leftover rows at the end of the dump repeatable.
  std::map<std::string, Row> rows;
  while (sqlite3_step(s) == SQLITE_ROW) {
    // SQLite owns the column text and may reuse it at the next step, so it is copied into a string
    // here.
    const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    rows[key] = Row{sqlite3_column_int(s, 1), reinterpret_cast<const char*>(sqlite3_column_text(s, 2))};
  }
  sqlite3_finalize(s);
  sqlite3_close(db);
  std::string out;
  for (const auto& [key, stat] : PlayerData::Stats()) {
    const auto row = rows.find(key);
    // A schema key without a row still gets a line, so a missing entry shows in the comparison at
    // its own place.
    if (row == rows.end()) {
      out += key + "\t<missing>\n";
      continue;
    }
    const auto value =
        engine::DecodeStatEntry(key, static_cast<engine::PreferenceKind>(row->second.kind), row->second.text);
    // Stands when decoding yields no value; one of the branches below replaces it otherwise.
    std::string shown = "<damaged>";
    // The pointer is null both when decoding failed and when the value is not text, which is why
    // the next branch has to test the value again.
    if (const auto* text = value ? std::get_if<std::string>(&*value) : nullptr) {
      shown = *text;
    } else if (value) {
      // Numbers and flags are printed as JSON, so a float zero shows as 0.0 and an integer zero as
      // 0.
      shown = std::visit([](const auto& v) { return nlohmann::json(v).dump(); }, *value);
    }
    // The decoded value is there for the reader, the raw text for exactness: a change of encoding
    // that still decodes to the same value alters the last column.
    out += key + "\t" + std::to_string(row->second.kind) + "\t" + shown + "\t" + row->second.text + "\n";
    // Used rows are taken out, so whatever remains after the loop belongs to no key of the schema.
    rows.erase(row);
  }
  for (const auto& [key, row] : rows) out += key + "\t<not in the schema>\t" + row.text + "\n";
  return out;
}

/// Every key of the schema with its declared type and, for numbers, its bounds, in order.
std::string DumpSchema() {
  std::string out;
  auto number = [](float v) {
    char buf[32];
    // Nine significant digits are enough to tell any two floats apart, so a changed bound cannot
    // be rounded away.
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return std::string(buf);
  };
  for (const auto& [key, stat] : PlayerData::Stats()) {
    out += key + "\t" + stat->GetStatType().name;
    // Bounds exist on the three numeric stat types. Flags, dates of another type, texts and
    // collections match none of the casts and end after their type name.
    if (const auto* i = dynamic_cast<const IntStat*>(stat.get())) {
      out += "\t" + std::to_string(i->Min()) + "\t" + std::to_string(i->Max());
    } else if (const auto* f = dynamic_cast<const FloatStat*>(stat.get())) {
      out += "\t" + number(f->Min()) + "\t" + number(f->Max());
    } else if (const auto* l = dynamic_cast<const LongStat*>(stat.get())) {
      out += "\t" + std::to_string(l->Min()) + "\t" + std::to_string(l->Max());
    }
    out += "\n";
  }
  return out;
}

/// Gives every key of the schema a value other than its default, each through its own property.
void ChangeEveryKey(PlayerData& d) {
  // Most values carry the position of their key in the schema: integers are 1000 plus it, floats
  // add a half to it, and dates add that many days to this base. PlayerLevel is the third key and
  // gets 1003, PetCountDown the 23rd and gets 23.5. Two swapped keys therefore show up in the
  // golden file.
  const engine::Ticks kDate = kDaily + 3 * engine::DateTime::kTicksPerDay;
  d.SetCollectedTicketAmount(1001);
  d.SetCollectedBaggageAmount(1002);
  d.SetPlayerLevel(1003);
  d.SetFirstLevelCompleted(true);
  // The default is true here, as it is for HapticEnabled, so false is the change.
  d.SetVibration(false);
  d.SetLeaderboardLeagueIndex(1006);
  d.SetLeaderboardPosition(1007);
  // A default-built record is enough, since adding it takes the list from zero elements to one.
  d.Buildings()->Add(::airport::BuildingData{});
  // Dictionary numbers use 2000 plus the position, and the position is in the key text too.
  d.TicketsSpentOnBuildings()->Add("key9", 2009);
  d.ActivatedBuildings()->Add("key10", true);
  d.LandingGateData()->Add(::airport::LandingGateData{});
  d.ShuttleData()->Add(::airport::ShuttleData{});
  d.HiredEmployeeData()->Add(::airport::EmployeeData{});
  d.AirportMetadata()->Add(::airport::AirportMetadata{});
  d.AirportPassiveRewardData()->Add(::airport::AirportPassiveRewardData{});
  d.SetTutorialStep(1016);
  // The entry key10 set above already makes the getter answer true, but it leaves this stat
  // untouched. The setter is what makes it dirty.
  d.SetIsTutorialTicketsCollected(true);
  d.TicketBulks()->Add("key18", 2018);
  d.SetTraversibleBitMask(1019);
  d.UnlockableRegionData()->Add(::airport::UnlockableRegion{});
  d.SetHapticEnabled(false);
  d.SetIsPetAdopted(true);
  d.SetPetCountDown(23.5f);
  d.SetPetRemainTime(24.5f);
  d.SetIsPetPopupShown(true);
  d.SetBaggageCollectTutorialCompleted(true);
  d.SetBaggageDropTutorialCompleted(true);
  d.SetFirstFlightComplete(true);
  d.SetIsProfitRewardedActivated(true);
  d.NewHiredEmployeeData()->Add(::airport::NewEmployeeData{});
  d.SetRemainProfitRewardedTimeBySecond(31.5f);
  d.SetProfitTotalTimeBySecond(32.5f);
  // The 33rd key: 33 days after the base, which is itself 3 days after the default, so 36 days in
  // all.
  d.SetDateOfExitGame(Date{kDate + 33 * engine::DateTime::kTicksPerDay});
  d.SetQuestClaimTutorialPlayed(true);
  d.SetDailyRewardedCollectedDateTime(Date{kDate + 35 * engine::DateTime::kTicksPerDay});
  d.SetDailyRewardedLastCollectedDay(1036);
  d.SetDailyRewardedWeekNumber(1037);
  // Quarters and halves are exact in binary, so the stored text does not depend on rounding.
  d.DailyRewardedDayDataList()->Add(38, 38.25f);
  d.SetMissionStep(1039);
  d.SetMissionProgress(1040);
  d.SetIsMissionInit(true);
  d.SetMissionSystemEnabled(true);
  d.SetCheckInWorkSpeedUpgradeLevel(1043);
  d.SetCheckInWorkSpeedUpgradeValue(44.5f);
  d.SetSecurityWorkSpeedUpgradeLevel(1045);
  d.SetTipBoxTicket(1046);
  d.SetSecurityWorkSpeedUpgradeValue(47.5f);
  d.SetGateWorkSpeedUpgradeLevel(1048);
  d.SetGateWorkSpeedUpgradeValue(49.5f);
  d.SetPilotWorkSpeedUpgradeLevel(1050);
  d.SetPilotWorkSpeedUpgradeValue(51.5f);
  d.SetBurgerShopWorkSpeedUpgradeLevel(1052);
  d.SetBurgerShopWorkSpeedUpgradeValue(53.5f);
  d.SetCoffeeShopWorkSpeedUpgradeLevel(1054);
  d.SetCoffeeShopWorkSpeedUpgradeValue(55.5f);
  d.SetShutterWorkSpeedUpgradeLevel(1056);
  d.SetShutterWorkSpeedUpgradeValue(57.5f);
  d.SetFreeShopWorkSpeedUpgradeLevel(1058);
  d.SetFreeShopWorkSpeedUpgradeValue(59.5f);
  d.SetClothingStoreWorkSpeedUpgradeLevel(1060);
  d.SetClothingStoreWorkSpeedUpgradeValue(61.5f);
  d.SetCheckInStaminaUpgradeLevel(1062);
  d.SetCheckInStaminaUpgradeValue(63.5f);
  d.SetSecurityStaminaUpgradeLevel(1064);
  d.SetSecurityStaminaUpgradeValue(65.5f);
  d.SetGateStaminaUpgradeLevel(1066);
  d.SetGateStaminaUpgradeValue(67.5f);
  d.SetBurgerShopStaminaUpgradeLevel(1068);
  d.SetBurgerShopStaminaUpgradeValue(69.5f);
  d.SetCoffeeShopStaminaUpgradeLevel(1070);
  d.SetCoffeeShopStaminaUpgradeValue(71.5f);
  d.SetShutterStaminaUpgradeLevel(1072);
  d.SetShutterStaminaUpgradeValue(73.5f);
  d.SetFreeShopStaminaUpgradeLevel(1074);
  d.SetFreeShopStaminaUpgradeValue(75.5f);
  d.SetClothingStoreStaminaUpgradeLevel(1076);
  d.SetClothingStoreStaminaUpgradeValue(77.5f);
  d.SetNumberOfPilot(1078);
  d.SetNumberOfFreePilot(1079);
  d.EmployeeManagerStationDict()->Add("key80", 80.25f);
  d.EmployeeManagerStationStatus()->Add("key81", true);
  d.NewAirPortList()->Add("key82", 2082);
  d.SetLastOccupiedAirport(1083);
  d.NextAirportAchieved()->Add(::airport::NextAirportAchievedData{});
  d.SetGingerRemainedDuration(85.5f);
  d.SetClaimedGinger(true);
  d.SetTruckTutorialCompleted(true);
  d.SetCateringUnlocked(true);
  d.SetFirstCustomerShown(true);
  d.SetVIPUnlocked(true);
  d.SetFreeAutoPilotClaimed(true);
  d.SetCollectedFreeShopItemAmount(1092);
  d.SetStoresUnlocked(true);
  d.PilotData()->Add(::airport::PilotData{});
  d.AirportUpgradeData()->Add(::airport::AirportUpgradeData{});
  d.ZoneChangeEventTriggeredData()->Add("item96");
  d.SetRemainRagdollBusTimeBySecond(97.5f);
  d.SetBusTutorialCompleted(true);
  d.SetRagdollPlaneTutorialCompleted(true);
  d.SetCollectedRewardedTokenAmount(1100);
  d.UnlockedColors()->Add(101);
  d.UnlockedOutfits()->Add(102);
  d.SetLastAppliedColorID(1103);
  d.SetLastAppliedOutfitID(1104);
  d.SetDailyFreeTicketCollected(true);
  d.SetDailyFreeTicketCollectedDateTime(Date{kDate + 106 * engine::DateTime::kTicksPerDay});
  d.SetPlayTimeRewardActiveKey(1107);
  d.SetIsPlayTimeRewardInit(true);
  d.SetPlayTimeRewardedPlaySeconds(109.5f);
  d.SetIsMusicMuted(true);
  d.SetIsSFXMuted(true);
  d.SetSoundInitialized(true);
  d.PlayTimeRewardDict()->Add(7, std::make_shared<PlayTimeRewardData>());
  // From here on the number is one below the position: this is the 114th key and gets 1113. The
  // values are still distinct, and changing them would change the golden file.
  d.SetDoubleRewardCounter(1113);
  d.SetDay(1114);
  d.SetFlightCount(1115);
  d.SetPassengerCount(1116);
}

std::string Golden(const std::string& name) {
  // The macro must be a string literal, as it is joined to the path at compile time. The result
  // does not depend on the directory the tests run from.
  return std::string(AIRPORT_SOURCE_DIR "/tests/playerdata/model/golden/") + name;
}

TEST_F(PlayerDataTest, ANewSaveIsStoredExactlyAsTheGoldenOne) {
  // Taken before Start, so the types and bounds come from the model's declarations alone.
  engine::test::ExpectMatchesGolden(DumpSchema(), Golden("schema.txt"));
  Start();
  // Start itself writes the defaults, so the file can be dumped without a save pass.
  engine::test::ExpectMatchesGolden(DumpStatisticsArea(path()), Golden("new-save.txt"));
}

TEST_F(PlayerDataTest, ASaveWithEveryKeyChangedIsStoredExactlyAsTheGoldenOneAndReloadsToTheSameBytes) {
  Start();
  ChangeEveryKey(data());
  // Guards the function above: a key added to the schema but not changed there stays clean and is
  // named in the failure.
  for (const auto& [key, stat] : PlayerData::Stats()) EXPECT_TRUE(stat->IsDirty()) << key << " kept its default";
  ASSERT_TRUE(PlayerStats::SaveDirtyStats());
  const std::string saved = DumpStatisticsArea(path());
  engine::test::ExpectMatchesGolden(saved, Golden("every-key-changed.txt"));

  // What the next run loads it writes back byte for byte.
  RestartAndStart();
  // A loaded stat is clean and a pass would skip it. Raising the flag by hand makes the pass write
  // each one from what was loaded, so the comparison tests the round trip and not merely an
  // untouched file.
  for (const auto& [key, stat] : PlayerData::Stats()) stat->SetIsDirty(true);
  ASSERT_TRUE(PlayerStats::SaveDirtyStats());
  EXPECT_EQ(DumpStatisticsArea(path()), saved);
}

}  // namespace
}  // namespace airport::test
