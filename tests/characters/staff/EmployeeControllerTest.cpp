// Stage staff: stamina and sleep, waking by the player's touch, the boost, upgrades, work at a building.
#include <gtest/gtest.h>

#include <string>

#include "airport/game/InGameController.h"
#include "foundation/routines/CoroutineController.h"
#include "playerdata/PlayerData.h"
#include "playerdata/stats/PlayerStats.h"
#include "tests/characters/support/StaffWorld.h"
#include "tests/economy/support/EconomyTest.h"

namespace airport::test {
namespace {

// Follows staff from hiring through tiring, sleep, waking and boost, alone and at a building, on
// simulated game time. Initialize sets the role and starts the stamina; when it runs out the
// employee sleeps until the player walks onto it, which also grants a boost. At a building, sleep
// stops the work, while the boost and upgrades change its processing wait. Tests first park the
// player away from the employee, because waking depends on entering its touch area.
constexpr engine::Vector3 kClerkAt{10, 0, 10};
// Seven units from the clerk on both x and z, so that coming back is a new entry.
constexpr engine::Vector3 kAway{3, 0, 3};

class EmployeeControllerTest : public EconomyTest {
 protected:
  [[nodiscard]] static std::string Animation(const EmployeeController& e) {
    return e.GetEmployeeAnimationController()->CurrentState();
  }
  // Asks for both conditions, so a sleepy face shown together with the happy one does not pass.
  [[nodiscard]] static bool SleepyFaceShown(const EmployeeController& e) {
    return e.GetFaceBehaviour()->_sleepyFace[0]->ActiveSelf() && !e.GetFaceBehaviour()->_happyFace[0]->ActiveSelf();
  }
  /// The player walks onto the employee and stays for a few frames.
  void Touch(const EmployeeController& e) {
    w.MovePlayerTo(e.GetTransform().Position());
    w.sim().RunFrames(3);
  }
  // The callback ties the player stats to the store of this test, which the base class owns.
  StaffWorld w{[this] {
    PlayerStats::UseStore(store_.get());
    PlayerStats::Initialize(PlayerData::Stats());
  }};
};

TEST_F(EmployeeControllerTest, AClerkWithStamina60SleepsAt65sAndThePlayersTouchWakesItWithASlapAndTheBoost) {
  w.MovePlayerTo(kAway);
  EmployeeController& clerk = w.MakeEmployee(kClerkAt);
  clerk.Initialize(EmployeeType::CheckInEmployee);
  EXPECT_EQ(clerk.Stamina(), 60.0f);
  EXPECT_TRUE(clerk.IsWorking());

  // The clerk has 5 s before its 60 s of stamina start to drain, so it falls asleep at 65 s; the
  // samples are at 64.8 and 65.2 s.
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
  // Just past one half-second poll; the 0.6 tolerance allows for what drains again after the
  // refill.
  w.sim().RunFor(0.55);
  EXPECT_NEAR(clerk.CurrentStamina(), 60.0f, 0.6f);

  // With the 0.55 s above, this is about 9.9 s after the touch, and the next run passes 10 s,
  // where the boost ends.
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
  // A touch 2 s in, while awake, shows no slap and gives no boost. The player then stays there
  // until the clerk is asleep.
  Touch(clerk);
  EXPECT_EQ(w.ShownSlaps(), 0);
  EXPECT_FALSE(clerk.EmployeeBoost());

  // Asleep while the player stands on it: staying there wakes nobody; walking in again does.
  w.sim().RunFor(64);
  ASSERT_TRUE(clerk.IsFatique());
  // Leaves for a few frames so that the next touch is an entry; without it the player would
  // already be inside.
  w.MovePlayerTo(kAway);
  w.sim().RunFrames(3);
  Touch(clerk);
  EXPECT_FALSE(clerk.IsFatique());
  EXPECT_EQ(w.ShownSlaps(), 1);
}

// FatiqueReaction is called directly, so no role has to wait out its stamina. The desk, gate and
// driver roles go dizzy, security stays seated, and the kitchen and shelf roles change only their
// face.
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
    // Read before Initialize, as this is the pose that roles without a sleeping one have to keep.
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
  // Five seconds before the drain and 50 of draining leave 60 - 50 = 10.
  w.sim().RunFor(5 + 50);
  ASSERT_NEAR(clerk.CurrentStamina(), 10.0f, 0.1f);
  // Level 2 is 60 x 1.001 + 60 s; staff read a draw from its upper half.
  ASSERT_NE(w.upgrades->Upgrade(UpgradeType::Stamina, false, true), nullptr);
  // The new maximum lies between (60 + 120.06) / 2 = 90.03 and 120.06. The gain is added to what
  // is left: a draw of 100 would turn 10 into 10 + 100 - 60 = 50.
  const float raised = clerk.Stamina();
  EXPECT_GE(raised, (60.0f + 120.06f) / 2 - 0.01f);
  EXPECT_LE(raised, 120.06f + 0.01f);
  EXPECT_NEAR(clerk.CurrentStamina(), 10.0f + raised - 60.0f, 0.1f);

  // What is left is 10 + raised - 60 = raised - 50 seconds; 0.2 more takes the clerk past the end.
  w.sim().RunFor(static_cast<double>(raised) - 50 + 0.2);
  ASSERT_TRUE(clerk.IsFatique());
  ASSERT_NE(w.upgrades->Upgrade(UpgradeType::Stamina, false, true), nullptr);
  EXPECT_GT(clerk.Stamina(), raised);
  // Longer than the half-second poll, so a refill by the upgrade would have woken the clerk by
  // now.
  w.sim().RunFor(1);
  EXPECT_TRUE(clerk.IsFatique());
}

// A second subscription would make one upgrade reach the employee twice. Counts are compared with
// the number taken before the employee exists, as others may be listening.
TEST_F(EmployeeControllerTest, InitializingAgainKeepsOneUpgradeSubscriptionThatTheDisableEnds) {
  auto& heard = w.upgrades->UpgradePropagation;
  const std::size_t before = heard.SubscriberCount();
  EmployeeController& clerk = w.MakeEmployee(kClerkAt);
  clerk.Initialize(EmployeeType::CheckInEmployee);
  clerk.Initialize(EmployeeType::CheckInEmployee);
  EXPECT_EQ(heard.SubscriberCount(), before + 1);
  clerk.GetGameObject().SetActive(false);
  EXPECT_EQ(heard.SubscriberCount(), before) << "a disabled employee hears no upgrade";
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
  // 30 + 35.5 = 65.5 s of game time, just past the 65 s limit. Had the 60 paused seconds counted,
  // the clerk would have been asleep at the check above.
  w.sim().RunFor(35.5);
  EXPECT_TRUE(clerk.IsFatique());
}

TEST_F(EmployeeControllerTest, TheUpgradeControllerOfARoleIsTheOneOfItsKind) {
  EmployeeController& e = w.MakeEmployee(kClerkAt);
  // Started without a controller set, the employee looks up the one of its (default) role.
  EXPECT_EQ(e.PlacementUpgradeController(), w.upgrades);
  // No security controller exists yet, so the lookup gives null and not some other controller.
  EXPECT_EQ(e.FindRelatedUpgrade(EmployeeType::SecurityEmployee, RestaurantType::None), nullptr);

  engine::World& world = w.world();
  // The null pointer argument carries only the type, from which the template parameter is deduced;
  // it is never dereferenced.
  auto make = [&]<class Controller>(Controller*) -> UpgradeController* {
    return &world.CreateGameObject(std::string(Controller::kTypeName)).AddComponent<Controller>();
  };
  UpgradeController* security = make(static_cast<SecurityUpgradeController*>(nullptr));
  UpgradeController* gate = make(static_cast<GateUpgradeController*>(nullptr));
  UpgradeController* burger = make(static_cast<BurgerShopUpgradeController*>(nullptr));
  UpgradeController* coffee = make(static_cast<CoffeeShopUpgradeController*>(nullptr));
  UpgradeController* freeShop = make(static_cast<FreeShopUpgradeController*>(nullptr));
  UpgradeController* clothing = make(static_cast<ClothingStoreUpgradeController*>(nullptr));
  UpgradeController* shutter = make(static_cast<ShutterUpgradeController*>(nullptr));
  (void)make(static_cast<PilotUpgradeController*>(nullptr));
  struct Case {
    EmployeeType role;
    RestaurantType restaurant;
    UpgradeController* expected;
  };
  // A restaurant other than None outranks the role: a check-in role with Burger gets the burger
  // controller. The null rows are rules and not missing objects, since a burger and a pilot
  // controller both exist in this world.
  const Case cases[] = {
      {EmployeeType::CheckInEmployee, RestaurantType::None, w.upgrades},
      {EmployeeType::SecurityEmployee, RestaurantType::None, security},
      {EmployeeType::LandingGateEmployee, RestaurantType::None, gate},
      {EmployeeType::BurgerCashDeskEmployee, RestaurantType::Coffee, coffee},  // the restaurant decides
      {EmployeeType::CheckInEmployee, RestaurantType::Burger, burger},
      {EmployeeType::BurgerCleanerEmployee, RestaurantType::None, nullptr},
      {EmployeeType::FreeShopShelfEmployee, RestaurantType::None, freeShop},
      {EmployeeType::FreeShopCashDeskEmployee, RestaurantType::None, freeShop},
      {EmployeeType::ClothingStoreCashDeskEmployee, RestaurantType::None, clothing},
      {EmployeeType::ClothingStoreShelfEmployee, RestaurantType::None, clothing},
      {EmployeeType::ShuttleDriverEmployee, RestaurantType::None, shutter},
      {EmployeeType::Pilot, RestaurantType::None, nullptr},
      {EmployeeType::None, RestaurantType::None, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.role));
    EXPECT_EQ(e.FindRelatedUpgrade(c.role, c.restaurant), c.expected);
  }
}

// Adds a building with a work spot to the staff world, for tests that go through AssignEmployee.
class EmployeeAtWorkTest : public EmployeeControllerTest {
 protected:
  /// A building whose work spot (its ring) stands at (12, 0, 12).
  TestBuilding& Building() {
    // The ring doubles as the activation zone, so the spot the employee is sent to is the ring's
    // own position.
    TestBuilding& b = w.MakeBuilding({12, 0, 12});
    b._openedBuildingActivationZone = b.GetWorkingCircleBehaviour()->GetGameObject();
    return b;
  }
  // Compares state objects by address: in work means that the controller's own WorkState is the
  // current one.
  [[nodiscard]] static bool InWork(EmployeeController& e) {
    return e.GetCharacterStateController()->CurrentState() == e.GetCharacterStateController()->WorkState.get();
  }
};

// Follows the processing wait through the changes: 0.45 s at first, 0.45 / 1.5 = 0.3 s with the
// boost, then 0.45 x 0.9 / 1.5 = 0.27 s after the worker speed upgrade.
TEST_F(EmployeeAtWorkTest, AHiredClerkWalksToTheSpotWorksItAtItsUpgradeSpeedStopsAsleepAndIsBoostedAwake) {
  w.MovePlayerTo(kAway);
  w.speed->initialValue = 0.45f;
  TestBuilding& desk = Building();
  EmployeeController& clerk = w.MakeEmployee({4, 0, 12});
  clerk.Initialize(EmployeeType::CheckInEmployee);
  desk.AssignEmployee(&clerk, true);
  EXPECT_EQ(clerk.WorkingBuilding(), &desk);
  EXPECT_FALSE(desk.IsEmployeeReadyForWork);
  // With true the clerk walks the 8 units from x = 4 to the spot, so the building is not ready
  // until it arrives.
  ASSERT_TRUE(w.sim().RunUntil([&] { return desk.IsEmployeeReadyForWork; }, 5));
  EXPECT_TRUE(InWork(clerk));
  EXPECT_FALSE(desk.GetWorkingCircleBehaviour()->IsEnabled());
  EXPECT_TRUE(desk.IsWorked());
  EXPECT_FLOAT_EQ(desk.ChosenProcessWait(), 0.45f);
  // Once staffed, the player stepping on the spot does not take the building over.
  desk.OnCharacterEnterForProcess(true);
  EXPECT_FALSE(desk.IsPlayerOnProcessing);

  // The limit of 70 s leaves room beyond the 65 s at which a clerk falls asleep.
  ASSERT_TRUE(w.sim().RunUntil([&] { return clerk.IsFatique(); }, 70));
  EXPECT_FALSE(desk.IsWorked());
  Touch(clerk);
  EXPECT_TRUE(desk.IsWorked());
  EXPECT_FLOAT_EQ(desk.ChosenProcessWait(), 0.45f / 1.5f);

  // A faster worker speed bought later reaches the building through the employee.
  ASSERT_NE(w.upgrades->Upgrade(UpgradeType::WorkerSpeed, false, true), nullptr);
  EXPECT_FLOAT_EQ(desk.ChosenProcessWait(), 0.45f * 0.9f / 1.5f);
}

// With false the employee is warped to the spot and not walked there. The cleaner, shelf and
// driver roles are warped as well but do not enter the work state.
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
    // Two frames and 0.4 s stay short of the half second; the further 0.2 s passes it.
    w.sim().RunFor(0.4);
    EXPECT_FALSE(InWork(e));
    w.sim().RunFor(0.2);
    EXPECT_EQ(InWork(e), c.works);
    // The next case puts its building at the same place, so this one is switched off first.
    b.GetGameObject().SetActive(false);
  }
}

TEST_F(EmployeeControllerTest, LevelDisposalStopsTheStaminaAndHidesTheEmployee) {
  w.MovePlayerTo(kAway);
  EmployeeController& clerk = w.MakeEmployee(kClerkAt);
  clerk.Initialize(EmployeeType::CheckInEmployee);
  w.sim().RunFor(1);
  Touch(clerk);
  // The clerk reacts to the level event itself. Its stamina routine is looked up by key, which
  // shows that it was stopped and not merely hidden along with the object.
  InGameController::LevelDisposed.Raise();
  EXPECT_FALSE(clerk.GetGameObject().ActiveSelf());
  EXPECT_FALSE(CoroutineController::IsCoroutineRunning(clerk.EmployeeStaminaRoutineKey()));
  EXPECT_FALSE(clerk.EmployeeBoost());
}

}  // namespace
}  // namespace airport::test
