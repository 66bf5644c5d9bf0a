// The VIP shuttles of the first airport as the content builds them: a stop's quota and its saved
// record, boarding through the door zone into the roof and the VIP ticket pile, the drive-start
// gauge, the road drive under the finger with its obstacles and houses, the road's end, a hired
// driver's timed drive, and restarts that keep every airport's shuttle records.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "airport/game/InGameController.h"
#include "airport/game/LevelBehaviour.h"
#include "airport/generation/PassengerGenerator.h"
#include "airport/stages/ShutterManager.h"
#include "airport/wings/VIPController.h"
#include "characters/buyzones/BuildingContainer.h"
#include "characters/input/InputController.h"
#include "characters/passengers/PassengerController.h"
#include "characters/player/PlayerController.h"
#include "characters/staff/driver/ShuttleDriverController.h"
#include "characters/tickets/AutoSaveManager.h"
#include "characters/tickets/CollectibleBulkBehaviour.h"
#include "economy/hiring/EmployeeManager.h"
#include "engine/nav/Spline.h"
#include "engine/nav/SplineFollower.h"
#include "engine/physics/Collider.h"
#include "minigames/vip/HouseBehaviour.h"
#include "minigames/vip/HouseTrigger.h"
#include "minigames/vip/RoadBehaviour.h"
#include "minigames/vip/ShuttleBehaviour.h"
#include "minigames/vip/ShuttleController.h"
#include "minigames/vip/VIPMiniGameManager.h"
#include "playerdata/PlayerData.h"
#include "progression/missions/QuestPropagation.h"
#include "tests/airport/game/GameRun.h"

namespace airport {
namespace {

using engine::Vector3;

/// The first airport in play with its VIP lot and first shuttle stop bought.
class VipAirport {
 public:
  // The order matters: the tutorial step is set before the scene loads, the money is gained before
  // the purchases, and the VIP lot is bought before the stop. The remaining pointers are fetched
  // last, after half a second in which the bought buildings can set themselves up. The checks are
  // EXPECT because the ASSERT macros return from the function, which a constructor does not allow.
  explicit VipAirport(const test::TempFolder& install) : run(install) {
    run.Start();
    PlayerData::Instance().SetTutorialStep(20);
    EXPECT_TRUE(run.LoadFirstScene("Boot"));
    EXPECT_TRUE(run.RunUntilLevelInPlay());
    run.sim().RunFor(1.0);
    level = &InGameController::Instance()->CurrentLevel->GetGameObject();
    AutoSaveManager::GainAndSave(100'000);
    const auto stops = level->GetComponentsInChildren<ShuttleController>(true);
    EXPECT_EQ(stops.size(), 2U);
    // Position in this list matters to the tests: the first stop is the one saved as
    // "a1.shuttle.1", and the second serves as the hired drive's stop.
    stop = stops.front();
    EXPECT_TRUE(level->GetComponentInChildren<VIPController>(true)
                    ->GetGameObject()
                    .GetComponent<BuildingContainer>()
                    ->TryBuy());
    EXPECT_TRUE(stop->GetGameObject().GetComponent<BuildingContainer>()->TryBuy());
    run.sim().RunFor(0.5);
    vehicle = stop->GetShuttleBehaviour();
    drive = VIPMiniGameManager::Instance();
    player = PlayerController::Find();
    queue = level->GetComponentInChildren<ShutterManager>(true);
  }

  [[nodiscard]] CollectibleBulkBehaviour& Pile() const { return *drive->TicketBulk(); }

  /// Moves the player onto a point (its contact collider follows at the next physics step).
  void StandAt(Vector3 point) {
    player->GetTransform().SetPosition(point);
    run.sim().Step();
  }
  // Takes the player out of the stop's zones, which resets the drive-start gauge and leaves a
  // filled stop to a hired driver.
  void StandAway() { StandAt(Vector3{0, 0, -24}); }

  /// The player stands in the door zone and VIPs come as the generator makes them until the
  /// stop's quota is aboard.
  bool Fill() {
    StandAt(stop->InteractionZone()->GetTransform().Position());
    PassengerGenerator& generator = *PassengerGenerator::Instance();
    int made = 0;
    return run.sim().RunUntil(
        [&] {
          // Tops the queue up by one attempt per check while fewer than three VIPs wait. The
          // counter includes attempts that yield nobody usable, so the generator is called at most
          // 30 times, well above the largest quota of nine.
          if (queue->VIPPassengerAvailabilityDict().size() < 3 && made < 30) {
            PassengerController* vip = generator.GenerateOnePassenger(generator.VipGenerationPoint(), true);
            // The generator may return null or a passenger who is no VIP; neither is queued here.
            if (vip != nullptr && vip->IsVIP()) queue->RegisterPassenger(*vip);
            ++made;
          }
          // Readiness alone is not enough: the second condition also waits for the last accepted
          // passenger, so callers can compare roof pieces and tickets with the quota straight
          // away.
          return stop->IsReadyForLanding() && !stop->IsWaitingForLastAcceptedPassenger;
        },
        90.0);
  }

  /// Fills the stop and stands in its drive-start zone until the drive begins.
  bool StartDrive() {
    // A failed boarding ends the attempt at once. The three-second limit gives the two-second
    // gauge one second to spare.
    if (!Fill()) return false;
    StandAt(stop->ShuttleEntranceActivationZone()->GetTransform().Position());
    return run.sim().RunUntil([] { return VIPMiniGameManager::InProgress; }, 3.0);
  }

  [[nodiscard]] float Speed() const { return vehicle->SplineController()->Speed(); }
  // Raises the shared input event once, with no position of interest. The drive treats the finger
  // as down until Lift is raised, so a test need not repeat the press while time runs.
  static void Press() { InputController::PointerDown.Raise(engine::Vector2{}); }
  static void Lift() { InputController::PointerUp.Raise(); }

  /// The current road's first house of the kind.
  [[nodiscard]] HouseTrigger* House(bool drop) const {
    // Searches inactive objects too. The kind is read from the house above the trigger, so every
    // trigger on the road needs a HouseBehaviour among its parents. The result is null when the
    // road has no such house, which callers have to check.
    for (HouseTrigger* zone : drive->CurrentRoad()->GetGameObject().GetComponentsInChildren<HouseTrigger>(true))
      if (zone->GetGameObject().GetComponentInParent<HouseBehaviour>(true)->IsDropHouse() == drop) return zone;
    return nullptr;
  }

  // The raw pointers below refer to objects in this run's world and are good only while that level
  // stays loaded.
  test::LevelRun run;
  engine::GameObject* level = nullptr;
  ShuttleController* stop = nullptr;
  ShuttleBehaviour* vehicle = nullptr;
  VIPMiniGameManager* drive = nullptr;
  PlayerController* player = nullptr;
  ShutterManager* queue = nullptr;
};

TEST(VipDriveTest, EveryTripDrawsAQuotaOfFiveToNineSavedUnderTheStopsId) {
  test::TempFolder install;
  VipAirport a(install);
  auto saved = [&] {
    // The record is looked up by ID on each call, since saving changes its place in the list. It
    // is returned by value, so a later save cannot alter what the caller holds.
    const auto list = PlayerData::Instance().ShuttleData();
    for (int i = 0; i < list->Count(); ++i)
      if ((*list)[i].ID == "a1.shuttle.1") return (*list)[i];
    return ShuttleData{};
  };
  std::set<std::int32_t> drawn;
  for (int trip = 0; trip < 60; ++trip) {
    // Trip 0 checks the quota drawn when the stop was bought; each later trip draws a new one.
    if (trip > 0) a.stop->RestartPassengerAdmission();
    ASSERT_EQ(saved().quota, a.stop->Quota()) << "trip " << trip;
    EXPECT_EQ(saved().remainingNumberOfPassengers, a.stop->Quota()) << "everyone still to board";
    drawn.insert(a.stop->Quota());
  }
  // Sixty draws make a missing value very unlikely: if the five quotas are equally likely, one
  // given value stays away with a chance of 0.8 to the power of 60, under two in a million.
  EXPECT_EQ(drawn, (std::set<std::int32_t>{5, 6, 7, 8, 9}));
  const auto list = PlayerData::Instance().ShuttleData();
  EXPECT_EQ((*list)[list->Count() - 1].ID, "a1.shuttle.1") << "a changed record goes to the end of the list";
}

TEST(VipDriveTest, BoardedVipsFillTheRoofAndPayTwoTicketsEachIntoTheVipPile) {
  test::TempFolder install;
  VipAirport a(install);
  int signals = 0;
  QuestPropagation::ShuttlePassengerPropagation.Add(a.run.world().CurrentOwner(), [&] { ++signals; });
  // The pile is measured as a difference, so tickets already lying there do not count.
  const int before = a.Pile().CurrentCollectibleCount();
  ASSERT_TRUE(a.Fill());
  const std::int32_t q = a.stop->Quota();
  EXPECT_EQ(a.stop->CurrentNumberOfPassengers(), q);
  // A quota of 7, for example, must add 14 tickets and 7 roof pieces and raise 7 signals.
  EXPECT_EQ(a.Pile().CurrentCollectibleCount() - before, 2 * q);
  EXPECT_TRUE(a.Pile().IsReady);
  EXPECT_EQ(a.vehicle->RoofCount(), q);
  EXPECT_EQ(signals, q) << "one mission signal per boarded VIP";
  EXPECT_FALSE(a.stop->InteractionZone()->IsEnabled()) << "boarding is over";
  EXPECT_TRUE(a.stop->ShuttleEntranceActivationZone()->ActiveSelf()) << "the drive-start zone shows";
  EXPECT_FALSE(a.vehicle->IsDoorOpened());
}

TEST(VipDriveTest, TwoSecondsInTheDriveStartZoneStartTheDriveAndLeavingEarlyDoesNot) {
  test::TempFolder install;
  VipAirport a(install);
  ASSERT_TRUE(a.Fill());
  const Vector3 zone = a.stop->ShuttleEntranceActivationZone()->GetTransform().Position();
  a.StandAt(zone);
  // Short of the two seconds on purpose. Had the gauge kept this 1.5 s, the second visit would
  // start the drive after another 0.5 s and fail the check at 1.8 s.
  a.run.sim().RunFor(1.5);
  EXPECT_FALSE(VIPMiniGameManager::InProgress);
  a.StandAway();
  a.run.sim().RunFor(1.0);
  EXPECT_FALSE(VIPMiniGameManager::InProgress) << "leaving stops the gauge";
  // A value of 1 is the gauge at rest, so the reset goes back to full and not to zero.
  EXPECT_FLOAT_EQ(a.stop->Fill(), 1.0f) << "and resets it";
  a.StandAt(zone);
  a.run.sim().RunFor(1.8);
  EXPECT_FALSE(VIPMiniGameManager::InProgress);
  // Together with the 1.8 s already spent in the zone, this accepts a start up to 2.3 s after
  // arrival.
  ASSERT_TRUE(a.run.sim().RunUntil([] { return VIPMiniGameManager::InProgress; }, 0.5));
  EXPECT_TRUE(a.stop->IsBusy);
  EXPECT_EQ(a.player->GetTransform().Parent(), &a.vehicle->GetTransform()) << "the player rides inside";
  EXPECT_FALSE(a.player->IsMovementEnabled());
}

TEST(VipDriveTest, TheFingerDrivesTheShuttleAndObstaclesStopItOnlyWhileMoving) {
  test::TempFolder install;
  VipAirport a(install);
  ASSERT_TRUE(a.StartDrive());
  EXPECT_FLOAT_EQ(a.Speed(), 0);
  VipAirport::Press();
  // The first sample falls inside the 0.25 s ramp and the second, at 0.3 s, just after it, so both
  // the gradual rise and its end are checked.
  a.run.sim().RunFor(0.15);
  EXPECT_GT(a.Speed(), 0);
  EXPECT_LT(a.Speed(), VIPMiniGameManager::MaxSpeed);
  a.run.sim().RunFor(0.15);
  EXPECT_FLOAT_EQ(a.Speed(), VIPMiniGameManager::MaxSpeed) << "15 within 0.25 s";
  EXPECT_EQ(a.vehicle->GetShuttleStatus(), ShuttleStatus::Moving);

  // An obstacle while moving: a dead stop, then full speed again within 0.25 s.
  const std::int32_t roof = a.vehicle->RoofCount();
  // The hit is called directly, so the test picks its moment instead of depending on where the
  // road's obstacles stand.
  a.vehicle->OnObstacleHit();
  EXPECT_FLOAT_EQ(a.Speed(), 0);
  EXPECT_EQ(a.vehicle->RoofCount(), roof - 1) << "a piece falls off the roof";
  a.run.sim().RunFor(0.3);
  EXPECT_FLOAT_EQ(a.Speed(), VIPMiniGameManager::MaxSpeed);

  VipAirport::Lift();
  // Samples at 0.5 s and 0.8 s after lifting bracket the 0.75 s braking time.
  a.run.sim().RunFor(0.5);
  EXPECT_GT(a.Speed(), 0) << "braking takes 0.75 s";
  a.run.sim().RunFor(0.3);
  EXPECT_FLOAT_EQ(a.Speed(), 0);
  EXPECT_EQ(a.vehicle->GetShuttleStatus(), ShuttleStatus::Idle);
  EXPECT_FALSE(a.vehicle->CurrentTrails().empty()) << "letting go lays trails";

  // An obstacle while the finger is up only knocks a piece off.
  a.vehicle->OnObstacleHit();
  // Waits longer than the 0.25 s recovery: with the finger up, a hit must not set the shuttle
  // moving again.
  a.run.sim().RunFor(0.3);
  EXPECT_FLOAT_EQ(a.Speed(), 0);
  EXPECT_EQ(a.vehicle->RoofCount(), roof - 2);

  // Pressing again during braking speeds up from where the speed is.
  VipAirport::Press();
  a.run.sim().RunFor(0.3);
  VipAirport::Lift();
  // Stops partway through braking, so the speed is neither zero nor full; a linear brake would
  // leave about 11 of 15 after 0.2 s.
  a.run.sim().RunFor(0.2);
  const float braking = a.Speed();
  VipAirport::Press();
  a.run.sim().Step();
  // Only one step has passed since the press. A ramp restarted from zero would fall below this
  // bound, while one that continues from the braking speed stays above it.
  EXPECT_GE(a.Speed(), braking * 0.9f);
  a.run.sim().RunFor(0.3);
  EXPECT_FLOAT_EQ(a.Speed(), VIPMiniGameManager::MaxSpeed);
}

TEST(VipDriveTest, TheRoadsEndUnloadsThePickedUpVipsAndStartsTheNextTripOnANewRoad) {
  test::TempFolder install;
  VipAirport a(install);
  // Taken before the drive, because the player then travels with the shuttle and this is the spot
  // to return to.
  const Vector3 dropPos = a.stop->ShuttleEntranceActivationZone()->GetTransform().Position();
  ASSERT_TRUE(a.StartDrive());
  // Kept to tell the old road from its replacement; once the drive has ended, only the address is
  // compared.
  const RoadBehaviour* road = a.drive->CurrentRoad();
  ASSERT_NE(road, nullptr);
  std::vector<MissionStageType> driven;
  QuestPropagation::PassengerDrivenPropagation.Add(a.run.world().CurrentOwner(),
                                                   [&](MissionStageType s) { driven.push_back(s); });

  // The same pick-up house twice gives two VIPs; a drop house takes nothing from the count.
  engine::Collider& body = *a.vehicle->GetGameObject().GetComponent<engine::Collider>();
  ASSERT_TRUE(body.IsEnabled()) << "the shuttle's collider is on for the player's drive";
  HouseTrigger* pickUp = a.House(false);
  HouseTrigger* drop = a.House(true);
  ASSERT_NE(pickUp, nullptr);
  ASSERT_NE(drop, nullptr);
  // The triggers are called by hand with the shuttle's own collider, so the count does not depend
  // on the shuttle having reached a house.
  pickUp->OnTriggerEnter(body);
  pickUp->OnTriggerEnter(body);
  drop->OnTriggerEnter(body);
  EXPECT_EQ(a.vehicle->PickedUpPassengerCount(), 2);

  // Held to the end of the road (160 m at 15 m/s), past every house of the road.
  int pickUpHouses = 0;
  // Counted before the drive is finished, since the road is replaced at its end.
  for (const HouseBehaviour* house : road->GetGameObject().GetComponentsInChildren<HouseBehaviour>(true))
    if (!house->IsDropHouse()) ++pickUpHouses;
  VipAirport::Press();
  // At full speed the road takes about 10.7 s, so 20 s leaves room for the ramp and for obstacles
  // hit on the way.
  ASSERT_TRUE(a.run.sim().RunUntil([] { return !VIPMiniGameManager::InProgress; }, 20.0));
  VipAirport::Lift();
  // Both numbers are read right at the end of the drive. Unloading then adds tickets and brings
  // the passenger count back to zero, so a later reading would lose the baseline.
  const int pileAtEnd = a.Pile().CurrentCollectibleCount();
  const std::int32_t picked = a.vehicle->PickedUpPassengerCount();
  // With three pick-up houses, for example, the total is 5: the house triggered twice by hand
  // gives another VIP when the shuttle passes it.
  EXPECT_EQ(picked, 2 + pickUpHouses) << "each pick-up house passed gave one";
  EXPECT_EQ(driven, (std::vector<MissionStageType>{MissionStageType::ShuttleMiniGame}));
  EXPECT_EQ(a.player->GetTransform().Parent(), &a.level->GetTransform()) << "back under the level";
  EXPECT_LT(Vector3::Distance(a.player->GetTransform().Position(), dropPos), 0.01f)
      << "where the drive began, not at the shuttle";
  EXPECT_TRUE(a.player->IsMovementEnabled());
  EXPECT_FALSE(a.stop->IsBusy);
  EXPECT_FALSE(a.stop->IsReadyForLanding()) << "a new trip boards";
  EXPECT_GE(a.stop->Quota(), ShuttleController::kQuotaMin);
  EXPECT_LE(a.stop->Quota(), ShuttleController::kQuotaMax);
  EXPECT_NE(a.drive->CurrentRoad(), road) << "the next drive gets a new road";
  // The wait grows with the load: five VIPs get 2.5 s, made up of 0.4 s each and half a second to
  // spare.
  a.run.sim().RunFor(0.4 * picked + 0.5);
  EXPECT_EQ(a.Pile().CurrentCollectibleCount() - pileAtEnd, 2 * picked) << "two tickets per unloaded VIP";
  EXPECT_EQ(a.vehicle->PickedUpPassengerCount(), 0);
  int onward = 0;
  // The stage has to be checked as well, because other VIPs, such as those still queuing for the
  // shuttle, may be in the level.
  for (const PassengerController* p : a.level->GetWorld().FindObjectsOfType<PassengerController>())
    if (p->IsVIP() && p->currentStage() == StageType::LandingGate) ++onward;
  EXPECT_EQ(onward, picked) << "the unloaded VIPs go on to the gates (no store is open)";
  EXPECT_EQ(a.vehicle->RoofCount(), 0);
  EXPECT_LT(
      Vector3::Distance(a.vehicle->GetTransform().Position(), a.stop->GetTransform().Position() + Vector3{1.5f, 0, 0}),
      0.01f)
      << "parked at its stop again";
}

TEST(VipDriveTest, AHiredDriversDriveLastsTenSecondsOnTheSameRoadAndUnloadsOneToSix) {
  test::TempFolder install;
  VipAirport a(install);
  a.StandAway();
  EmployeeManager& employees = *a.level->GetComponentInChildren<EmployeeManager>(true);
  ASSERT_TRUE(employees.HireEmployee(EmployeeType::ShuttleDriverEmployee, 0, false, false, false));
  auto* driver = employees.GetEmployees(EmployeeType::ShuttleDriverEmployee)
                     .front()
                     ->GetGameObject()
                     .GetComponent<ShuttleDriverController>();
  ASSERT_TRUE(a.Fill());
  // Fill leaves the player in the door zone. Moving away again makes sure that the hired driver,
  // and not the player, starts this drive.
  a.StandAway();
  // The vehicle itself is polled, because the manager's InProgress flag covers only the player's
  // drive and stays false here.
  ASSERT_TRUE(a.run.sim().RunUntil([&] { return a.vehicle->IsInMiniGame(); }, 30.0)) << "the driver drives";
  const RoadBehaviour* road = a.drive->CurrentRoad();
  const int pile = a.Pile().CurrentCollectibleCount();
  EXPECT_FALSE(VIPMiniGameManager::InProgress);
  EXPECT_TRUE(a.stop->IsBusy);
  EXPECT_EQ(a.vehicle->DriverEmployee(), driver);
  EXPECT_FALSE(driver->GetGameObject().ActiveSelf()) << "the driver is out of sight during the drive";

  // An end-of-road event of a vehicle that is not the player's drive changes nothing.
  a.drive->FinishVIPMiniGame(*a.vehicle);
  EXPECT_TRUE(a.vehicle->IsInMiniGame());
  EXPECT_TRUE(a.stop->IsBusy);

  // Still driving at 9.8 s and finished by 10.3 s brackets the ten seconds.
  a.run.sim().RunFor(9.8);
  EXPECT_TRUE(a.vehicle->IsInMiniGame());
  ASSERT_TRUE(a.run.sim().RunUntil([&] { return !a.vehicle->IsInMiniGame(); }, 0.5)) << "ten seconds";
  EXPECT_EQ(a.drive->CurrentRoad(), road) << "a hired drive keeps the road";
  EXPECT_FALSE(a.stop->IsBusy);
  EXPECT_FALSE(a.stop->IsBeingProcessed);
  EXPECT_TRUE(driver->GetGameObject().ActiveSelf());
  EXPECT_FALSE(driver->IsTraveling);
  a.run.sim().RunFor(3.0);
  // Two tickets are paid per VIP, so half the growth of the pile is the number unloaded; one to
  // six VIPs means 2 to 12 tickets. The pile was read at the start of the drive, after boarding
  // had paid its own tickets.
  const int unloaded = (a.Pile().CurrentCollectibleCount() - pile) / 2;
  EXPECT_GE(unloaded, 1);
  EXPECT_LE(unloaded, 6);
}

TEST(VipDriveTest, APlayersDriveEndingDuringAHiredOneLeavesTheHiredDrivesRoadUntilItEnds) {
  test::TempFolder install;
  VipAirport a(install);
  ShuttleController& second = *a.level->GetComponentsInChildren<ShuttleController>(true)[1];
  ASSERT_TRUE(second.GetGameObject().GetComponent<BuildingContainer>()->TryBuy());
  a.run.sim().RunFor(0.5);
  ShuttleBehaviour& hired = *second.GetShuttleBehaviour();
  ASSERT_TRUE(a.StartDrive());
  VipAirport::Press();
  // Past 0.9 of a 160 m road, less than 16 m is left, roughly one second at full speed. A
  // ten-second hired drive started now is sure to outlast the player's.
  ASSERT_TRUE(a.run.sim().RunUntil([&] { return a.vehicle->SplineController()->RelativePosition() > 0.9f; }, 15.0));
  // Near the player's road end, the second stop's drive starts as a hired driver's on the same road.
  second.SaveLandingGateDatum(0, -1);
  // The stop's state is set by hand because no driver is hired in this test; the drive is started
  // with a null driver.
  second.IsBusy = true;
  a.drive->StartEmployeeVIPMiniGame(hired, nullptr);
  // The spline identifies the road that the hired shuttle follows, even after the manager has
  // moved on to another.
  const engine::Spline* hiredRoad = hired.SplineController()->GetSpline();
  ASSERT_NE(hiredRoad, nullptr);
  ASSERT_TRUE(a.run.sim().RunUntil([] { return !VIPMiniGameManager::InProgress; }, 3.0))
      << "the player's drive ends first";
  VipAirport::Lift();
  EXPECT_NE(a.drive->CurrentRoad()->Spline(), hiredRoad) << "the next player's drive has a new road";
  ASSERT_TRUE(hired.IsInMiniGame());
  EXPECT_EQ(hired.SplineController()->GetSpline(), hiredRoad) << "the hired drive's road stays";
  ASSERT_TRUE(a.run.sim().RunUntil([&] { return !hired.IsInMiniGame(); }, 10.0));
  // One more step lets the old road's removal take effect before the roads are counted.
  a.run.sim().Step();
  // Inactive roads are included, so an old road that was merely hidden would still fail the count.
  const auto roads = a.drive->GetGameObject().GetComponentsInChildren<RoadBehaviour>(true);
  EXPECT_EQ(roads.size(), 1U) << "the old road goes once the hired drive is over";
}

// A restart keeps each airport's shuttle records: a stop saved half full shows its VIPs on the
// roof and boards on; a stop saved full is ready to drive.
TEST(VipDriveTest, ARestartKeepsEveryAirportsShuttleRecords) {
  // Airport numbers and ID prefixes are offset from each other: airport 2 uses "a1", while airport
  // 1 uses "a4".
  const struct {
    std::int32_t airport;
    const char* prefix;
  } kAirports[] = {{2, "a1"}, {3, "a2"}, {4, "a3"}, {1, "a4"}};
  for (const auto& c : kAirports) {
    SCOPED_TRACE(c.prefix);
    // Both runs of a case share this folder, which is how the second finds the first one's save. A
    // fresh folder per case keeps one airport's records out of the next.
    test::TempFolder install;
    const std::string half = std::string(c.prefix) + ".shuttle.1", full = std::string(c.prefix) + ".shuttle.2";
    {
      test::LevelRun run(install);
      run.Start();
      PlayerData::Instance().SetTutorialStep(20);
      // Must come before the scene loads, as it decides which airport's level is brought up.
      PlayerData::Instance().SetLastOccupiedAirport(c.airport);
      ASSERT_TRUE(run.LoadFirstScene("Boot"));
      ASSERT_TRUE(run.RunUntilLevelInPlay());
      run.sim().RunFor(1.0);
      AutoSaveManager::GainAndSave(100'000);
      engine::GameObject& level = InGameController::Instance()->CurrentLevel->GetGameObject();
      ASSERT_TRUE(level.GetComponentInChildren<VIPController>(true)
                      ->GetGameObject()
                      .GetComponent<BuildingContainer>()
                      ->TryBuy());
      for (ShuttleController* s : level.GetComponentsInChildren<ShuttleController>(true)) {
        const std::string id = s->SavedShuttleDatum().ID;
        // An airport may have further stops; only the two with the expected IDs are bought and
        // prepared.
        if (id != half && id != full) continue;
        ASSERT_TRUE(s->GetGameObject().GetComponent<BuildingContainer>()->TryBuy());
        run.sim().RunFor(0.5);
        // The arguments are the VIPs still to board and the quota. The half-full stop has 3 of 8
        // to come, so 5 are aboard; the full one has none left.
        s->SaveLandingGateDatum(id == half ? 3 : 0, 8);
      }
      run.sim().RunFor(1.0);
      // The first run quits and goes out of scope before the second begins on the same folder.
      run.world().Quit();
    }
    test::LevelRun run(install);
    // Neither the airport nor the tutorial step is set again, so this run depends on what was
    // saved.
    run.Boot();
    ASSERT_TRUE(run.RunUntilLevelInPlay());
    run.sim().RunFor(1.0);
    engine::GameObject& level = InGameController::Instance()->CurrentLevel->GetGameObject();
    int seen = 0;
    for (ShuttleController* s : level.GetComponentsInChildren<ShuttleController>(true)) {
      const std::string id = s->SavedShuttleDatum().ID;
      if (id != half && id != full) continue;
      ++seen;
      EXPECT_TRUE(s->IsActivated) << id;
      EXPECT_EQ(s->Quota(), 8) << id;
      if (id == half) {
        EXPECT_EQ(s->SavedShuttleDatum().remainingNumberOfPassengers, 3);
        EXPECT_EQ(s->GetShuttleBehaviour()->RoofCount(), 5) << "the VIPs aboard are on the roof";
        EXPECT_TRUE(s->InteractionZone()->IsEnabled()) << "boarding goes on";
      } else {
        EXPECT_TRUE(s->IsReadyForLanding());
        EXPECT_TRUE(s->ShuttleEntranceActivationZone()->ActiveSelf()) << "ready to drive";
      }
    }
    // Without this count, the loop would pass silently if neither ID were found after the restart.
    EXPECT_EQ(seen, 2);
  }
}

}  // namespace
}  // namespace airport
