// The shuttle driver's loop on the code-made VIP queue: it takes the boarding stop, opens its door
// and, once the shuttle is full, boards it and gives up after 10 s without a drive.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "airport/stages/ShutterManager.h"
#include "characters/staff/EmployeeModelController.h"
#include "characters/staff/EmployeeStateController.h"
#include "characters/staff/driver/ShuttleDriverController.h"
#include "economy/upgrades/UpgradeControllers.h"
#include "economy/upgrades/UpgradeTracks.h"
#include "engine/anim/Animator.h"
#include "engine/nav/DestinationSetter.h"
#include "engine/nav/PathAgent.h"
#include "engine/nav/PathRequester.h"
#include "engine/physics/Collider.h"
#include "minigames/vip/ShuttleBehaviour.h"
#include "minigames/vip/ShuttleController.h"
#include "tests/airport/support/FlightLevel.h"

namespace airport {
namespace {

// Sets up one purchased shuttle stop under a VIP queue, hires a driver and follows the driver's
// loop through simulated time. SetUp assembles the queue, the stop and the upgrades, and only then
// pays for the stop, so each test starts with a stop that is open for use. A driver claims the
// stop through its IsBeingProcessed flag, walks to the door zone and later to the entrance, and
// the tests read that flag together with the driver's own state and position. Filling the shuttle
// and keeping it busy are done by hand, so each test decides what the driver finds.
class ShuttleDriverTest : public test::FlightLevelTest {
 protected:
  void SetUp() override {
    MakeLevel();
    engine::World& w = level->world();
    engine::Transform& root = level->loop.cw->level->GetTransform();
    engine::GameObject& go = w.CreateGameObject("VIP-Queue", &root);
    // The queue is switched on only after its standing area, its stop and the manager that refers
    // to the standing area are all in place.
    go.SetActive(false);
    engine::GameObject& standing = w.CreateGameObject("VIP-Standing", &go.GetTransform());
    standing.AddComponent<StandingAreaManager>();
    stop = &MakeStop(go, "shuttle-1", engine::Vector3{6.5f, 0, 4.5f});
    go.AddComponent<ShutterManager>()._standingAreaManager = *standing.GetComponent<StandingAreaManager>();
    go.SetActive(true);

    engine::GameObject& upgrades = w.CreateGameObject("ShutterUpgrades", &root);
    upgrades.SetActive(false);
    auto& stamina = upgrades.AddComponent<ShutterStaminaUpgrade>();
    stamina._upgradeType = UpgradeType::Stamina;
    stamina.initialValue = 600;
    stamina.maxLevel = 10;
    upgrades.AddComponent<ShutterUpgradeController>()._staminaUpgrade = stamina;
    upgrades.SetActive(true);
    // The queue and the upgrades get a frame before the purchase.
    level->sim().Step();
    // The money has to be there before Buy, which would otherwise have nothing to pay with.
    AutoSaveManager::GainAndSave(100000);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a stop that
    // was not bought.
    ASSERT_TRUE(test::LoopLevel::Buy(*stop));
    level->sim().RunFor(0.1);
  }

  // The two places a driver visits lie in different directions from the stop. For a stop at (6.5,
  // 0, 4.5) the door zone is at (6.5, 0, 6.5) and the entrance at (8.5, 0, 4.5), about 2.8 apart,
  // so a distance check of 0.5 tells them apart.
  ShuttleController& MakeStop(engine::GameObject& parent, const std::string& id, engine::Vector3 at) {
    engine::World& w = level->world();
    engine::GameObject& go = w.CreateGameObject(id, &parent.GetTransform());
    go.GetTransform().SetPosition(at);
    go.AddComponent<BuildingContainer>();
    auto& info = go.AddComponent<BuildingInformation>();
    info._id = id;
    info._buildingType = BuildingType::Shuttle;
    auto& s = go.AddComponent<ShuttleController>();
    w.CreateGameObject("Vehicle", &go.GetTransform()).AddComponent<ShuttleBehaviour>();
    engine::GameObject& door = w.CreateGameObject("DoorZone", &go.GetTransform());
    door.GetTransform().SetPosition(at + engine::Vector3{0, 0, 2});
    auto& zone = door.AddComponent<engine::BoxCollider>();
    zone.SetTrigger(true);
    s._passengerAcceptanceInteractionZoneCollider = zone;
    engine::GameObject& entrance = w.CreateGameObject("DriveStart", &go.GetTransform());
    entrance.GetTransform().SetPosition(at + engine::Vector3{2, 0, 0});
    s._shuttleEnteranceActivationZone = entrance;
    return s;
  }

  // The animator and the model controller sit on a child object, while movement, state and the
  // driver itself are on the parent. Initialize is called right after activation, with no frame in
  // between, so the times in the tests count from the hire.
  ShuttleDriverController& Hire() {
    engine::World& w = level->world();
    engine::GameObject& go = w.CreateGameObject("Driver", &level->loop.cw->level->GetTransform());
    go.SetActive(false);
    go.GetTransform().SetPosition(engine::Vector3{2.5f, 0, 8.5f});
    go.AddComponent<engine::PathAgent>().SetSpeed(4);
    go.AddComponent<engine::PathRequester>();
    go.AddComponent<engine::DestinationSetter>();
    engine::GameObject& model = w.CreateGameObject("Model", &go.GetTransform());
    model.AddComponent<engine::Animator>().SetKeepStateOnDisable(true);
    model.AddComponent<EmployeeModelController>();
    go.AddComponent<ShuttleDriverAnimationController>();
    go.AddComponent<ShuttleDriverMovementController>();
    go.AddComponent<EmployeeStateController>();
    auto& driver = go.AddComponent<ShuttleDriverController>();
    go.SetActive(true);
    driver.Initialize(EmployeeType::ShuttleDriverEmployee);
    return driver;
  }

  static bool DoorOpen(const ShuttleController& s) { return s.GetShuttleBehaviour()->IsDoorOpened(); }

  ShuttleController* stop = nullptr;
};

TEST_F(ShuttleDriverTest, ADriverOpensTheBoardingStopsDoorAndBoardsItOnceFullUntilNoDriveComes) {
  ShuttleDriverController& driver = Hire();
  EXPECT_FLOAT_EQ(driver.Stamina(), 600) << "the shuttles' upgrades";
  level->sim().RunFor(0.9);
  EXPECT_FALSE(stop->IsBeingProcessed) << "the loop starts a second after the first frame";
  ASSERT_TRUE(level->sim().RunUntil([&] { return stop->IsBeingProcessed; }, 10));
  // The level has a single stop and this driver has claimed it, so there is none left to choose.
  EXPECT_EQ(driver.ChooseShuttle(), nullptr) << "a stop taken by a driver is not available";
  ASSERT_TRUE(level->sim().RunUntil([&] { return DoorOpen(*stop); }, 5)) << "the driver opens the door for boarding";
  // The door opens only once the driver has reached the interaction zone, so its position is
  // checked at that very moment.
  EXPECT_LT(
      engine::Vector3::Distance(driver.GetTransform().Position(), stop->InteractionZone()->GetTransform().Position()),
      0.5f);

  // Called directly in place of passengers walking in, so the shuttle counts as full as soon as
  // the test wants it to.
  stop->SaveLandingGateDatum(0, -1);  // the last VIP is aboard
  ASSERT_TRUE(level->sim().RunUntil([&] { return driver.IsTraveling; }, 5)) << "it boards the full shuttle";
  EXPECT_LT(engine::Vector3::Distance(driver.GetTransform().Position(),
                                      stop->ShuttleEntranceActivationZone()->GetTransform().Position()),
            0.5f);
  // The claim is held while the driver sits in the shuttle; it is released only after it gives up.
  EXPECT_TRUE(stop->IsBeingProcessed);
  // One second more than the 10 s wait, so a driver that stayed much longer would fail.
  ASSERT_TRUE(level->sim().RunUntil([&] { return !driver.IsTraveling; }, 11)) << "no drive within 10 s: it gives up";
  level->sim().RunFor(0.2);
  EXPECT_FALSE(stop->IsBeingProcessed);
}

TEST_F(ShuttleDriverTest, ADriverWithNothingToDoWaitsWandersOnceAndRests) {
  // Set before the hire, so the driver's very first look finds no stop to serve.
  stop->IsBusy = true;  // driving: nothing to serve
  ShuttleDriverController& driver = Hire();
  // The loop starts after about 1 s, so at 1.7 s the driver is already in its 3 s wait, which
  // lasts until about 4 s.
  level->sim().RunFor(1.7);
  EXPECT_TRUE(driver.IsBusy()) << "idle, it waits 3 s";
  const engine::Vector3 start = driver.GetTransform().Position();
  // This brings the time to about 3.2 s, still inside the wait, so the driver must not have moved.
  level->sim().RunFor(1.5);
  EXPECT_LT(engine::Vector3::Distance(driver.GetTransform().Position(), start), 0.05f);
  // The stop is free again from here, yet the driver first finishes its wait, walk and rest; only
  // then does it look for a stop again.
  stop->IsBusy = false;
  ASSERT_TRUE(level->sim().RunUntil([&] { return !driver.IsBusy(); }, 30)) << "after its walk and 5 s of rest";
  ASSERT_TRUE(level->sim().RunUntil([&] { return stop->IsBeingProcessed; }, 8)) << "and it looks again";
}

}  // namespace
}  // namespace airport
