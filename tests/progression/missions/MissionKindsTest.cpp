// The eight mission kinds on the first airport's own content: what each counts, when each is done
// before its target because nothing is left to do, and where each points the camera.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "airport/buildings/BuildingControllerBase.h"
#include "characters/buyzones/BuildingContainer.h"
#include "characters/staff/EmployeeController.h"
#include "characters/tickets/AutoSaveManager.h"
#include "economy/hiring/EmployeeManager.h"
#include "economy/records/BuildingInformation.h"
#include "economy/restaurants/FoodBehaviour.h"
#include "economy/restaurants/TableController.h"
#include "economy/upgrades/UpgradeBase.h"
#include "economy/upgrades/UpgradeController.h"
#include "engine/core/GameObject.h"
#include "playerdata/PlayerData.h"
#include "progression/missions/MissionData.h"
#include "progression/missions/QuestManager.h"
#include "progression/missions/QuestPropagation.h"
#include "services/gm/GmPreferences.h"
#include "services/gm/QorGm.h"
#include "services/gm/QorGmRemoteSettings.h"
#include "tests/airport/game/GameRun.h"
#include "ui/camera/CameraManager.h"
#include "ui/hud/QuestPanel.h"

namespace airport {
namespace {

// Plays a table of mission cases, each in a freshly started first airport. A case fills a mission
// record, prepares the world, and makes the record the chain's active mission; then it raises
// gameplay signals and compares the mission's count and success flag with the expected ones. Last,
// the chain is asked to pan the camera, and the camera's target is compared with the expected
// object or with none. The order matters: preparation must precede the mission to be left
// uncounted, and the signals must follow it to be heard.
constexpr std::int32_t kStep = 40;  // past the content's chain: the case's own record

/// The first airport past its tutorial, in mission mode, waiting with no mission until a case's
/// record is set.
class KindAirport {
 public:
  explicit KindAirport(const test::TempFolder& install) : run(install) {
    run.Start();
    // The setting has to be stored before InitializeOffline(), so that the remote settings start
    // up with missions switched on.
    EXPECT_TRUE(GmPreferences::SetString(QorGmRemoteSettings::_remoteSettingsKey, R"({"isMissionActive":true})"));
    QorGm::RemoteSettings().InitializeOffline();
    PlayerData& data = PlayerData::Instance();
    // The saved progress is written before the scene loads, so the level comes up past its
    // tutorial and at a mission step for which the content has no record.
    data.SetTutorialStep(20);
    data.SetIsMissionInit(true);
    data.SetMissionStep(kStep);
    EXPECT_TRUE(run.LoadFirstScene("Boot"));
    EXPECT_TRUE(run.sim().RunUntil([] { return BuildingControllerBase::TotalBuildingCount > 0; }, 10.0));
    run.sim().RunFor(CameraManager::kStartPause + 0.5);  // camera shots are allowed from here on
  }

  // A wrong id is reported as a non-fatal failure and gives null, so a caller that goes on has to
  // check the result.
  BuildingControllerBase* Building(const std::string& id) {
    for (BuildingInformation* info : run.world().FindObjectsOfType<BuildingInformation>(true))
      if (info->Id() == id) return info->GetGameObject().GetComponent<BuildingControllerBase>();
    ADD_FAILURE() << "no building " << id;
    return nullptr;
  }
  // Passes a null from Building() on instead of dereferencing it; the failure has been recorded by
  // then.
  engine::Transform* At(const std::string& id) {
    BuildingControllerBase* b = Building(id);
    return b != nullptr ? &b->GetTransform() : nullptr;
  }
  /// The object at `path` below the level's root.
  engine::Transform* Object(const std::string& path) {
    // The quest chain serves as a known object inside the level: climbing its parents reaches the
    // level's root, from which `path` is resolved.
    QuestManager* chain = Chain();
    engine::Transform* root = &chain->GetTransform();
    while (root->Parent() != nullptr) root = root->Parent();
    engine::Transform* found = root->Find(path);
    EXPECT_NE(found, nullptr) << path;
    return found;
  }
  void Buy(const std::string& id) {
    BuildingControllerBase* b = Building(id);
    ASSERT_NE(b, nullptr);
    // The tickets are gained first and match the remaining cost, so TryBuy() can pay in full and
    // the building has to be open right after it. The cases buy only while preparing, before a
    // mission is set, so this gain does not reach a ticket mission's count.
    AutoSaveManager::GainAndSave(b->GetBuildingInformation()->RemainCost());
    ASSERT_TRUE(b->GetGameObject().GetComponent<BuildingContainer>()->TryBuy()) << id;
    ASSERT_TRUE(b->IsActivated) << id;
  }

  QuestManager* Chain() { return run.world().FindObjectOfType<QuestManager>(true); }
  /// Sets `record` as the chain's next mission.
  MissionData* Set(MissionData& record) {
    QuestManager* chain = Chain();
    // The record is stored under the step saved in the constructor, which is where SetMission()
    // looks for the next mission. Another key would leave the chain waiting.
    chain->_allMissionDataDict.Set(kStep, &record);
    chain->SetMission();
    return chain->ActiveMissionData().get();
  }

  test::LevelRun run;
};

struct KindCase {
  const char* name;
  std::function<void(MissionData&)> record;
  // Work done here must not count as progress, but it can decide whether the mission has anything
  // left to do when it is set.
  std::function<void(KindAirport&)> prepare;  ///< the world before the mission is set
  std::function<void(KindAirport&)> signals;  ///< what gameplay raises while it is active
  // Compared with the record's initVal, which holds the running count. A mission that finishes
  // early keeps the count it had, so this can be below the target while `done` is true.
  std::int32_t progress;
  bool done;
  /// Where the card's button points the camera; none: no shot.
  std::function<engine::Transform*(KindAirport&)> camera;
};

// Fills the three fields that every kind needs; a case then adds the ones its own kind compares,
// such as a building, employee or upgrade type.
MissionData& Record(MissionData& r, MissionBaseType kind, MissionStageType stage, std::int32_t target) {
  r.missionBaseType = kind;
  r.missionStageType = stage;
  r.targetVal = target;
  return r;
}

// Stands in both the `prepare` and the `signals` place, as the two have the same signature.
void NoPreparation(KindAirport&) {}
// The null is compared with the camera's target, so it demands that no shot was made rather than
// skipping the check.
engine::Transform* NoShot(KindAirport&) { return nullptr; }

void HireShuttleDrivers(KindAirport&, int count) {
  EmployeeManager* employees = EmployeeManager::Instance();
  ASSERT_NE(employees, nullptr);
  for (int i = 0; i < count; ++i) {
    EmployeeController* driver = employees->SpawnEmployee(EmployeeType::ShuttleDriverEmployee);
    ASSERT_NE(driver, nullptr);
    driver->Initialize(EmployeeType::ShuttleDriverEmployee);
    employees->RegisterEmployee(*driver);
    // Raised after the driver is registered, so a listener that looks at the staff on this signal
    // already finds the new one.
    QuestPropagation::HiredEmployeePropagation.Raise(EmployeeType::ShuttleDriverEmployee);
  }
}

void Dirty(KindAirport& airport, const std::string& table) {
  auto* t = dynamic_cast<TableController*>(airport.Building(table));
  ASSERT_NE(t, nullptr);
  engine::GameObject& food = airport.run.world().CreateGameObject("Leftovers");
  // A table is dirty through its seats: food left on the first one is enough, and the check below
  // confirms it. The food object belongs to the world and stays there until something clears it.
  t->TableSeats().at(0).FoodBehaviour = &food.AddComponent<FoodBehaviour>();
  ASSERT_TRUE(t->IsTableDirty());
}

TEST(MissionKindsTest, EachKindCountsItsSignalFinishesEarlyOnlyWhenNothingIsLeftAndAimsTheCamera) {
  const KindCase cases[] = {
      {"a restaurant building counts only at its stage",
       [](MissionData& r) {
         // Two signals come for a restaurant, but only the Burger one matches the record's stage:
         // 1 of 2, so the mission stays open.
         Record(r, MissionBaseType::Building, MissionStageType::Burger, 2);
         r.buildingType = BuildingType::Restaurant;
         r.restaurantStage = RestaurantStage::RestaurantBuilding;
       },
       NoPreparation,
       [](KindAirport&) {
         QuestPropagation::BuildingActivatedPropagation.Raise(BuildingType::Restaurant, MissionStageType::Coffee);
         QuestPropagation::BuildingActivatedPropagation.Raise(BuildingType::Restaurant, MissionStageType::Burger);
       },
       1, false,
       [](KindAirport& a) { return &a.Building("a1.burger")->_closedBuildingActivationZone->GetTransform(); }},
      {"a waiting area counts only at its stage",
       [](MissionData& r) {
         // The Security signal has the right building type and the wrong stage, so only the
         // CheckIn one counts: 1 of 2.
         Record(r, MissionBaseType::Building, MissionStageType::CheckIn, 2);
         r.buildingType = BuildingType::WaitingAreaBuilding;
         r.stageType = StageType::CheckIn;
       },
       NoPreparation,
       [](KindAirport&) {
         QuestPropagation::BuildingActivatedPropagation.Raise(BuildingType::WaitingAreaBuilding,
                                                              MissionStageType::Security);
         QuestPropagation::BuildingActivatedPropagation.Raise(BuildingType::WaitingAreaBuilding,
                                                              MissionStageType::CheckIn);
       },
       1, false, [](KindAirport& a) { return a.At("a1.wait.checkin"); }},
      {"another building type counts at any stage",
       [](MissionData& r) {
         // Signals for stages None and Gate both count although the record names Security. The
         // third has the matching stage but another building type and is ignored, which gives 2 of
         // 3.
         Record(r, MissionBaseType::Building, MissionStageType::Security, 3);
         r.buildingType = BuildingType::SecurityBuilding;
         r.stageType = StageType::Security;
       },
       NoPreparation,
       [](KindAirport&) {
         QuestPropagation::BuildingActivatedPropagation.Raise(BuildingType::SecurityBuilding, MissionStageType::None);
         QuestPropagation::BuildingActivatedPropagation.Raise(BuildingType::SecurityBuilding, MissionStageType::Gate);
         QuestPropagation::BuildingActivatedPropagation.Raise(BuildingType::CheckInBuilding,
                                                              MissionStageType::Security);
       },
       2, false, [](KindAirport& a) { return a.At("a1.security.1"); }},
      {"a tutorial building is done once one is open",
       [](MissionData& r) {
         Record(r, MissionBaseType::Building, MissionStageType::CheckIn, 5);
         r.buildingType = BuildingType::CheckInBuilding;
         r.stageType = StageType::CheckIn;
         // This flag lets one open building finish the mission: the desk bought beforehand does it
         // with the count at 0 of 5 and no signal raised.
         r.tutorialStep = true;
       },
       [](KindAirport& a) { a.Buy("a1.checkin.1"); }, NoPreparation, 0, true, NoShot},
      {"hiring shuttle drivers is done at the fourth",
       [](MissionData& r) {
         // The target of 6 is never reached: after four drivers nobody is left to hire, so the
         // mission ends with its count at 4.
         Record(r, MissionBaseType::HireEmployee, MissionStageType::ShuttleMiniGame, 6);
         r.employeeType = EmployeeType::ShuttleDriverEmployee;
       },
       NoPreparation, [](KindAirport& a) { HireShuttleDrivers(a, 4); }, 4, true, NoShot},
      {"hiring with desks left to staff looks at the hire office",
       [](MissionData& r) {
         // One of the two hires is a security employee and does not count. At 1 of 2 with desks
         // still unstaffed, the mission stays open and has an office to show.
         Record(r, MissionBaseType::HireEmployee, MissionStageType::CheckIn, 2);
         r.employeeType = EmployeeType::CheckInEmployee;
         r.stageType = StageType::CheckIn;
       },
       NoPreparation,
       [](KindAirport&) {
         QuestPropagation::HiredEmployeePropagation.Raise(EmployeeType::CheckInEmployee);
         QuestPropagation::HiredEmployeePropagation.Raise(EmployeeType::SecurityEmployee);
       },
       1, false, [](KindAirport& a) { return a.Object("Airport/UpgradeZones/CI"); }},
      {"an upgrade track at its last level completes when set",
       [](MissionData& r) {
         Record(r, MissionBaseType::UpgradeEmployee, MissionStageType::CheckIn, 5);
         r.upgradeType = UpgradeType::WorkerSpeed;
       },
       [](KindAirport& a) {
         auto* controller = a.Object("Systems/Upgrades/CheckIn")->GetGameObject().GetComponent<UpgradeController>();
         ASSERT_NE(controller, nullptr);
         // The track is raised until no level is left, before the mission is set. The bound of 100
         // keeps a track that never ends from hanging the test; the assertion after the loop then
         // reports it.
         for (int i = 0; i < 100 && controller->CheckLevelAvailability(UpgradeType::WorkerSpeed); ++i)
           (void)controller->GetUpgradeInformation(UpgradeType::WorkerSpeed)->Upgrade();
         ASSERT_FALSE(controller->CheckLevelAvailability(UpgradeType::WorkerSpeed));
       },
       NoPreparation, 0, true, NoShot},
      {"an upgrade counts its stage and track",
       [](MissionData& r) {
         // The stage and the track must both match. Of the three signals one has the wrong track
         // and one the wrong stage, which leaves 1 of 2.
         Record(r, MissionBaseType::UpgradeEmployee, MissionStageType::Security, 2);
         r.upgradeType = UpgradeType::Stamina;
       },
       NoPreparation,
       [](KindAirport&) {
         QuestPropagation::UpgradeEmployeePropagation.Raise(MissionStageType::Security, UpgradeType::Stamina);
         QuestPropagation::UpgradeEmployeePropagation.Raise(MissionStageType::Security, UpgradeType::WorkerSpeed);
         QuestPropagation::UpgradeEmployeePropagation.Raise(MissionStageType::CheckIn, UpgradeType::Stamina);
       },
       1, false, [](KindAirport& a) { return a.Object("Airport/UpgradeZones/SEC"); }},
      {"clean aims at the first dirty open table",
       [](MissionData& r) { Record(r, MissionBaseType::Clean, MissionStageType::Burger, 3); },
       [](KindAirport& a) {
         // Both tables are open and only the second is dirty, so aiming at the first open table
         // would not pass.
         a.Buy("a1.burger.table.1");
         a.Buy("a1.burger.table.2");
         Dirty(a, "a1.burger.table.2");
       },
       [](KindAirport&) {
         // The signal only reports a cleaning and does not touch the table, so table 2 is still
         // dirty when the camera is aimed. The Coffee signal belongs to another stage and adds
         // nothing.
         QuestPropagation::CleanedTablePropagation.Raise(MissionStageType::Burger);
         QuestPropagation::CleanedTablePropagation.Raise(MissionStageType::Coffee);
       },
       1, false, [](KindAirport& a) { return a.At("a1.burger.table.2"); }},
      {"clean with no dirty table aims at the last open one",
       [](MissionData& r) { Record(r, MissionBaseType::Clean, MissionStageType::Burger, 3); },
       [](KindAirport& a) {
         // With two clean tables open, the expected target is the second, which tells the last
         // open table apart from the first.
         a.Buy("a1.burger.table.1");
         a.Buy("a1.burger.table.2");
       },
       NoPreparation, 0, false, [](KindAirport& a) { return a.At("a1.burger.table.2"); }},
      {"a ticket mission counts every gain and never aims",
       [](MissionData& r) { Record(r, MissionBaseType::Ticket, MissionStageType::None, 100); }, NoPreparation,
       [](KindAirport&) { AutoSaveManager::GainAndSave(30); }, 30, false, NoShot},
      {"a passenger mission counts its building type",
       [](MissionData& r) {
         // Only the passenger of a check-in building counts, 1 of 5. The desk is bought beforehand
         // so that the camera has an open building of that type to look at.
         Record(r, MissionBaseType::Passenger, MissionStageType::CheckIn, 5);
         r.buildingType = BuildingType::CheckInBuilding;
       },
       [](KindAirport& a) { a.Buy("a1.checkin.1"); },
       [](KindAirport&) {
         QuestPropagation::PassengerProgressPropagation.Raise(BuildingType::CheckInBuilding);
         QuestPropagation::PassengerProgressPropagation.Raise(BuildingType::SecurityBuilding);
       },
       1, false, [](KindAirport& a) { return a.At("a1.checkin.1"); }},
      {"a passenger mission at the pilots never progresses",
       [](MissionData& r) { Record(r, MissionBaseType::Passenger, MissionStageType::Pilot, 1); }, NoPreparation,
       [](KindAirport&) {
         // The target is 1, so a single counted signal would finish the mission. Four kinds of
         // signal are raised, among them a ragdoll signal at the Pilot stage itself, and none may
         // count.
         QuestPropagation::PassengerProgressPropagation.Raise(BuildingType::LandingGateBuilding);
         QuestPropagation::RagdollPassengerPropagation.Raise(MissionStageType::Pilot);
         QuestPropagation::EmployeeWeakUpPropagation.Raise();
         QuestPropagation::ShuttlePassengerPropagation.Raise();
       },
       0, false, NoShot},
      {"a drive counts its stage and looks at the stage's office",
       [](MissionData& r) { Record(r, MissionBaseType::Drive, MissionStageType::AirPlaneMiniGame, 2); }, NoPreparation,
       [](KindAirport&) {
         // The shuttle drive is of another stage and is ignored; the airplane drive gives 1 of 2.
         QuestPropagation::PassengerDrivenPropagation.Raise(MissionStageType::ShuttleMiniGame);
         QuestPropagation::PassengerDrivenPropagation.Raise(MissionStageType::AirPlaneMiniGame);
       },
       1, false, [](KindAirport& a) { return a.Object("Airport/UpgradeZones/PILOT"); }},
      {"restaurant stock counts its product and looks at its stock",
       [](MissionData& r) {
         // The product decides what counts here: Coffee is ignored and Burger gives 1 of 2.
         Record(r, MissionBaseType::RestaurantInventory, MissionStageType::Burger, 2);
         r.inventoryProductType = ProductType::Burger;
       },
       NoPreparation,
       [](KindAirport&) {
         QuestPropagation::RestaurantInventoryPropagation.Raise(ProductType::Coffee);
         QuestPropagation::RestaurantInventoryPropagation.Raise(ProductType::Burger);
       },
       1, false, [](KindAirport& a) { return a.Object("Airport/Pipeline/Burger/Stock"); }},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared before the airport, which runs on this folder and must be gone first. A new folder
    // for each case keeps purchases, hires and saved steps from reaching the next one.
    test::TempFolder install;
    KindAirport airport(install);
    // A failed ASSERT leaves only the function it stands in, so it is asked for here; going on
    // without a working level would also spoil the remaining cases.
    if (HasFatalFailure()) return;
    c.prepare(airport);
    // The record is a component of an object in the case's world, so it lives as long as the chain
    // that points to it.
    engine::GameObject& go = airport.run.world().CreateGameObject("CaseRecord");
    auto& record = go.AddComponent<MissionData>();
    c.record(record);
    MissionData* active = airport.Set(record);
    // Also holds for missions that complete as soon as they are set: the chain still returns them
    // as active, so their flag can be read.
    ASSERT_NE(active, nullptr);
    c.signals(airport);
    EXPECT_EQ(active->initVal, c.progress);
    EXPECT_EQ(active->isMissionSuccessful, c.done);
    CameraManager* camera = CameraManager::Instance();
    ASSERT_NE(camera, nullptr);
    // Puts the camera back to following, so that a target found afterwards comes from the
    // PanCamera() call below and not from an earlier shot.
    camera->SetFollowVCam();
    airport.Chain()->PanCamera();
    // Looked up after the signals, in the same state of the world in which the chain chose its
    // target.
    engine::Transform* expected = c.camera(airport);
    EXPECT_EQ(camera->TutorialTarget(), expected)
        << (camera->TutorialTarget() != nullptr ? camera->TutorialTarget()->GetGameObject().Name() : "no shot");
  }
}

}  // namespace
}  // namespace airport
