// Hired pilots: the per-airport record and its legacy seed, calling a pilot to a full gate once, the
// flight's pay and level, the pilot the player beat to the plane, and the free count's bounds.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "characters/tickets/AutoSaveManager.h"
#include "characters/tickets/CollectibleManager.h"
#include "tests/airport/support/FlightLevel.h"

namespace airport {
namespace {

// Builds an airport level, fills its plane so the gate becomes ready, hires through the pilot
// manager and then advances simulated time to watch a flight from call to landing. The checks
// compare three views of the same flight: the manager's free count, its list of flight records and
// the pilot objects present in the world. The manager pointer is taken from the level, so it can
// be used only after MakePilotLevel has run. The seed tests delay that call until old save values
// are in place.
class PilotManagerTest : public test::FlightLevelTest {
 protected:
  void SetUp() override { MakePilotLevel(); }
  // The callback is handed on to MakeLevel so that saved values can be set before the level reads
  // them. The manager pointer is fetched afterwards because it comes from the new level.
  void MakePilotLevel(const std::function<void()>& beforeLevel = {}) {
    MakeLevel(beforeLevel);
    pilots = level->pilots;
  }
  // Counts controllers in the world rather than the manager's records, so a test can tell a booked
  // flight from a pilot who has actually appeared.
  [[nodiscard]] int PilotsInLevel() const {
    return static_cast<int>(level->world().FindObjectsOfType<PilotController>().size());
  }

  PilotManager* pilots = nullptr;
};

TEST_F(PilotManagerTest, AHiredPilotFliesAReadyGateAndItsLandingPaysTwiceTheQuotaAndALevel) {
  level->FillPlane();
  level->sim().Step();
  const std::int32_t balance = AutoSaveManager::CollectedTicketAmount();
  const std::int32_t playerLevel = PlayerData::Instance().PlayerLevel();
  int started = 0;
  // The callback captures the counter by reference. The connection is declared after the counter,
  // so it is destroyed first and cannot call into a dead variable.
  engine::ScopedConnection flight = PilotManager::PilotStartedFlight.Add(*level->loop.cw->level, [&] { ++started; });

  pilots->ChangePilotQuota(1);  // a hire
  level->sim().RunFor(0.05);
  EXPECT_EQ(PilotsInLevel(), 0) << "the pilot comes 0.1 s after the call";
  level->sim().RunFor(0.1);
  ASSERT_EQ(PilotsInLevel(), 1);
  EXPECT_EQ(pilots->CurrentPilotData().FreePilotCount, 0);
  ASSERT_EQ(pilots->FlightData().size(), 1u);
  EXPECT_EQ(pilots->FlightData()[0].numberOfPassenger, 8);
  EXPECT_FLOAT_EQ(pilots->FlightData()[0].arrivedTime, PilotController::DefaultArriveTime);

  ASSERT_TRUE(level->sim().RunUntil([&] { return started == 1; }, 20)) << "the pilot walks in and fills the door";
  EXPECT_TRUE(gate->IsGateBusy);
  EXPECT_EQ(level->doorText->DoorText(), "IN FLIGHT!");
  EXPECT_TRUE(level->doorText->IsTimerShown());
  EXPECT_EQ(level->doorText->TimerText(), "14s");
  EXPECT_FALSE(level->doorZone->ActiveSelf());

  ASSERT_TRUE(level->sim().RunUntil([&] { return pilots->FlightData().empty(); }, 20));
  // Pay is measured against the balance taken before the hire: 8 passengers give 16 ticket values.
  EXPECT_EQ(AutoSaveManager::CollectedTicketAmount() - balance, 2 * 8 * CollectibleManager::TicketValue);
  EXPECT_EQ(PlayerData::Instance().PlayerLevel(), playerLevel + 1);
  EXPECT_FALSE(gate->IsGateBusy);
  EXPECT_EQ(gate->CurrentNumberOfPassenger(), gate->Quota()) << "boarding restarted";
  EXPECT_EQ(pilots->CurrentPilotData().FreePilotCount, 1);
  // The flight record goes at landing, but the pilot object is checked one step later, once the
  // world has had time to remove it.
  level->sim().Step();
  EXPECT_EQ(PilotsInLevel(), 0);
}

TEST_F(PilotManagerTest, AFlightAtTheHighestPlayerLevelKeepsIt) {
  // Adding 1 to this value would overflow a signed 32-bit integer, so the landing has to leave the
  // level where it is.
  PlayerData::Instance().SetPlayerLevel(INT32_MAX);
  level->FillPlane();
  level->sim().Step();
  pilots->ChangePilotQuota(1);
  ASSERT_TRUE(level->sim().RunUntil([&] { return pilots->FlightData().size() == 1; }, 1));
  ASSERT_TRUE(level->sim().RunUntil([&] { return pilots->FlightData().empty(); }, 40));
  EXPECT_EQ(PlayerData::Instance().PlayerLevel(), INT32_MAX);
}

TEST_F(PilotManagerTest, AGateThatOpensWhileAHireCallsForItGetsOnePilot) {
  // Two free pilots are needed here: with one, the second call would fail for lack of pilots and
  // would not show that the gate is already claimed. One call succeeds, so 2 - 1 = 1 stays free.
  pilots->ChangePilotQuota(2);
  level->FillPlane();         // the door's signal calls a pilot
  pilots->OnNewPilotHired();  // and a hire in the same moment calls again
  level->sim().RunFor(0.5);
  EXPECT_EQ(PilotsInLevel(), 1);
  EXPECT_EQ(pilots->FlightData().size(), 1u);
  EXPECT_EQ(pilots->CurrentPilotData().FreePilotCount, 1);
  EXPECT_EQ(pilots->CheckFlightReadyGate(), nullptr) << "the gate has its pilot";
}

TEST_F(PilotManagerTest, APilotThePlayerBeatToThePlaneGoesAndIsFreeAgain) {
  pilots->ChangePilotQuota(1);
  level->FillPlane();
  // 0.2 s is past the 0.1 s call delay, so the pilot exists but has not yet reached the door when
  // the player enters.
  level->sim().RunFor(0.2);
  ASSERT_EQ(PilotsInLevel(), 1);
  level->PlayerIntoDoor();
  ASSERT_TRUE(level->sim().RunUntil([&] { return gate->IsGateBusy; }, 5));
  level->sim().RunFor(0.1);
  EXPECT_EQ(PilotsInLevel(), 0);
  EXPECT_TRUE(pilots->FlightData().empty());
  EXPECT_EQ(pilots->CurrentPilotData().FreePilotCount, 1);
  EXPECT_TRUE(level->miniGames->IsSwitching()) << "the player's own game";
}

struct SeedCase {
  const char* name;
  bool firstAirport;
  std::int32_t legacyPilots;
  std::int32_t legacyFree;
  std::int32_t expectedCount;
};

class PilotSeedTest : public PilotManagerTest, public ::testing::WithParamInterface<SeedCase> {
 protected:
  // Stops the base fixture from building a level at once, since the old counts have to be set
  // first. The test body calls MakePilotLevel itself.
  void SetUp() override {}
};

TEST_P(PilotSeedTest, AnAirportsFirstRecordComesFromTheOldCountsOnlyAtTheFirstAirport) {
  const SeedCase& c = GetParam();
  MakePilotLevel([&c] {
    PlayerData::Instance().SetNumberOfPilot(c.legacyPilots);
    PlayerData::Instance().SetNumberOfFreePilot(c.legacyFree);
  });
  if (!c.firstAirport) {
    // The level was built as the first airport, so the id is switched and the records cleared to
    // make the manager seed again under the new id. A quota change of 0 hires nobody, which leaves
    // the seeded count visible.
    level->environment->_id = std::string(AirportDataRecorder::_airportMap[1].id);
    PlayerData::Instance().PilotData()->Clear();
    pilots->ChangePilotQuota(0);
  }
  const PilotData data = pilots->CurrentPilotData();
  EXPECT_EQ(data.PilotCount, c.expectedCount);
  EXPECT_EQ(data.FreePilotCount, c.expectedCount) << "no flight survives a level load";
  EXPECT_EQ(PlayerData::Instance().PilotData()->Count(), 1);
}

INSTANTIATE_TEST_SUITE_P(Saves, PilotSeedTest,
                         ::testing::Values(SeedCase{"FirstAirport", true, 3, 1, 3},
                                           SeedCase{"OtherAirport", false, 3, 1, 0}),
                         [](const ::testing::TestParamInfo<SeedCase>& param) { return std::string(param.param.name); });

TEST_F(PilotManagerTest, AFreeCountOutsideTheCapacityIsRefusedWithItsLine) {
  // The arguments are changes, not totals. With 1 pilot of 1 free, +1 would give 2 and -2 would
  // give -1; both are refused whole, not clamped, so the count stays 1.
  pilots->ChangePilotQuota(1);
  pilots->ChangeFreePilotCount(1);
  EXPECT_TRUE(level->sim().Logged(engine::LogType::Error, "Value given exceeds pilot capacity!"));
  pilots->ChangeFreePilotCount(-2);
  EXPECT_TRUE(level->sim().Logged(engine::LogType::Error, "Free pilot count can not be smaller than 0!"));
  EXPECT_EQ(pilots->CurrentPilotData().FreePilotCount, 1);
  EXPECT_EQ(pilots->CurrentPilotData().PilotCount, 1);
}

}  // namespace
}  // namespace airport
