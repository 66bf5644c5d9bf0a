// Janitors on the code-made burger restaurant: hired into the restaurant, they clean its dirty
// tables nearest first, and one that tires stops where it is and goes back to work once woken.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "airport/game/EnvironmentController.h"
#include "characters/staff/EmployeeStateController.h"
#include "characters/staff/janitor/JanitorController.h"
#include "characters/staff/wander/RestaurantStates.h"
#include "economy/hiring/EmployeeManager.h"
#include "economy/records/AirportDataRecorder.h"
#include "economy/upgrades/UpgradeControllers.h"
#include "economy/upgrades/UpgradeTracks.h"
#include "engine/anim/Animator.h"
#include "engine/nav/DestinationSetter.h"
#include "engine/nav/PathAgent.h"
#include "engine/nav/PathRequester.h"
#include "engine/physics/Collider.h"
#include "foundation/routines/CoroutineWorker.h"
#include "playerdata/PlayerData.h"
#include "playerdata/stats/PlayerStats.h"
#include "progression/tutorials/TutorialManagers.h"
#include "tests/economy/support/EconomyTest.h"
#include "tests/economy/support/RestaurantLevel.h"

namespace airport {
namespace {

// Builds a burger restaurant with two tables, buys everything in it, hires one janitor through the
// employee manager and then advances simulated time to see what the janitor does. SetUp makes the
// level first, since MakeStaff hangs its objects under the level's root, and the purchases come
// last. The tests then use MakeDirty and Hire in whichever order their scenario needs. The fixture
// keeps pointers to the manager and the upgrades, so a test can change the stamina before it
// hires.
constexpr EmployeeType kCleaner = EmployeeType::BurgerCleanerEmployee;

class JanitorTest : public test::RestaurantLevelTest {
 protected:
  void SetUp() override {
    test::RestaurantLevelDef def;
    def.tables = 2;
    MakeLevel(def);
    MakeStaff();
    BuyEverything();
  }

  /// The first airport's environment, the burger shop's upgrades (stamina `stamina_` s) and an
  /// employee manager with a janitor template and its spawn point west of the restaurant.
  void MakeStaff() {
    engine::World& w = cw->world();
    engine::Transform& root = cw->level->GetTransform();
    engine::GameObject& env = w.CreateGameObject("Environment", &root);
    // The object stays inactive until its id is filled in, so the component first becomes active
    // with the id in place. The upgrades and the manager below are assembled the same way.
    env.SetActive(false);
    env.AddComponent<EnvironmentController>()._id = std::string(AirportDataRecorder::_airportMap[0].id);
    env.SetActive(true);

    engine::GameObject& upgrades = w.CreateGameObject("BurgerShopUpgrades", &root);
    upgrades.SetActive(false);
    // Kept in the fixture because the tiring test writes a shorter initialValue through this
    // pointer before it calls Hire.
    stamina = &upgrades.AddComponent<BurgerShopStaminaUpgrade>();
    stamina->_upgradeType = UpgradeType::Stamina;
    stamina->initialValue = 600;
    stamina->maxLevel = 10;
    burgerUpgrades = &upgrades.AddComponent<BurgerShopUpgradeController>();
    burgerUpgrades->_staminaUpgrade = *stamina;
    upgrades.SetActive(true);

    // A template, not a janitor at work: its controller is handed to the manager below, and the
    // janitor under test is the one Hire gets back from the manager.
    engine::GameObject& janitor = w.CreateTemplate("Janitor");
    janitor.AddComponent<engine::PathAgent>().SetSpeed(3.5f);
    janitor.AddComponent<engine::PathRequester>();
    janitor.AddComponent<engine::DestinationSetter>();
    janitor.AddComponent<engine::Animator>().SetKeepStateOnDisable(true);
    janitor.AddComponent<JanitorAnimationController>();
    janitor.AddComponent<JanitorMovementController>();
    janitor.AddComponent<EmployeeStateController>();
    auto& controller = janitor.AddComponent<JanitorController>();
    // The trigger is a child of the template with a radius of 0.5, separate from the object that
    // carries the movement and state components.
    engine::GameObject& trigger = w.CreateGameObject("Trigger", &janitor.GetTransform());
    auto& sphere = trigger.AddComponent<engine::SphereCollider>();
    sphere.SetTrigger(true);
    sphere.SetRadius(0.5f);
    trigger.AddComponent<EmployeeTrigger>();
    trigger.AddComponent<JanitorTrigger>();

    engine::GameObject& managerObject = w.CreateGameObject("Employees", &root);
    managerObject.SetActive(false);
    engine::GameObject& spawn = w.CreateGameObject("CleanerSpawn", &managerObject.GetTransform());
    spawn.GetTransform().SetPosition(engine::Vector3{24.5f, 0, 6.5f});
    employees = &managerObject.AddComponent<EmployeeManager>();
    employees->_burgerEmpCleaner = controller;
    // Ties the cleaner type to its spawn point; this is the one navigation entry the manager gets,
    // so only cleaners have a place here.
    employees->_employeeNavigationData.push_back(EmployeeNavigationData{kCleaner, spawn});
    managerObject.SetActive(true);
    // One frame passes with the manager active before SetUp goes on to buy the level.
    cw->sim().Step();
  }

  /// Leftovers on every seat of `table`, as customers leave them.
  void MakeDirty(TableController& table) {
    // Each seat gets its food object before EmptySeat is called, the same order as a customer who
    // has eaten and then leaves.
    for (TableSeat& seat : table.TableSeats()) {
      engine::GameObject& food = cw->world().CreateGameObject("Food", &table.GetTransform());
      seat.FoodBehaviour = food.AddComponent<FoodBehaviour>();
      table.EmptySeat(seat);
    }
  }

  JanitorController& Hire() {
    // The balance is set to exactly the price of 50, so a successful hire leaves 0, which the
    // first test checks.
    AutoSaveManager::SetAndSave(50);
    EXPECT_TRUE(employees->HireRestaurantEmployee(kCleaner, r->manager, 50, false, false, false));
    // The manager lists employees by their base type, so the cast recovers the janitor. Entry 0 is
    // taken because each test hires once.
    auto* janitor = dynamic_cast<JanitorController*>(employees->GetEmployees(kCleaner).at(0));
    EXPECT_NE(janitor, nullptr);
    return *janitor;
  }

  EmployeeManager* employees = nullptr;
  BurgerShopUpgradeController* burgerUpgrades = nullptr;
  BurgerShopStaminaUpgrade* stamina = nullptr;
};

TEST_F(JanitorTest, AHiredJanitorCleansTheNearestDirtyTableAndThenTheNext) {
  TableController& nearer = *r->tables[0];
  TableController& farther = *r->tables[1];
  // The farther table is dirtied first on purpose: a janitor that served tables in the order they
  // became dirty would go to it and fail the test.
  MakeDirty(farther);
  MakeDirty(nearer);
  JanitorController& janitor = Hire();
  EXPECT_EQ(AutoSaveManager::CollectedTicketAmount(), 0);
  EXPECT_EQ(janitor.GetRelatedRestaurant(), r->manager) << "restaurant staff keep their restaurant";
  EXPECT_EQ(janitor.PlacementUpgradeController(), burgerUpgrades) << "and take the burger shop's upgrades";
  EXPECT_FLOAT_EQ(janitor.Stamina(), 600);
  ASSERT_EQ(PlayerData::Instance().NewHiredEmployeeData()->Count(), 1);
  EXPECT_EQ((*PlayerData::Instance().NewHiredEmployeeData())[0].employeePlacement, kCleaner);

  // The state machine is set up some time after the hire, so the test waits for it and then gives
  // it two frames to pick a state.
  ASSERT_TRUE(cw->sim().RunUntil([&] { return janitor.IsStateMachineInitialized(); }, 2));
  cw->sim().RunFrames(2);
  EXPECT_EQ(janitor.CurrentWanderState(), janitor.RestaurantCleanState.get());
  EXPECT_EQ(janitor.GetAssignedDirtyTable(), &nearer);
  ASSERT_TRUE(cw->sim().RunUntil([&] { return !nearer.IsTableDirty(); }, 30)) << "a janitor cleans a dirty table";
  // Checked at the moment the nearer table becomes clean, which shows that the tables are cleaned
  // one after the other.
  EXPECT_TRUE(farther.IsTableDirty());
  ASSERT_TRUE(cw->sim().RunUntil([&] { return !farther.IsTableDirty(); }, 30));
  cw->sim().RunFor(1);
  EXPECT_NE(janitor.CurrentWanderState(), janitor.RestaurantCleanState.get()) << "no dirty table left: it wanders";
}

TEST_F(JanitorTest, ATiredJanitorStopsWhereItIsAndOnceWokenCleansTheTable) {
  stamina->initialValue = 10;
  JanitorController& janitor = Hire();
  TableController& table = *r->tables[1];
  // With a stamina of 10 the janitor must still be awake after 14.5 s and asleep at most 2 s
  // later, so it tires between 14.5 and 16.5 s after the hire.
  cw->sim().RunFor(14.5);
  EXPECT_FALSE(janitor.IsFatique());
  // The table gets dirty only now, so the janitor tires before it can finish and there is work
  // left for when it wakes.
  MakeDirty(table);
  ASSERT_TRUE(cw->sim().RunUntil([&] { return janitor.IsFatique(); }, 2));
  cw->sim().RunFrames(2);
  EXPECT_EQ(janitor.CurrentWanderState(), janitor.RestaurantSleepState.get());
  const engine::Vector3 stoppedAt = janitor.GetTransform().Position();
  cw->sim().RunFor(3);
  // At its speed of 3.5 a janitor still walking could cover about 10 units in these 3 s, so 0.05
  // leaves room only for settling.
  EXPECT_LT(engine::Vector3::Distance(janitor.GetTransform().Position(), stoppedAt), 0.05f);
  EXPECT_TRUE(table.IsTableDirty()) << "a sleeping janitor cleans nothing";
  janitor.ResetFatique();
  // The 9 s limit is shorter than the stamina of 10, so the table has to be cleaned in the first
  // stretch after waking.
  ASSERT_TRUE(cw->sim().RunUntil([&] { return !table.IsTableDirty(); }, 9));
}

}  // namespace
}  // namespace airport
