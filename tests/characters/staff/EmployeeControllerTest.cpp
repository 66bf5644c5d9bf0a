// Stage staff: stamina and sleep, waking by the player's touch, the boost, upgrades, work at a building.
#include <gtest/gtest.h>

#include <string>

#include "airport/game/InGameController.h"
#include "characters/staff/UpgradeLookup.h"
#include "foundation/routines/CoroutineController.h"
#include "tests/characters/support/StaffWorld.h"

namespace airport::test {
namespace {

constexpr engine::Vector3 kClerkAt{10, 0, 10};
constexpr engine::Vector3 kAway{3, 0, 3};

class EmployeeControllerTest : public ::testing::Test {
 protected:
  [[nodiscard]] static std::string Animation(const EmployeeController& e) {
    return e.GetEmployeeAnimationController()->CurrentState();
  }
  [[nodiscard]] static bool SleepyFaceShown(const EmployeeController& e) {
    return e.GetFaceBehaviour()->_sleepyFace[0]->ActiveSelf() && !e.GetFaceBehaviour()->_happyFace[0]->ActiveSelf();
  }
  /// The player walks onto the employee and stays for a few frames.
  void Touch(const EmployeeController& e) {
    w.MovePlayerTo(e.GetTransform().Position());
    w.sim().RunFrames(3);
  }
  StaffWorld w;
};

TEST_F(EmployeeControllerTest, AClerkWithStamina60SleepsAt65sAndThePlayersTouchWakesItWithASlapAndTheBoost) {
  w.MovePlayerTo(kAway);
  EmployeeController& clerk = w.MakeEmployee(kClerkAt);
  clerk.Initialize(EmployeeType::CheckInEmployee);
  EXPECT_EQ(clerk.Stamina(), 60.0f);
  EXPECT_TRUE(clerk.IsWorking());

  w.sim().RunFor(64.8);
  EXPECT_FALSE(clerk.IsFatique());
  w.sim().RunFor(0.4);
  ASSERT_TRUE(clerk.IsFatique());
  EXPECT_EQ(Animation(clerk), "Dizzy Idle");
  EXPECT_TRUE(SleepyFaceShown(clerk));
  EXPECT_FALSE(clerk.EmployeeBoost());

  Touch(clerk);
  EXPECT_FALSE(clerk.IsFatique());
  EXPECT_EQ(w.ShownSlaps(), 1);
  EXPECT_TRUE(clerk.EmployeeBoost());
  EXPECT_EQ(Animation(clerk), "StandingWorking");
  EXPECT_FALSE(SleepyFaceShown(clerk));
  // The stamina is refilled at the next half-second poll, not at the touch.
  EXPECT_LE(clerk.CurrentStamina(), 0.0f);
  w.sim().RunFor(0.55);
  EXPECT_NEAR(clerk.CurrentStamina(), 60.0f, 0.6f);

  w.sim().RunFor(9.3);
  EXPECT_TRUE(clerk.EmployeeBoost());
  w.sim().RunFor(0.3);
  EXPECT_FALSE(clerk.EmployeeBoost());
  EXPECT_EQ(w.ShownSlaps(), 0);  // the hand lives half a second
}

TEST_F(EmployeeControllerTest, TouchingAnAwakeEmployeeDoesNothingAndEachSleepTakesOneSlap) {
  w.MovePlayerTo(kAway);
  EmployeeController& clerk = w.MakeEmployee(kClerkAt);
  clerk.Initialize(EmployeeType::CheckInEmployee);
  w.sim().RunFor(2);
  Touch(clerk);
  EXPECT_EQ(w.ShownSlaps(), 0);
  EXPECT_FALSE(clerk.EmployeeBoost());

  // Asleep while the player stands on it: staying there wakes nobody; walking in again does.
  w.sim().RunFor(64);
  ASSERT_TRUE(clerk.IsFatique());
  w.MovePlayerTo(kAway);
  w.sim().RunFrames(3);
  Touch(clerk);
  EXPECT_FALSE(clerk.IsFatique());
  EXPECT_EQ(w.ShownSlaps(), 1);
}

TEST_F(EmployeeControllerTest, TheSleepingPoseFollowsTheRole) {
  struct Case {
    EmployeeType role;
    const char* pose;  ///< nullptr: the animation it had
  };
  const Case cases[] = {
      {EmployeeType::CheckInEmployee, "Dizzy Idle"},       {EmployeeType::LandingGateEmployee, "Dizzy Idle"},
      {EmployeeType::ShuttleDriverEmployee, "Dizzy Idle"}, {EmployeeType::SecurityEmployee, "Sitting"},
      {EmployeeType::BurgerKitchenEmployee, nullptr},      {EmployeeType::FreeShopShelfEmployee, nullptr},
  };
  float x = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.role));
    EmployeeController& e = w.MakeEmployee({x, 0, 15});
    x += 2;
    const std::string before = Animation(e);
    e.Initialize(c.role);
    e.FatiqueReaction();
    EXPECT_EQ(Animation(e), c.pose != nullptr ? std::string(c.pose) : before);
    EXPECT_TRUE(SleepyFaceShown(e));
  }
}

TEST_F(EmployeeControllerTest, AStaminaUpgradeRaisesTheStaminaLeftButNeverWakesASleeper) {
  w.MovePlayerTo(kAway);
  EmployeeController& clerk = w.MakeEmployee(kClerkAt);
  clerk.Initialize(EmployeeType::CheckInEmployee);
  w.sim().RunFor(5 + 50);
  ASSERT_NEAR(clerk.CurrentStamina(), 10.0f, 0.1f);
  clerk.OnUpgradePropagated(UpgradeType::Stamina, 120);
  EXPECT_NEAR(clerk.CurrentStamina(), 70.0f, 0.1f);
  EXPECT_EQ(clerk.Stamina(), 120.0f);

  w.sim().RunFor(70.2);
  ASSERT_TRUE(clerk.IsFatique());
  clerk.OnUpgradePropagated(UpgradeType::Stamina, 180);
  w.sim().RunFor(1);
  EXPECT_TRUE(clerk.IsFatique());
}

TEST_F(EmployeeControllerTest, TheStaminaCountsGameTimeOnly) {
  w.MovePlayerTo(kAway);
  EmployeeController& clerk = w.MakeEmployee(kClerkAt);
  clerk.Initialize(EmployeeType::CheckInEmployee);
  w.sim().RunFor(30);
  w.world().SetTimeScale(0);
  w.sim().RunFor(60);
  EXPECT_FALSE(clerk.IsFatique());
  w.world().SetTimeScale(1);
  w.sim().RunFor(35.5);
  EXPECT_TRUE(clerk.IsFatique());
}

TEST_F(EmployeeControllerTest, TheUpgradeControllerOfARoleIsTheFirstSceneComponentOfItsKind) {
  EmployeeController& e = w.MakeEmployee(kClerkAt);
  EXPECT_EQ(e.FindRelatedUpgrade(EmployeeType::CheckInEmployee, RestaurantType::None), w.upgrades);
  EXPECT_EQ(e.FindRelatedUpgrade(EmployeeType::SecurityEmployee, RestaurantType::None), nullptr);
  EXPECT_EQ(e.FindRelatedUpgrade(EmployeeType::Pilot, RestaurantType::None), nullptr);
  // Started without a controller set, the employee looks its role's up (check-in for a record made
  // as the default one).
  EXPECT_EQ(e.PlacementUpgradeController(), w.upgrades);

  struct Case {
    EmployeeType role;
    RestaurantType restaurant;
    const char* kind;
  };
  const Case cases[] = {
      {EmployeeType::BurgerCashDeskEmployee, RestaurantType::Coffee, "CoffeeShopUpgradeController"},
      {EmployeeType::CheckInEmployee, RestaurantType::Burger, "BurgerShopUpgradeController"},
      {EmployeeType::BurgerCleanerEmployee, RestaurantType::None, ""},
      {EmployeeType::LandingGateEmployee, RestaurantType::None, "GateUpgradeController"},
      {EmployeeType::FreeShopShelfEmployee, RestaurantType::None, "FreeShopUpgradeController"},
      {EmployeeType::ClothingStoreCashDeskEmployee, RestaurantType::None, "ClothingStoreUpgradeController"},
      {EmployeeType::ShuttleDriverEmployee, RestaurantType::None, "ShutterUpgradeController"},
      {EmployeeType::Pilot, RestaurantType::None, ""},
      {EmployeeType::None, RestaurantType::None, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(UpgradeControllerKindFor(c.role, c.restaurant), c.kind);
}

class EmployeeAtWorkTest : public EmployeeControllerTest {
 protected:
  /// A building whose work spot (its ring) stands at (12, 0, 12).
  TestBuilding& Building() {
    TestBuilding& b = w.MakeBuilding({12, 0, 12});
    b._openedBuildingActivationZone = b.GetWorkingCircleBehaviour()->GetGameObject();
    return b;
  }
  [[nodiscard]] static bool InWork(EmployeeController& e) {
    return e.GetCharacterStateController()->CurrentState() == e.GetCharacterStateController()->WorkState.get();
  }
};

TEST_F(EmployeeAtWorkTest, AHiredClerkWalksToTheSpotWorksItAtItsUpgradeSpeedStopsAsleepAndIsBoostedAwake) {
  w.MovePlayerTo(kAway);
  w.upgrades->values[UpgradeType::WorkerSpeed] = 0.45f;
  TestBuilding& desk = Building();
  EmployeeController& clerk = w.MakeEmployee({4, 0, 12});
  clerk.Initialize(EmployeeType::CheckInEmployee);
  desk.AssignEmployee(&clerk, true);
  EXPECT_EQ(clerk.WorkingBuilding(), &desk);
  EXPECT_FALSE(desk.IsEmployeeReadyForWork);
  ASSERT_TRUE(w.sim().RunUntil([&] { return desk.IsEmployeeReadyForWork; }, 5));
  EXPECT_TRUE(InWork(clerk));
  EXPECT_FALSE(desk.GetWorkingCircleBehaviour()->IsEnabled());
  EXPECT_TRUE(desk.IsWorked());
  EXPECT_FLOAT_EQ(desk.ChosenProcessWait(), 0.45f);
  // Once staffed, the player stepping on the spot does not take the building over.
  desk.OnCharacterEnterForProcess(true);
  EXPECT_FALSE(desk.IsPlayerOnProcessing);

  ASSERT_TRUE(w.sim().RunUntil([&] { return clerk.IsFatique(); }, 70));
  EXPECT_FALSE(desk.IsWorked());
  Touch(clerk);
  EXPECT_TRUE(desk.IsWorked());
  EXPECT_FLOAT_EQ(desk.ChosenProcessWait(), 0.45f / 1.5f);

  // A faster worker speed bought later reaches the building through the employee.
  w.upgrades->values[UpgradeType::WorkerSpeed] = 0.3f;
  clerk.OnUpgradePropagated(UpgradeType::WorkerSpeed, 0.3f);
  EXPECT_FLOAT_EQ(desk.ChosenProcessWait(), 0.3f / 1.5f);
}

TEST_F(EmployeeAtWorkTest, StaffPlacedAgainAreWarpedOntoTheSpotAndWorkHalfASecondLaterExceptAwayRoles) {
  struct Case {
    EmployeeType role;
    bool works;
  };
  const Case cases[] = {{EmployeeType::CheckInEmployee, true},        {EmployeeType::SecurityEmployee, true},
                        {EmployeeType::BurgerCleanerEmployee, false}, {EmployeeType::CoffeeCleanerEmployee, false},
                        {EmployeeType::FreeShopShelfEmployee, false}, {EmployeeType::ShuttleDriverEmployee, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.role));
    TestBuilding& b = Building();
    EmployeeController& e = w.MakeEmployee({4, 0, 4});
    e.Initialize(c.role);
    b.AssignEmployee(&e, false);
    w.sim().RunFrames(2);
    EXPECT_NEAR(engine::Vector3::Distance(e.GetTransform().Position(), {12, 0, 12}), 0, 1e-3);
    w.sim().RunFor(0.4);
    EXPECT_FALSE(InWork(e));
    w.sim().RunFor(0.2);
    EXPECT_EQ(InWork(e), c.works);
    b.GetGameObject().SetActive(false);
  }
}

TEST_F(EmployeeControllerTest, LevelDisposalStopsTheStaminaAndHidesTheEmployee) {
  w.MovePlayerTo(kAway);
  EmployeeController& clerk = w.MakeEmployee(kClerkAt);
  clerk.Initialize(EmployeeType::CheckInEmployee);
  w.sim().RunFor(1);
  Touch(clerk);
  InGameController::LevelDisposed.Raise();
  EXPECT_FALSE(clerk.GetGameObject().ActiveSelf());
  EXPECT_FALSE(CoroutineController::IsCoroutineRunning(clerk.EmployeeStaminaRoutineKey()));
  EXPECT_FALSE(clerk.EmployeeBoost());
}

}  // namespace
}  // namespace airport::test
