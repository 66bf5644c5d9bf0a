// Manager stations: paid shifts, the manager waking sleeping staff and going back, saved shifts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "characters/movement/WanderAIMovementController.h"
#include "characters/staff/wander/WakeUpManagerStates.h"
#include "playerdata/PlayerData.h"
#include "playerdata/records/NewEmployeeData.h"
#include "playerdata/stats/PlayerStats.h"
#include "tests/characters/support/StationWorld.h"
#include "tests/economy/support/EconomyTest.h"

namespace airport::test {
namespace {

// Takes one manager station through whole shifts in a simulated world that sits on a saved player.
// Make builds the world and, through the callback it passes in, binds the player's stats to the
// fixture's store and delivers the remote settings. The tests then walk the player on and off the
// station, let time pass, and compare the live station with the values saved under its id. The
// save outlives the world, which is what lets a test rebuild the level and see a shift resume.
constexpr engine::Vector3 kManagerAway{2, 0, 2};
constexpr engine::Vector3 kStationClerkAt{15, 0, 5};

class ManagerStationTest : public EconomyTest {
 protected:
  // Each test starts with a world on the default settings; one that needs others calls Make again,
  // which replaces it.
  ManagerStationTest() { Make(); }

  /// A fresh level on the saved player; `settings` are the remote settings of the run and the
  /// save holds one hire unless it already holds one.
  void Make(const std::string& settings = R"({"managerEnabled": true})") {
    // The old world is destroyed before the new one is built. Assigning straight over it would
    // construct the second while the first was still alive.
    w.reset();
    w = std::make_unique<StationWorld>([this, settings] {
      PlayerStats::UseStore(store_.get());
      PlayerStats::Initialize(PlayerData::Stats());
      DeliverRemote(settings);
      // A rebuild on the same save finds the earlier hire and adds no second one.
      if (PlayerData::Instance().NewHiredEmployeeData()->Count() == 0)
        PlayerData::Instance().NewHiredEmployeeData()->Add(NewEmployeeData{EmployeeType::CheckInEmployee, "x"});
    });
  }
  /// The player stands on the station for `seconds`, then walks off.
  void StandOnStation(double seconds) {
    // How long the player stays decides the outcome: 1.2 s is enough to start a shift, 0.6 s is
    // not. The two frames after walking off let the station notice that the player has gone.
    w->MovePlayerTo(StationWorld::StationAt);
    w->sim().RunFor(seconds);
    w->MovePlayerTo(kManagerAway);
    w->sim().RunFrames(2);
  }
  // Reads the player data and not the station, so the tests see what a restart would find.
  [[nodiscard]] static float SavedTimeLeft() {
    float left = -1;
    (void)PlayerData::Instance().EmployeeManagerStationDict()->TryGetValue("a1.station.1", left);
    return left;
  }
  [[nodiscard]] static bool SavedRunning() {
    bool running = false;
    (void)PlayerData::Instance().EmployeeManagerStationStatus()->TryGetValue("a1.station.1", running);
    return running;
  }

  std::unique_ptr<StationWorld> w;
};

TEST_F(ManagerStationTest, ATokenStartsA180sShiftTheManagerWakesASleeperAndWalksBackWhenItEnds) {
  w->MovePlayerTo(kManagerAway);
  PlayerData::Instance().SetCollectedRewardedTokenAmount(3);
  EmployeeController& clerk = w->HireClerk(kStationClerkAt);
  EXPECT_TRUE(w->station->GetGameObject().ActiveSelf());
  EXPECT_FALSE(SavedRunning());
  // The full length is already saved before any shift has run.
  EXPECT_FLOAT_EQ(SavedTimeLeft(), 180.0f);

  StandOnStation(1.2);
  ASSERT_TRUE(w->station->IsStationActive());
  EXPECT_EQ(PlayerData::Instance().GetCollectedRewardedTokenAmount(), 2);
  EXPECT_TRUE(SavedRunning());
  // The shift begins during the 1.2 s stay, so a little of the 180 s has gone by now; the
  // tolerance covers it.
  EXPECT_NEAR(w->station->RemainProcessTime(), 180.0f, 0.5f);

  // The clerk sleeps 65 s after its start; the manager walks over and its touch wakes it.
  ASSERT_TRUE(w->sim().RunUntil([&] { return clerk.IsFatique(); }, 70));
  ASSERT_TRUE(w->sim().RunUntil([&] { return !clerk.IsFatique(); }, 20));
  EXPECT_TRUE(clerk.EmployeeBoost());
  // The manager must be beside the clerk at the moment it wakes, which ties the waking to the
  // manager's visit.
  EXPECT_LT(engine::Vector3::Distance(w->manager->GetTransform().Position(), clerk.GetTransform().Position()), 1.5f);

  ASSERT_TRUE(w->sim().RunUntil([&] { return !w->station->IsStationActive(); }, 180));
  EXPECT_FALSE(SavedRunning());
  // When a shift ends, the saved time goes back to the full length, ready for the next one.
  EXPECT_FLOAT_EQ(SavedTimeLeft(), 180.0f);
  ASSERT_TRUE(w->sim().RunUntil([&] { return w->ManagerToStation() < 3.0f; }, 30));
  // Back at the station it stays there while no shift runs, whoever sleeps.
  w->sim().RunFor(20);
  EXPECT_LT(w->ManagerToStation(), 3.0f);
}

TEST_F(ManagerStationTest, TheManagersSleepStateStopsItsWalkAtOnceAndAnAwakeManagerGoesBackToIdle) {
  w->MovePlayerTo(kManagerAway);
  EmployeeManagerController& manager = *w->manager;
  // The manager has no current state at first, and the test needs a running state machine before
  // it changes states by hand.
  ASSERT_TRUE(w->sim().RunUntil([&] { return manager.WanderStateMachine().CurrentState != nullptr; }, 2.0));
  int arrivals = 0;
  manager.GetWanderAIMovementController()->MoveToPointWithCallback(StationWorld::StationAt + engine::Vector3{8, 0, 0},
                                                                   [&arrivals] { ++arrivals; });
  w->sim().RunFor(0.5);
  // This state lives on the test's stack, so it must not stay current past the end of the test;
  // one step later the machine has already moved on to idle.
  WakeUpManagerSleepState sleep(manager, manager.WanderStateMachine());
  manager.WanderStateMachine().ChangeState(&sleep);
  // Checked before any step, so entering the state must itself cancel the walk by making the
  // manager's own position its target.
  EXPECT_EQ(manager.GetWanderAIMovementController()->GetTarget(), manager.GetTransform().Position());
  w->sim().Step();
  EXPECT_EQ(manager.WanderStateMachine().CurrentState, manager.WakeUpManagerIdleState.get());
  // Time enough for a late arrival callback to show up if the walk had only been paused.
  w->sim().RunFor(5);
  EXPECT_EQ(arrivals, 0) << "the cancelled walk never arrives";
}

TEST_F(ManagerStationTest, ARestartMidShiftResumesWithTheTimeLastSaved) {
  w->MovePlayerTo(kManagerAway);
  PlayerData::Instance().SetCollectedRewardedTokenAmount(1);
  StandOnStation(1.2);
  ASSERT_TRUE(w->station->IsStationActive());
  w->sim().RunFor(60);
  // Read before the save and the teardown, as the value the resumed shift is compared with.
  const float left = w->station->RemainProcessTime();
  SavePass();
  w.reset();
  Kill();
  Make();
  ASSERT_TRUE(w->station->IsStationActive());
  // The saved time may lag slightly behind the live one: 11/60 + 0.02 allows about 0.2 s.
  EXPECT_NEAR(w->station->RemainProcessTime(), left, 11.0f / 60.0f + 0.02f);
  EXPECT_EQ(PlayerData::Instance().GetCollectedRewardedTokenAmount(), 0);
  // About 120 s remain after the 60 s already run, so 130 s is enough for the resumed shift, but
  // not for one restarted at 180 s.
  ASSERT_TRUE(w->sim().RunUntil([&] { return !w->station->IsStationActive(); }, 130));
  EXPECT_FALSE(SavedRunning());
}

TEST_F(ManagerStationTest, AShiftCountsGameTimeAndLeavingBeforeTheGaugeFillsCancels) {
  w->MovePlayerTo(kManagerAway);
  PlayerData::Instance().SetCollectedRewardedTokenAmount(2);
  // Too short to fill the gauge: the gauge must drop back to 0 and both tokens must remain.
  StandOnStation(0.6);
  EXPECT_FALSE(w->station->IsStationActive());
  EXPECT_FLOAT_EQ(w->gauge->FillAmount(), 0.0f);
  EXPECT_FALSE(w->station->IsActivationRunning());
  EXPECT_EQ(PlayerData::Instance().GetCollectedRewardedTokenAmount(), 2);

  StandOnStation(1.2);
  ASSERT_TRUE(w->station->IsStationActive());
  w->world().SetTimeScale(0);
  // 300 s is longer than a whole 180 s shift, so a station that ignored the time scale would have
  // ended it here.
  w->sim().RunFor(300);
  EXPECT_TRUE(w->station->IsStationActive());
  w->world().SetTimeScale(1);
  // Standing on it during the shift spends nothing.
  StandOnStation(1.5);
  // Two tokens less the one that started the shift; the second visit leaves the count at 1.
  EXPECT_EQ(PlayerData::Instance().GetCollectedRewardedTokenAmount(), 1);
}

TEST_F(ManagerStationTest, StationsShowOnlyWithTheSwitchOnAndAHire) {
  // Both builds share the same saved hire, so the remote switch alone makes the difference.
  Make(R"({"managerEnabled": false})");
  EXPECT_FALSE(w->station->GetGameObject().ActiveSelf());
  Make();
  EXPECT_TRUE(w->station->GetGameObject().ActiveSelf());
}

TEST_F(ManagerStationTest, TheRemoteShiftLengthIsHeldToItsBounds) {
  struct Case {
    const char* settings;
    float seconds;
  };
  const Case cases[] = {
      {R"({"managerEnabled": true, "managerDuration": 60})", 60.0f},
      {R"({"managerEnabled": true, "managerDuration": -5})", EmployeeManagerStationBehaviour::MinShiftSeconds},
      {R"({"managerEnabled": true, "managerDuration": 0})", EmployeeManagerStationBehaviour::MinShiftSeconds},
      {R"({"managerEnabled": true, "managerDuration": 100000})", EmployeeManagerStationBehaviour::MaxShiftSeconds},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    // The length is read through a static function right after delivery, so no rebuilt world or
    // running shift is needed.
    DeliverRemote(c.settings);
    EXPECT_FLOAT_EQ(EmployeeManagerStationBehaviour::ManagerDuration(), c.seconds);
  }
}

TEST_F(ManagerStationTest, ACorruptSavedTimeLeftIsHeldWhenAShiftStarts) {
  struct Case {
    float saved;
    float used;
  };
  // NaN needs its own case because every ordered comparison with it is false, so a plain clamp
  // would let it through; it falls back to the default 180. Values too large or negative are held
  // at the maximum and at 0, and 42 passes unchanged.
  const Case cases[] = {{std::numeric_limits<float>::quiet_NaN(), 180.0f},
                        {1e9f, EmployeeManagerStationBehaviour::MaxShiftSeconds},
                        {-4.0f, 0.0f},
                        {42.0f, 42.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    Make();
    // Written after the world is built and before the shift starts, so it is ActivateStation that
    // meets the bad value.
    PlayerData::Instance().EmployeeManagerStationDict()->Set("a1.station.1", c.saved);
    w->station->ActivateStation();
    EXPECT_FLOAT_EQ(w->station->RemainProcessTime(), c.used);
  }
}

}  // namespace
}  // namespace airport::test
