// The second, third and fourth airports played for a minute with every building bought: the game
// runs cleanly, and passengers walk into a restaurant, and into a store where the airport has stores.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "airport/buildings/BuildingControllerBase.h"
#include "airport/game/InGameController.h"
#include "airport/game/LevelBehaviour.h"
#include "airport/stages/QueueManager.h"
#include "airport/stages/StandingBehaviour.h"
#include "characters/buyzones/BuildingContainer.h"
#include "characters/passengers/PassengerController.h"
#include "characters/player/PlayerController.h"
#include "characters/tickets/AutoSaveManager.h"
#include "economy/restaurants/RestaurantManager.h"
#include "economy/stores/StoreManager.h"
#include "economy/upgradezones/RestaurantUpgradeBuilding.h"
#include "economy/vending/VendingMachineController.h"
#include "engine/camera/VirtualCamera.h"
#include "playerdata/PlayerData.h"
#include "services/gm/GmPreferences.h"
#include "services/gm/QorGm.h"
#include "services/gm/QorGmRemoteSettings.h"
#include "tests/airport/game/GameRun.h"
#include "ui/camera/CameraManager.h"

namespace airport {
namespace {

using engine::GameObject;
using engine::LogType;
using engine::Vector3;

// Plays the later airports through the real boot and zone change, once for their economy and once
// for their camera and restaurant upgrade zones. The first test buys the buildings, staffs them,
// gathers the spots where customers stand, and samples passenger positions against those spots for
// a minute. The second looks at camera priorities and moves the player on and off the upgrade
// zones. Both write the player data before the first scene loads, and both end by requiring a log
// without errors.
struct Airport {
  const char* name;
  AirportZone zone;
  bool stores;
};

/// The places a customer of the commerce building under `manager` stands on: its stands and
/// seats, and the slots of its buildings' queues.
std::vector<Vector3> PlacesOf(const GameObject& manager) {
  std::vector<Vector3> places;
  for (const StandingBehaviour* stand : manager.GetComponentsInChildren<StandingBehaviour>(true))
    places.push_back(stand->GetTransform().Position());
  // Slots run back from the queue's own position along its local negative z, one unit apart. A
  // capacity of 3 gives local z of 0, -1 and -2, which TransformPoint turns into world positions,
  // so a rotated queue is handled too. A capacity of zero adds nothing.
  for (const QueueManager* queue : manager.GetComponentsInChildren<QueueManager>(true))
    for (int i = 0; i < queue->Capacity; ++i)
      places.push_back(queue->GetTransform().TransformPoint(Vector3{0, 0, -static_cast<float>(i)}));
  return places;
}

// True as soon as one passenger is near one place. An empty list on either side gives false, which
// is what the airport without stores relies on.
bool AnyoneOn(const std::vector<PassengerController*>& passengers, const std::vector<Vector3>& places) {
  for (const PassengerController* p : passengers)
    for (const Vector3& place : places) {
      const Vector3 at = p->GetTransform().Position();
      const float dx = at.x - place.x;
      const float dz = at.z - place.z;
      // Height is ignored, and squared lengths are compared to avoid a square root. Offsets of 0.3
      // and 0.3 give 0.18, under 0.25, so the passenger is on the place; 0.4 and 0.4 give 0.32 and
      // do not count.
      if (dx * dx + dz * dz < 0.5f * 0.5f) return true;
    }
  return false;
}

class OtherAirportsPlayTest : public ::testing::TestWithParam<Airport> {};

TEST_P(OtherAirportsPlayTest, AMinuteWithEveryBuildingBoughtFeedsAndSellsToPassengers) {
  const Airport& c = GetParam();
  test::TempFolder install;
  test::LevelRun run(install);
  // Starting the run and loading the first scene are separate calls here, so that the player data
  // can be written between them and is in place when the game boots.
  run.Start();
  // As after the first airport: passengers come without the tutorial, the first customer was shown.
  PlayerData::Instance().SetTutorialStep(20);
  PlayerData::Instance().SetFirstCustomerShown(true);
  ASSERT_TRUE(run.LoadFirstScene("Boot"));
  ASSERT_TRUE(run.sim().RunUntil(
      [] { return InGameController::Instance() != nullptr && InGameController::Instance()->CurrentLevel; }, 5.0));
  // The vending machine switch is set before travelling, so the new level loads with it on; the
  // check for a visible machine further down depends on this.
  ASSERT_TRUE(GmPreferences::SetString(QorGmRemoteSettings::_remoteSettingsKey, R"({"vendingMachineEnabled":true})"));
  QorGm::RemoteSettings().InitializeOffline();
  InGameController& game = *InGameController::Instance();
  game.ChangeZone(c.zone);
  ASSERT_TRUE(run.sim().RunUntil([&] { return game.CurrentZone == c.zone && !game.IsChangingZone(); }, 5.0));
  run.sim().RunFor(1.0);
  GameObject& level = game.CurrentLevel->GetGameObject();

  AutoSaveManager::GainAndSave(1'000'000);
  int bought = 0;
  for (BuildingContainer* container : level.GetComponentsInChildren<BuildingContainer>(true))
    bought += container->TryBuy();
  const std::vector<BuildingControllerBase*> buildings = level.GetComponentsInChildren<BuildingControllerBase>(true);
  // Proves no more than that one purchase went through. The loop below is the stronger check, as
  // it asks each building that has a container whether it was activated.
  EXPECT_GT(bought, 0);
  for (BuildingControllerBase* b : buildings) {
    if (b->GetGameObject().GetComponent<BuildingContainer>() == nullptr) continue;  // opens by itself
    EXPECT_TRUE(b->IsActivated) << b->GetGameObject().Name();
    // A stand-in worker on every work spot.
    if (b->OpenedBuildingActivationZone() != nullptr) b->OnCharacterEnterForProcess(true);
  }
  run.sim().RunFor(0.5);
  EXPECT_TRUE(std::ranges::any_of(level.GetComponentsInChildren<VendingMachineController>(true), [](const auto* m) {
    return m->GetGameObject().ActiveInHierarchy();
  })) << "the machines show with their switch on";

  std::vector<Vector3> restaurants;
  for (const RestaurantManager* m : level.GetComponentsInChildren<RestaurantManager>(true))
    for (const Vector3& p : PlacesOf(m->GetGameObject())) restaurants.push_back(p);
  std::vector<Vector3> stores;
  for (const StoreManager* m : level.GetComponentsInChildren<StoreManager>(true))
    for (const Vector3& p : PlacesOf(m->GetGameObject())) stores.push_back(p);
  // An empty list would make the later restaurant check fail for want of places, not for want of
  // passengers, so the test stops here instead.
  ASSERT_FALSE(restaurants.empty());
  // The level must agree with its parameter in both directions: stores where they are expected,
  // and none in the fourth airport.
  EXPECT_EQ(stores.empty(), !c.stores);

  bool ate = false;
  bool shopped = false;
  // 240 steps of 0.25 s make 60 s. Sampling along the way matters because a passenger may have
  // come and gone by the end of the minute.
  for (int step = 0; step < 240; ++step) {  // a minute, looked at every quarter second
    run.sim().RunFor(0.25);
    // Fetched again at each step, so no passenger pointer is kept while the simulation runs and
    // may remove its owner.
    const std::vector<PassengerController*> passengers = run.world().FindObjectsOfType<PassengerController>();
    // Once set, the flag short-circuits the search, so the scan over all places stops for
    // restaurants after the first hit, and likewise for stores.
    ate = ate || AnyoneOn(passengers, restaurants);
    shopped = shopped || AnyoneOn(passengers, stores);
  }
  EXPECT_TRUE(ate) << "a passenger walked into a restaurant";
  // In the fourth airport the store list is empty, so `shopped` stays false and equals the
  // parameter.
  EXPECT_EQ(shopped, c.stores) << "a passenger walked into a store";
  EXPECT_TRUE(run.sim().Logs(LogType::Error).empty()) << run.sim().Logs(LogType::Error).front();
}

TEST_P(OtherAirportsPlayTest, TheLevelsCameraRigPlaysShotsAndItsRestaurantZonesTakeThePlayer) {
  const Airport& c = GetParam();
  test::TempFolder install;
  test::LevelRun run(install);
  run.Start();
  PlayerData::Instance().SetTutorialStep(20);
  ASSERT_TRUE(run.LoadFirstScene("Boot"));
  ASSERT_TRUE(run.RunUntilLevelInPlay());
  InGameController& game = *InGameController::Instance();
  game.ChangeZone(c.zone);
  ASSERT_TRUE(run.sim().RunUntil([&] { return game.CurrentZone == c.zone && !game.IsChangingZone(); }, 5.0));
  GameObject& level = game.CurrentLevel->GetGameObject();
  // Drops what booting and travelling logged, so the closing checks for warnings and errors speak
  // for the camera and the zones alone.
  run.sim().ClearLogs();

  CameraManager* rig = CameraManager::Instance();
  ASSERT_NE(rig, nullptr);
  // Rules out a rig left over from the main scene's level: the current instance must sit under the
  // level just loaded.
  EXPECT_TRUE(rig->GetGameObject().GetTransform().IsChildOf(level.GetTransform())) << "the rig is the level's own";
  engine::VirtualCamera* follow = rig->_followVCam.Get();
  engine::VirtualCamera* start = rig->_startVCam.Get();
  engine::VirtualCamera* tutorial = rig->_tutorialVCam.Get();
  ASSERT_TRUE(follow != nullptr && start != nullptr && tutorial != nullptr);
  const auto* player = level.GetComponentInChildren<PlayerController>();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(follow->Follow(), &player->GetTransform());
  // Runs past the opening shot. Afterwards the start camera has priority 0 and the follow camera
  // more than that, so the follow camera outranks it.
  run.sim().RunFor(2.1);
  EXPECT_EQ(start->Priority(), 0) << "the opening shot is over";
  EXPECT_GT(follow->Priority(), 0);
  const auto zones = level.GetComponentsInChildren<RestaurantUpgradeBuilding>();
  ASSERT_EQ(zones.size(), 2U);
  // The zone serves merely as a convenient target. The tutorial camera must take it and raise its
  // priority within the call, as no frame is run before the two checks.
  rig->SetTutorialVCamTarget(&zones.front()->GetTransform(), 1, false);
  EXPECT_EQ(tutorial->Priority(), CameraManager::kTutorialPriority) << "a shot plays";
  EXPECT_EQ(tutorial->Follow(), &zones.front()->GetTransform());
  run.sim().RunFor(1.1);
  EXPECT_EQ(tutorial->Priority(), 0) << "back to the follow camera";

  // The zones are tried in turn, and the player leaves one before entering the next, so the first
  // expectation on each zone also shows that the previous visit left it openable.
  for (RestaurantUpgradeBuilding* zone : zones) {
    SCOPED_TRACE(zone->GetGameObject().Name());
    EXPECT_NE(zone->GetRestaurantManager(), nullptr);
    EXPECT_TRUE(zone->IsOpenable());
    const auto* trigger = zone->GetGameObject().GetComponentInChildren<RestaurantUpgradeZoneTrigger>();
    ASSERT_NE(trigger, nullptr);
    player->GetTransform().SetPosition(trigger->GetTransform().Position());
    run.sim().RunFor(0.2);
    EXPECT_FALSE(zone->IsOpenable()) << "the player standing on it opened its popup";
    // Six units along negative z take the player off the trigger, and a second of play lets the
    // zone notice.
    player->GetTransform().SetPosition(player->GetTransform().Position() + Vector3{0, 0, -6});
    run.sim().RunFor(1.0);
    EXPECT_TRUE(zone->IsOpenable()) << "walking away closes it";
  }
  EXPECT_TRUE(run.sim().Logs(LogType::Warning).empty()) << run.sim().Logs(LogType::Warning).front();
  EXPECT_TRUE(run.sim().Logs(LogType::Error).empty()) << run.sim().Logs(LogType::Error).front();
}

// Three airports and two tests make six cases. The last value says whether the level is expected
// to have stores, and the first test checks it against the level itself.
INSTANTIATE_TEST_SUITE_P(Airports, OtherAirportsPlayTest,
                         ::testing::Values(Airport{"Second", AirportZone::Zone2, true},
                                           Airport{"Third", AirportZone::Zone3, true},
                                           Airport{"Fourth", AirportZone::Zone4, false}),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace airport
