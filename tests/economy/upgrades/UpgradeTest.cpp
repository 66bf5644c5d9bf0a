// Upgrades: prices over levels and tunables, the track formulas, the airports' saved records, and
// purchases that happen only when paid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "airport/game/EnvironmentController.h"
#include "characters/tickets/AutoSaveManager.h"
#include "characters/tickets/CollectibleManager.h"
#include "economy/records/AirportDataRecorder.h"
#include "economy/upgrades/UpgradeControllers.h"
#include "economy/upgrades/UpgradeManager.h"
#include "economy/upgrades/UpgradeTracks.h"
#include "engine/core/GameObject.h"
#include "playerdata/PlayerData.h"
#include "progression/missions/QuestPropagation.h"
#include "tests/economy/support/EconomyTest.h"

namespace airport {
namespace {

// Tests staff upgrades from the price formula up to a bought level. The fixture builds a small
// level with a ticket balance, an upgrade manager and two controllers, each with its tracks. A
// purchase goes through a controller, and the tests then look at its effect in three places: the
// balance, the airport records in the player data and the levels the tracks report. Records must
// exist before a track can read its saved level, so the order in which records, manager and
// controllers are made decides what a track sees at first.
const std::string kUpgradedFirst(AirportDataRecorder::_airportMap[0].id);
const std::string kUpgradedSecond(AirportDataRecorder::_airportMap[1].id);

// Returns a copy in list order, so a later purchase does not change a result already taken. The
// order counts: a purchase moves its airport's record to the end, where the tests read it with
// back().
std::vector<AirportUpgradeData> Records() {
  const auto list = PlayerData::Instance().AirportUpgradeData();
  return {list->begin(), list->end()};
}

// The pointers are null until MakeLevel has run, and they point into the simulation's world, which
// owns the objects.
class UpgradeTest : public test::EconomyTest {
 protected:
  /// The level of `airport`: the balance, the collect gate, the upgrade manager and the check-in
  /// and pilot controllers with their tracks (check-in: speed 0.5 / 3 levels, stamina 100 / 10).
  void MakeLevel(const std::string& airport = kUpgradedFirst, bool managerLast = false) {
    engine::World& w = sim().world();
    engine::GameObject& env = w.CreateGameObject("Environment");
    // Inactive while the id is set, so that the environment goes active knowing its airport.
    env.SetActive(false);
    env.AddComponent<EnvironmentController>()._id = airport;
    env.SetActive(true);
    engine::GameObject& money = w.CreateGameObject("Money");
    collect = &money.AddComponent<CollectibleManager>();
    money.AddComponent<AutoSaveManager>();
    // By default the manager comes before the controllers. With managerLast the tracks go active
    // while a new save has no records yet, which is the case where they have to wait.
    if (!managerLast) w.CreateGameObject("Upgrades").AddComponent<UpgradeManager>();
    checkIn =
        &MakeController<CheckInUpgradeController, CheckInWorkSpeedUpgrade, CheckInStaminaUpgrade>(0.5f, 3, 100.0f);
    // A stamina of 0 leaves the pilot without a stamina track, which the tests for missing tracks
    // rely on.
    pilot = &MakeController<PilotUpgradeController, PilotWorkSpeedUpgrade, CheckInStaminaUpgrade>(10.0f, 10, 0);
    if (managerLast) w.CreateGameObject("Upgrades").AddComponent<UpgradeManager>();
    sim().Step();
  }
  // Builds one controller on an object of its own. The object is inactive until the tracks have
  // their type, initial value and top level and the controller refers to them, so nothing goes
  // active half set up.
  template <class Controller, class Speed, class Stamina>
  Controller& MakeController(float speed, int speedLevels, float stamina) {
    engine::GameObject& go = sim()->CreateGameObject(std::string(Controller::kTypeName));
    go.SetActive(false);
    auto& s = go.AddComponent<Speed>();
    s._upgradeType = UpgradeType::WorkerSpeed;
    s.initialValue = speed;
    s.maxLevel = speedLevels;
    auto& controller = go.AddComponent<Controller>();
    controller._workSpeedUpgrade = s;
    // Without this branch the controller's stamina reference stays unset, and asking it for that
    // track gives null.
    if (stamina > 0) {
      auto& st = go.AddComponent<Stamina>();
      st._upgradeType = UpgradeType::Stamina;
      st.initialValue = stamina;
      st.maxLevel = 10;
      controller._staminaUpgrade = st;
    }
    // Every controller other than the pilot's reports as check-in here, so a third kind of
    // controller would need its own case.
    controller._missionStageType =
        std::is_same_v<Controller, PilotUpgradeController> ? MissionStageType::Pilot : MissionStageType::CheckIn;
    go.SetActive(true);
    return controller;
  }
  /// Starts the level on a save that already holds the records (the tracks load at once).
  void MakeLevelWithRecords() {
    // Must come before MakeLevel: tracks that start without records read them only about a second
    // later, and the tests would see level 1 until then.
    UpgradeManager::CreateAirportRecords();
    MakeLevel();
  }
  // Dereferences the lookup without a check, so it may be used only after MakeLevel and only for
  // tracks the check-in controller has.
  UpgradeBase& Speed() { return *checkIn->GetUpgradeInformation(UpgradeType::WorkerSpeed); }
  UpgradeBase& Stamina() { return *checkIn->GetUpgradeInformation(UpgradeType::Stamina); }

  CollectibleManager* collect = nullptr;
  CheckInUpgradeController* checkIn = nullptr;
  PilotUpgradeController* pilot = nullptr;
};

TEST_F(UpgradeTest, PricesFollowTheLevelAndTheHeldTunables) {
  struct Case {
    const char* remote;
    int level;
    int cost;
    // The price after discountPercentage, which is a half only when that setting is 50.
    int half;
  };
  // The price is 200 plus the increment for each level above the first: at 75, level 3 costs 200 +
  // 2 * 75 = 350. The percentage is the share that is paid, rounded down: 30 % of 400 is 120, and
  // half of 275 is 137. Out-of-range settings are clamped: an increment of -50 counts as 0, two
  // billion counts as 100000 (200 + 2 * 100000 = 200200), and percentages stay within 0 to 100. At
  // the highest int level the price stops at the int maximum instead of overflowing.
  const Case cases[] = {
      {R"({"upgradeIncrementValue": 75, "discountPercentage": 50})", 1, 200, 100},
      {R"({"upgradeIncrementValue": 75, "discountPercentage": 50})", 2, 275, 137},
      {R"({"upgradeIncrementValue": 75, "discountPercentage": 50})", 3, 350, 175},
      {R"({"upgradeIncrementValue": 75, "discountPercentage": 50})", 9, 800, 400},
      {R"({"upgradeIncrementValue": 75, "discountPercentage": 50})", 0, 200, 100},  // a saved level below 1
      {R"({"upgradeIncrementValue": 100, "discountPercentage": 30})", 3, 400, 120},
      {R"({"upgradeIncrementValue": -50, "discountPercentage": 50})", 3, 200, 100},
      {R"({"upgradeIncrementValue": 2000000000, "discountPercentage": 50})", 3, 200200, 100100},
      {R"({"upgradeIncrementValue": 75, "discountPercentage": 250})", 2, 275, 275},
      {R"({"upgradeIncrementValue": 75, "discountPercentage": -10})", 2, 275, 0},
      {R"({"upgradeIncrementValue": 100000, "discountPercentage": 50})", std::numeric_limits<int>::max(),
       std::numeric_limits<int>::max(), std::numeric_limits<int>::max() / 2},
  };
  for (const Case& c : cases) {
    // Each case replaces the settings of the one before, so they have to arrive before the prices
    // are read.
    DeliverRemote(c.remote);
    EXPECT_EQ(UpgradeBase::CalculateCost(c.level), c.cost) << c.remote << " level " << c.level;
    EXPECT_EQ(UpgradeBase::CalculateHalfCost(c.level), c.half) << c.remote << " level " << c.level;
  }
}

TEST_F(UpgradeTest, TrackValuesOverLevelsFollowTheirFormulas) {
  MakeLevelWithRecords();
  AutoSaveManager::GainAndSave(100000);
  // Each level takes a tenth off the check-in time: 0.5 * 0.9 = 0.45, then 0.45 * 0.9 = 0.405.
  const float speed[] = {0.5f, 0.45f, 0.405f};
  // Each step multiplies by 1.001 and adds 60: 100 becomes 160.1, and 160.1 becomes 160.2601 + 60
  // = 220.2601.
  const float stamina[] = {100.0f, 160.1f, 220.2601f};
  for (int level = 1; level <= 3; ++level) {
    EXPECT_EQ(Speed().GetUpgradeLevel(), level);
    EXPECT_EQ(Stamina().GetUpgradeLevel(), level);
    EXPECT_FLOAT_EQ(Speed().GetUpgradeValue(), speed[level - 1]) << "check-in speed at level " << level;
    // Stamina is checked in the record because the track's own getter returns a random draw. Level
    // 1 is left out: before the first purchase the last record belongs to another airport.
    if (level > 1) {
      EXPECT_FLOAT_EQ(Records().back().CheckInStaminaUpgradeValue, stamina[level - 1]) << "stamina at level " << level;
    }
    // Stops before a fourth round, since the speed track ends at level 3 and a further purchase
    // would return null.
    if (level == 3) break;
    ASSERT_NE(checkIn->Upgrade(UpgradeType::WorkerSpeed, false, false), nullptr);
    ASSERT_NE(checkIn->Upgrade(UpgradeType::Stamina, false, false), nullptr);
  }
  ASSERT_NE(pilot->Upgrade(UpgradeType::WorkerSpeed, false, false), nullptr);
  // One pilot level takes 10 down to 9.5, a smaller relative step than the tenth of the check-in
  // track.
  EXPECT_FLOAT_EQ(pilot->GetUpgradeInformation(UpgradeType::WorkerSpeed)->GetUpgradeValue(), 9.5f);
}

TEST_F(UpgradeTest, StaffReadStaminaAsAFreshDrawFromTheUpperHalf) {
  MakeLevelWithRecords();
  EXPECT_FLOAT_EQ(Stamina().GetUpgradeValue(), 100.0f) << "level 1 reads the initial value";
  // Exactly the price of the first level step.
  AutoSaveManager::GainAndSave(200);
  ASSERT_NE(checkIn->Upgrade(UpgradeType::Stamina, false, false), nullptr);
  // The start values lie outside the expected range, so the first draw replaces both.
  float low = 1e9f;
  float high = 0;
  for (int i = 0; i < 200; ++i) {
    const float v = Stamina().GetUpgradeValue();
    low = std::min(low, v);
    high = std::max(high, v);
  }
  // Level 2 stores 160.1 and level 1 is 100, so the middle is (100 + 160.1) / 2 = 130.05. Draws
  // must lie between that and the stored value.
  EXPECT_GE(low, 130.05f);
  EXPECT_LE(high, 160.1f);
  EXPECT_LT(low, high) << "every read draws anew";
}

TEST_F(UpgradeTest, ASavedValueThatIsNoPositiveNumberReadsAsTheFormulaValue) {
  MakeLevelWithRecords();
  // Zero, a negative number, NaN and infinity each have to be turned down, and NaN needs more than
  // a plain "<= 0" test because it compares false with everything.
  for (float saved : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    AirportUpgradeData record = Speed().GetAirportUpgradeData();
    record.CheckInWorkSpeedUpgradeLevel = 3;
    record.CheckInWorkSpeedUpgradeValue = saved;
    // Going through the manager makes the tracks take over the edited copy. At level 3 the formula
    // gives 0.5 * 0.9 * 0.9 = 0.405.
    UpgradeManager::UpdateUpgradeData(record);
    EXPECT_FLOAT_EQ(Speed().GetUpgradeValue(), 0.405f) << saved;
  }
}

TEST_F(UpgradeTest, ANewSaveHoldsTheFourRecordsTheFirstFromTheOlderStatsAndTracksReadThemAfterOneSecond) {
  // The older single-airport stats have to be set before the level is made, because the manager
  // builds the first record from them.
  PlayerData::Instance().SetCheckInWorkSpeedUpgradeLevel(3);
  PlayerData::Instance().SetCheckInWorkSpeedUpgradeValue(0.4f);
  MakeLevel(kUpgradedFirst, /*managerLast=*/true);
  const std::vector<AirportUpgradeData> records = Records();
  ASSERT_EQ(records.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(records[i].airportId, AirportDataRecorder::_airportMap[i].id);
  EXPECT_EQ(records[0].CheckInWorkSpeedUpgradeLevel, 3);
  EXPECT_FLOAT_EQ(records[0].CheckInWorkSpeedUpgradeValue, 0.4f);
  // Stats that were never raised start the record at level 1.
  EXPECT_EQ(records[0].GateStaminaUpgradeLevel, 1);
  AirportUpgradeData fresh = AirportUpgradeData::InitAirportData(kUpgradedSecond);
  // Only the first airport inherits the older stats; the second one's record equals a newly made
  // one.
  EXPECT_EQ(records[1], fresh);

  EXPECT_EQ(Speed().GetUpgradeLevel(), 1) << "the tracks wait for the records";
  // A little more than the one second after which the tracks look for the records again.
  sim().RunFor(1.1);
  EXPECT_EQ(Speed().GetUpgradeLevel(), 3);
  EXPECT_FLOAT_EQ(Speed().GetUpgradeValue(), 0.4f);

  // The save pass must come before the kill, so that the records read afterwards are the ones that
  // were written out.
  SavePass();
  Kill();
  EXPECT_EQ(Records().size(), 4u) << "the records are saved";
}

TEST_F(UpgradeTest, AnAirportWithoutARecordGetsOne) {
  // The save starts with just the second airport's record, so the manager has to fill in the
  // others without touching it.
  PlayerData::Instance().AirportUpgradeData()->Add(AirportUpgradeData::InitAirportData(kUpgradedSecond));
  MakeLevel();
  const std::vector<AirportUpgradeData> records = Records();
  ASSERT_EQ(records.size(), 4u) << "every airport of the table gets its record";
  // The existing record keeps its place at the front and the missing ones are added behind it.
  EXPECT_EQ(records[0].airportId, kUpgradedSecond);
  EXPECT_EQ(Speed().GetAirportUpgradeData().airportId, kUpgradedFirst);

  // A record lost while the level runs is made again by the next purchase.
  PlayerData::Instance().AirportUpgradeData()->Clear();
  AutoSaveManager::GainAndSave(200);
  ASSERT_NE(checkIn->Upgrade(UpgradeType::WorkerSpeed, false, false), nullptr);
  // The purchase makes only the record of its own airport, not the whole table again.
  ASSERT_EQ(Records().size(), 1u);
  EXPECT_EQ(Records()[0].airportId, kUpgradedFirst);
  EXPECT_EQ(Records()[0].CheckInWorkSpeedUpgradeLevel, 2);
}

// Follows one purchase through everything that has to hear of it: the balance, the record list,
// the other tracks, the staff signal, the mission signal and the general upgrade signal.
TEST_F(UpgradeTest, BuyingMovesTheRecordToTheEndEveryTrackSeesTheLevelAndStaffAndMissionsHear) {
  MakeLevelWithRecords();
  AutoSaveManager::GainAndSave(200);
  std::vector<UpgradeBase*> heard;
  engine::ScopedConnection staff = checkIn->UpgradePropagation.Add([&](UpgradeBase& t) { heard.push_back(&t); });
  std::vector<std::pair<MissionStageType, UpgradeType>> missions;
  engine::ScopedConnection mission = QuestPropagation::UpgradeEmployeePropagation.Add(
      *checkIn, [&](MissionStageType s, UpgradeType t) { missions.emplace_back(s, t); });
  int anyTrack = 0;
  engine::ScopedConnection any = UpgradeBase::UpgradePropagation.Add(*checkIn, [&] { ++anyTrack; });
  // A second copy of the check-in speed track elsewhere in the level.
  engine::GameObject& other = sim()->CreateGameObject("Other");
  // No controller refers to this track, so it can learn the new level only from the updated
  // record.
  auto& copy = other.AddComponent<CheckInWorkSpeedUpgrade>();
  copy.initialValue = 0.5f;
  copy.maxLevel = 3;
  sim().Step();
  ASSERT_EQ(copy.GetUpgradeLevel(), 1);

  UpgradeBase* bought = checkIn->Upgrade(UpgradeType::WorkerSpeed, false, false);

  ASSERT_EQ(bought, &Speed());
  // The balance of 200 was exactly the price of the step from level 1 to 2.
  EXPECT_EQ(AutoSaveManager::CollectedTicketAmount(), 0);
  const std::vector<AirportUpgradeData> records = Records();
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records.back().airportId, kUpgradedFirst);
  EXPECT_EQ(records.back().CheckInWorkSpeedUpgradeLevel, 2);
  EXPECT_FLOAT_EQ(records.back().CheckInWorkSpeedUpgradeValue, 0.45f);
  EXPECT_EQ(Speed().GetUpgradeLevel(), 2);
  EXPECT_EQ(copy.GetUpgradeLevel(), 2);
  EXPECT_FLOAT_EQ(copy.GetUpgradeValue(), 0.45f);
  EXPECT_EQ(Stamina().GetAirportUpgradeData(), records.back()) << "every track holds the latest record";
  // Staff hear of the track that was bought, once, and not of the stamina track or the copy, which
  // only took over the record.
  EXPECT_EQ(heard, std::vector<UpgradeBase*>{&Speed()});
  ASSERT_EQ(missions.size(), 1u);
  EXPECT_EQ(missions[0], std::make_pair(MissionStageType::CheckIn, UpgradeType::WorkerSpeed));
  // Raised once for the purchase, however many tracks took over the record.
  EXPECT_EQ(anyTrack, 1);
  // The next step is priced from the new level: 200 + 75 = 275.
  EXPECT_EQ(Speed().GetCost(), 275);
}

TEST_F(UpgradeTest, APurchaseHappensOnlyWhenPaid) {
  struct Case {
    const char* name;
    int balance;
    // True when tickets were collected half a second before the purchase, while spending is still
    // blocked.
    bool gateShut;
    UpgradeType type;
    bool discount;
    // A rewarded purchase costs nothing unless it also carries the discount; then the discounted
    // price is charged and the balance and the gate count again.
    bool rewarded;
    bool bought;
    int paid;
  };
  // All cases start at level 1, where the full price is 200 and the discounted one 100. The
  // refusals sit one ticket below, at 199 and 99.
  const Case cases[] = {
      {"plain, full price", 300, false, UpgradeType::WorkerSpeed, false, false, true, 200},
      {"plain, short of the price", 199, false, UpgradeType::WorkerSpeed, false, false, false, 0},
      {"plain, 0.5 s after a collect", 300, true, UpgradeType::WorkerSpeed, false, false, false, 0},
      {"rewarded without the discount is free", 0, false, UpgradeType::Stamina, false, true, true, 0},
      {"rewarded with the discount pays it", 150, false, UpgradeType::Stamina, true, true, true, 100},
      {"rewarded with the discount, short of it", 99, false, UpgradeType::Stamina, true, true, false, 0},
      {"rewarded with the discount, gate shut", 150, true, UpgradeType::Stamina, true, true, false, 0},
      {"no track of that type", 300, false, UpgradeType::None, false, false, false, 0},
  };
  MakeLevelWithRecords();
  for (const Case& c : cases) {
    // The level is shared by all cases, so the records are made anew and each track is told to
    // read them again; otherwise a bought level would raise the next case's price.
    PlayerData::Instance().AirportUpgradeData()->Clear();
    UpgradeManager::CreateAirportRecords();  // every track back at level 1
    for (UpgradeBase* t : {&Speed(), &Stamina()}) t->StoreAirportUpgradeInfo();
    AutoSaveManager::SetAndSave(c.balance);
    // Opened by hand so that the starting state depends on this case alone.
    collect->IsReadyToSpend = true;
    if (c.gateShut) {
      collect->OnCollected();
      sim().RunFor(0.5);
    }
    UpgradeBase* bought = checkIn->Upgrade(c.type, c.discount, c.rewarded);
    EXPECT_EQ(bought != nullptr, c.bought) << c.name;
    EXPECT_EQ(AutoSaveManager::CollectedTicketAmount(), c.balance - c.paid) << c.name;
    // No track has the type None, so there is no level to look up.
    if (c.type != UpgradeType::None) {
      EXPECT_EQ(checkIn->GetUpgradeInformation(c.type)->GetUpgradeLevel(), c.bought ? 2 : 1) << c.name;
    }
    sim().RunFor(1.1);  // the collect gate opens again
  }
}

TEST_F(UpgradeTest, TheTopLevelAndMissingTracksSellNothing) {
  MakeLevelWithRecords();
  AutoSaveManager::GainAndSave(100000);
  EXPECT_TRUE(checkIn->CheckLevelAvailability(UpgradeType::WorkerSpeed));
  // Two purchases take the track from level 1 to its top level, 3.
  ASSERT_NE(checkIn->Upgrade(UpgradeType::WorkerSpeed, false, false), nullptr);
  ASSERT_NE(checkIn->Upgrade(UpgradeType::WorkerSpeed, false, false), nullptr);
  EXPECT_FALSE(checkIn->CheckLevelAvailability(UpgradeType::WorkerSpeed)) << "level 3 of 3";
  // Taken after the last valid purchase; every refusal below has to leave it unchanged.
  const int balance = AutoSaveManager::CollectedTicketAmount();
  EXPECT_EQ(checkIn->Upgrade(UpgradeType::WorkerSpeed, false, false), nullptr);
  // Even the rewarded path, which can skip the price, does not go past the top level.
  EXPECT_EQ(checkIn->Upgrade(UpgradeType::WorkerSpeed, true, true), nullptr);
  EXPECT_EQ(Speed().GetUpgradeLevel(), 3);

  EXPECT_EQ(pilot->GetUpgradeInformation(UpgradeType::Stamina), nullptr);
  EXPECT_FALSE(pilot->CheckLevelAvailability(UpgradeType::Stamina));
  EXPECT_EQ(pilot->Upgrade(UpgradeType::Stamina, false, false), nullptr);
  // A missing track costs 0 instead of failing, so a price of 0 does not mean that something is
  // for sale.
  EXPECT_EQ(pilot->GetStaminaCost(), 0);
  EXPECT_EQ(AutoSaveManager::CollectedTicketAmount(), balance);
}

TEST_F(UpgradeTest, AirportsKeepTheirLevelsApart) {
  MakeLevelWithRecords();
  AutoSaveManager::GainAndSave(200);
  ASSERT_NE(checkIn->Upgrade(UpgradeType::WorkerSpeed, false, false), nullptr);
  // Filled by FindAirportRecord as a copy; the edit counts only once it is handed back through
  // UpdateUpgradeData.
  AirportUpgradeData second;
  ASSERT_TRUE(UpgradeManager::FindAirportRecord(kUpgradedSecond, second));
  // Differs from the first airport's level 2, so a mix-up of the two records would show.
  second.CheckInWorkSpeedUpgradeLevel = 5;
  UpgradeManager::UpdateUpgradeData(second);
  EXPECT_EQ(Speed().GetUpgradeLevel(), 2) << "another airport's record leaves this level's tracks alone";
  AirportUpgradeData first;
  ASSERT_TRUE(UpgradeManager::FindAirportRecord(kUpgradedFirst, first));
  EXPECT_EQ(first.CheckInWorkSpeedUpgradeLevel, 2);
}

}  // namespace
}  // namespace airport
