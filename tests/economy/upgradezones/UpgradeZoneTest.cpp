// Staff upgrade zones: appearance with the second opened building of their kind, the popup opened
// by the player's entry and re-armed only far enough away, the re-entry guard, mini-games, and the
// door pair of the zone's room.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "economy/upgrades/UpgradeControllers.h"
#include "economy/upgradezones/RestaurantUpgradeBuilding.h"
#include "economy/upgradezones/StoreUpgradeBuilding.h"
#include "economy/upgradezones/UpgradeBuilding.h"
#include "economy/upgradezones/UpgradeZoneTrigger.h"
#include "engine/physics/Collider.h"
#include "foundation/routines/CoroutineController.h"
#include "minigames/switching/MiniGameController.h"
#include "tests/characters/support/PlayerWorld.h"
#include "tests/support/NavigationViews.h"
#include "ui/camera/CameraManager.h"
#include "ui/navigation/PopupManager.h"
#include "ui/popups/UpgradePopUpParams.h"

namespace airport {
namespace {

// Walks a player in and out of upgrade zones and checks popups, camera and doors. The fixture
// builds three zones: a check-in zone that stays hidden until two buildings of its kind have
// opened, and a shop and a restaurant zone that are open from the start. Open raises the building
// signal without making a building, WalkTo sets the player's position and runs the simulation, and
// ActivePopup tells what the popup manager shows. Time matters in nearly every test, since
// triggers need physics steps and the distance check, the re-entry guard and the closing animation
// each take a while.
class UpgradeZoneTest : public ::testing::Test {
 protected:
  UpgradeZoneTest() {
    engine::World& w = pw.world();
    popups = &w.CreateGameObject("Popups").AddComponent<PopupManager>();
    // The names have to match the content types the zones ask for; the tests compare the active
    // popup with them.
    test::AddViews<PopupView>(*popups, {"UpgradePopUp", "RestaurantUpgradePopUp", "StoreUpgradePopUp"});
    games = &w.CreateGameObject("Games", &pw.level->GetTransform()).AddComponent<MiniGameController>();
    controller =
        &w.CreateGameObject("CheckInUpgrades", &pw.level->GetTransform()).AddComponent<CheckInUpgradeController>();
    engine::GameObject& go = w.CreateGameObject("CI-Zone", &pw.level->GetTransform());
    // The check-in zone goes active only after its trigger, doors and references are in place.
    go.SetActive(false);
    go.GetTransform().SetPosition(kZone);
    engine::GameObject& triggerObject = w.CreateGameObject("Trigger", &go.GetTransform());
    auto& box = triggerObject.AddComponent<engine::BoxCollider>();
    box.SetTrigger(true);
    triggerObject.AddComponent<UpgradeZoneTrigger>();
    // The sign starts visible and the props start hidden. The zone swaps the two when it appears,
    // so each can be checked from its opposite state.
    sign = &w.CreateGameObject("ClosedSign", &go.GetTransform());
    props = &w.CreateGameObject("RoomProps", &go.GetTransform());
    props->SetActive(false);
    engine::GameObject& door = w.CreateGameObject("Door", &go.GetTransform());
    door.GetTransform().SetPosition(kDoor);
    door.AddComponent<engine::BoxCollider>().SetTrigger(true);
    left = &w.CreateGameObject("Left", &door.GetTransform());
    right = &w.CreateGameObject("Right", &door.GetTransform());
    doors = &door.AddComponent<UpgradeZoneDoorTrigger>();
    doors->_doorLeft = *left;
    doors->_doorRight = *right;
    zone = &go.AddComponent<UpgradeBuilding>();
    zone->_relatedEmployeeType = EmployeeType::CheckInEmployee;
    zone->_relatedBuildingType = BuildingType::CheckInBuilding;
    zone->_relatedUpgradeController = *controller;
    zone->_collider = box;
    zone->_disableOnActivate = {*sign};
    zone->_enableOnActivate = {*props};
    go.SetActive(true);
    // The shop and restaurant zones need no building count, so they have no building type, sign or
    // props.
    engine::GameObject& shop = w.CreateGameObject("FreeShopZone", &pw.level->GetTransform());
    shop.GetTransform().SetPosition(kShopZone);
    storeZone = &shop.AddComponent<FreeShopUpgradeBuilding>();
    storeZone->_relatedUpgradeController = *controller;
    engine::GameObject& shopTrigger = w.CreateGameObject("Trigger", &shop.GetTransform());
    shopTrigger.AddComponent<engine::BoxCollider>().SetTrigger(true);
    shopTrigger.AddComponent<FreeShopUpgradeZoneTrigger>();
    engine::GameObject& restaurant = w.CreateGameObject("RestaurantZone", &pw.level->GetTransform());
    restaurant.GetTransform().SetPosition(kRestaurantZone);
    restaurantZone = &restaurant.AddComponent<RestaurantUpgradeBuilding>();
    restaurantZone->_relatedUpgradeController = *controller;
    engine::GameObject& restaurantTrigger = w.CreateGameObject("Trigger", &restaurant.GetTransform());
    restaurantTrigger.AddComponent<engine::BoxCollider>().SetTrigger(true);
    restaurantTrigger.AddComponent<RestaurantUpgradeZoneTrigger>();
    camera = &w.CreateGameObject("CameraRig", &pw.level->GetTransform()).AddComponent<CameraManager>();
    // The player is moved off before any time passes, so that no test starts with someone already
    // inside a trigger.
    pw.MovePlayerTo(kAway);
    pw.sim().RunFor(1);
  }

  void Open(BuildingType type, bool onInitialize = false) {
    // The signal is static and reaches every listening zone; each zone picks out its own building
    // type.
    BuildingControllerBase::BuildingActivated.Raise(type, onInitialize);
  }
  /// Puts the player at `at` and lets the physics steps and the delayed exit run.
  void WalkTo(engine::Vector3 at, double seconds = 0.3) {
    // A jump, not a walk: the player crosses nothing on the way, and triggers notice the change at
    // a physics step.
    pw.MovePlayerTo(at);
    pw.sim().RunFor(seconds);
  }
  [[nodiscard]] std::string ActivePopup() const { return popups->ActiveContentType(); }

  // The spots lie at least 4 units apart, the closest pair being the zone and its door, so
  // standing at one never counts as being within a unit of another.
  static constexpr engine::Vector3 kZone{10, 0, 10};
  static constexpr engine::Vector3 kDoor{10, 0, 14};
  static constexpr engine::Vector3 kAway{3, 0, 3};
  static constexpr engine::Vector3 kShopZone{15, 0, 5};
  static constexpr engine::Vector3 kRestaurantZone{5, 0, 15};

  struct World : test::PlayerWorld {
    void MovePlayerTo(engine::Vector3 at) { player->GetTransform().SetPosition(at); }
  } pw;
  PopupManager* popups = nullptr;
  MiniGameController* games = nullptr;
  CheckInUpgradeController* controller = nullptr;
  UpgradeBuilding* zone = nullptr;
  FreeShopUpgradeBuilding* storeZone = nullptr;
  RestaurantUpgradeBuilding* restaurantZone = nullptr;
  CameraManager* camera = nullptr;
  UpgradeZoneDoorTrigger* doors = nullptr;
  engine::GameObject* sign = nullptr;
  engine::GameObject* props = nullptr;
  engine::GameObject* left = nullptr;
  engine::GameObject* right = nullptr;
};

TEST_F(UpgradeZoneTest, TheZoneShowsUpWithTheSecondOpenedBuildingOfItsKind) {
  EXPECT_FALSE(zone->_collider->IsEnabled()) << "hidden at the start";
  WalkTo(kZone);
  EXPECT_EQ(ActivePopup(), "") << "a hidden zone opens nothing";
  WalkTo(kAway);

  // A building of another kind must not count towards the two.
  Open(BuildingType::SecurityBuilding);
  // Buildings opened while the level starts count as well, so this is the first of the two.
  Open(BuildingType::CheckInBuilding, /*onInitialize=*/true);
  EXPECT_FALSE(zone->IsActive());
  EXPECT_TRUE(sign->ActiveSelf());
  Open(BuildingType::CheckInBuilding);
  EXPECT_TRUE(zone->IsActive());
  EXPECT_TRUE(zone->_collider->IsEnabled());
  EXPECT_FALSE(sign->ActiveSelf());
  EXPECT_TRUE(props->ActiveSelf());
  Open(BuildingType::CheckInBuilding);
  // The third building came after the zone had appeared, so the count stays at 2.
  EXPECT_EQ(zone->CurrentRelatedBuildingAmount(), 2) << "it stopped counting once shown";
}

TEST_F(UpgradeZoneTest, AZoneAppearingDuringPlayIsShownForASecondAndLeavingItReturnsTheCamera) {
  pw.sim().RunFor(1.5);  // past the rig's start pause
  struct Case {
    const char* name;
    bool onInitialize;
    bool shot;
  };
  for (const Case& c : {Case{"opened while the level starts", true, false}, Case{"opened during play", false, true}}) {
    // Each round makes a new zone. The one from the round before has already appeared and no
    // longer counts, so it does not react to the second round's buildings.
    engine::GameObject& go = pw.world().CreateGameObject("SEC-Zone", &pw.level->GetTransform());
    auto& security = go.AddComponent<UpgradeBuilding>();
    security._relatedEmployeeType = EmployeeType::SecurityEmployee;
    security._relatedBuildingType = BuildingType::SecurityBuilding;
    Open(BuildingType::SecurityBuilding, c.onInitialize);
    Open(BuildingType::SecurityBuilding, c.onInitialize);
    EXPECT_TRUE(security.IsActive()) << c.name;
    // Only a zone that appears during play gets the camera; one restored at level start must not
    // pull it away.
    EXPECT_EQ(camera->TutorialTarget(), c.shot ? &security.GetTransform() : nullptr) << c.name;
    // Just past the one second the shot lasts.
    pw.sim().RunFor(1.1);
    EXPECT_EQ(camera->TutorialTarget(), nullptr) << c.name << ": back to the follow camera";
  }
  Open(BuildingType::CheckInBuilding);
  Open(BuildingType::CheckInBuilding);
  WalkTo(kZone);
  // Puts a camera target back by hand, so there is one to drop when the player leaves.
  camera->SetTutorialVCamTarget(&zone->GetTransform(), 5, false);
  WalkTo(kAway, 0.05);
  EXPECT_EQ(camera->TutorialTarget(), nullptr) << "leaving returns the camera at once";
}

// This zone is open from the start, so no building has to open first. The test covers the popup's
// parameters, the distance check that runs after the player leaves the trigger, and its end when
// the zone is disabled.
TEST_F(UpgradeZoneTest, TheRestaurantZoneQueuesItsPopupAfterAPhysicsStepAndHasACheckOfItsOwn) {
  WalkTo(kRestaurantZone);
  ASSERT_EQ(ActivePopup(), "RestaurantUpgradePopUp");
  // The cast gives null for parameters of another type, so this also checks that the restaurant's
  // own kind was queued.
  auto params = std::dynamic_pointer_cast<RestaurantUpgradePopUpParams>(popups->ActiveParams());
  ASSERT_NE(params, nullptr);
  EXPECT_EQ(params->popupName, "Restaurant");
  EXPECT_EQ(params->upgradeController.Get(), controller);
  EXPECT_FALSE(restaurantZone->IsOpenable());
  // At 0.95 units the player has left the trigger but not the one-unit circle, so the check has to
  // go on running.
  WalkTo(kRestaurantZone + engine::Vector3{0.95f, 0, 0}, 0.5);
  EXPECT_TRUE(CoroutineController::IsCoroutineRunning(restaurantZone->DistanceCheckRoutineKey()));
  EXPECT_EQ(ActivePopup(), "RestaurantUpgradePopUp") << "within a unit the popup stays";
  restaurantZone->GetGameObject().SetActive(false);
  EXPECT_FALSE(CoroutineController::IsCoroutineRunning(restaurantZone->DistanceCheckRoutineKey()))
      << "disabling the zone stops its check";
  restaurantZone->GetGameObject().SetActive(true);
  // The check was stopped with the zone, so the player enters and leaves once more to start a new
  // one, which then closes the popup.
  WalkTo(kRestaurantZone);
  WalkTo(kAway, 1.0);
  EXPECT_EQ(ActivePopup(), "");
  EXPECT_TRUE(restaurantZone->IsOpenable());
}

// Opening the popup disarms the zone. Leaving the trigger is not enough to arm it again: the
// player has to get more than a unit away, which also closes the popup.
TEST_F(UpgradeZoneTest, EnteringOpensThePopupWhichReopensOnlyAfterThePlayerWentFarEnough) {
  Open(BuildingType::CheckInBuilding);
  Open(BuildingType::CheckInBuilding);
  WalkTo(kZone);
  ASSERT_EQ(ActivePopup(), "UpgradePopUp");
  auto params = std::dynamic_pointer_cast<UpgradePopUpParams>(popups->ActiveParams());
  ASSERT_NE(params, nullptr);
  EXPECT_EQ(params->popupName, "Check In");
  EXPECT_EQ(params->upgradeController.Get(), controller);
  EXPECT_EQ(params->popupEmployeeType, EmployeeType::CheckInEmployee);
  // Stays false until the player has gone far enough, so hovering at the edge cannot queue the
  // popup again and again.
  EXPECT_FALSE(zone->IsOpenable());

  // Out of the trigger but within 1 unit of the zone: the popup stays and nothing re-arms.
  WalkTo(kZone + engine::Vector3{0.95f, 0, 0}, 1.0);
  EXPECT_EQ(ActivePopup(), "UpgradePopUp");
  EXPECT_FALSE(zone->IsOpenable());
  WalkTo(kZone, 1.0);
  // The active popup would look the same either way, so the queue is what shows that no second one
  // was asked for.
  EXPECT_EQ(popups->Waiting().Count(), 0) << "a re-entry before going far enough opens nothing new";

  WalkTo(kAway, 1.0);
  EXPECT_EQ(ActivePopup(), "");
  EXPECT_TRUE(zone->IsOpenable());
  WalkTo(kZone);
  EXPECT_EQ(ActivePopup(), "UpgradePopUp") << "re-armed";
}

TEST_F(UpgradeZoneTest, EntriesWithinHalfASecondOfAnExitAndDuringMiniGamesCountForNothing) {
  Open(BuildingType::CheckInBuilding);
  Open(BuildingType::CheckInBuilding);
  WalkTo(kZone);
  WalkTo(kAway, 0.3);  // out, far, popup closed and openable again within the guard
  ASSERT_TRUE(zone->IsOpenable());
  // At most 0.4 s after the exit: 0.3 s away plus 0.1 s back, inside the guard of half a second
  // although the zone is openable.
  WalkTo(kZone, 0.1);
  EXPECT_EQ(ActivePopup(), "") << "within 0.5 s of the exit";
  // Long enough for the guard to run out, so the next refusal can only come from the mini-game.
  WalkTo(kAway, 1.0);

  games->currentMiniGameType = MiniGameType::Flight;
  WalkTo(kZone);
  EXPECT_EQ(ActivePopup(), "");
  // An ignored entry must not mark the player as busy either.
  EXPECT_FALSE(pw.player->IsBusyForPet);
  games->currentMiniGameType = MiniGameType::AirPort;
  // The earlier entry was ignored, so the player leaves and comes in again to make a new one.
  WalkTo(kAway, 1.0);
  WalkTo(kZone);
  EXPECT_EQ(ActivePopup(), "UpgradePopUp");
  EXPECT_TRUE(pw.player->IsBusyForPet);
}

TEST_F(UpgradeZoneTest, TheRoomsDoorsSwingOnlyOnceTheZoneHasAppeared) {
  int opened = 0;
  // Counts the door signal, so that the test sees both that it stays silent before the zone
  // appears and that it is raised once afterwards.
  engine::ScopedConnection c = UpgradeZoneDoorTrigger::OnDoorOpened.Add(*doors, [&] { ++opened; });
  WalkTo(kDoor, 1.0);
  EXPECT_EQ(opened, 0);
  EXPECT_NEAR(left->GetTransform().LocalEulerAngles().y, 0, 1e-3);
  WalkTo(kAway, 1.0);
  Open(BuildingType::CheckInBuilding);
  Open(BuildingType::CheckInBuilding);
  WalkTo(kDoor, 1.0);
  EXPECT_EQ(opened, 1);
  EXPECT_NEAR(left->GetTransform().LocalEulerAngles().y, 90, 1e-2);
  // The right door turns the other way: -90 degrees reads as 270.
  EXPECT_NEAR(right->GetTransform().LocalEulerAngles().y, 270, 1e-2);
  WalkTo(kAway, 1.0);
  // For a closed door the quaternion's w is 1. An Euler angle could read as just under 360 instead
  // of 0 and miss the tolerance.
  EXPECT_NEAR(left->GetTransform().LocalRotation().w, 1, 1e-3) << "closed again";
}

TEST_F(UpgradeZoneTest, AStoreZoneIsOpenFromTheStartAndReopensAfterTheWalkAway) {
  WalkTo(kShopZone);
  ASSERT_EQ(ActivePopup(), "StoreUpgradePopUp");
  auto params = std::dynamic_pointer_cast<StoreUpgradePopUpParams>(popups->ActiveParams());
  ASSERT_NE(params, nullptr);
  EXPECT_EQ(params->popupName, "Free Shop");
  EXPECT_EQ(params->upgradeController.Get(), controller);
  EXPECT_FALSE(storeZone->IsOpenable());
  WalkTo(kShopZone + engine::Vector3{0.95f, 0, 0}, 1.0);
  EXPECT_EQ(ActivePopup(), "StoreUpgradePopUp") << "within a unit the popup stays";
  // Long enough for the exit, the distance check and the closing animation.
  WalkTo(kAway, 0.45);
  EXPECT_EQ(ActivePopup(), "") << "closed with its 0.2 s animation";
  EXPECT_TRUE(storeZone->IsOpenable());
  // The player is back about 0.45 s after leaving, which the check-in zone would still ignore.
  WalkTo(kShopZone, 0.1);
  EXPECT_EQ(ActivePopup(), "StoreUpgradePopUp") << "no re-entry guard";
}

}  // namespace
}  // namespace airport
