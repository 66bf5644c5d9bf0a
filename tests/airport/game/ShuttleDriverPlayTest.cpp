// A shuttle driver hired in the first airport of the real content: it is made from the level's
// staff template, serves the first bought stop at its door zone while the VIP queue hands that stop
// its VIPs, and boards the shuttle at the drive-start zone once the trip's VIPs are aboard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "airport/game/InGameController.h"
#include "airport/game/LevelBehaviour.h"
#include "airport/generation/PassengerGenerator.h"
#include "airport/stages/ShutterManager.h"
#include "airport/wings/VIPController.h"
#include "characters/buyzones/BuildingContainer.h"
#include "characters/passengers/PassengerController.h"
#include "characters/staff/driver/ShuttleDriverController.h"
#include "characters/tickets/AutoSaveManager.h"
#include "economy/hiring/EmployeeManager.h"
#include "minigames/vip/ShuttleBehaviour.h"
#include "minigames/vip/ShuttleController.h"
#include "playerdata/PlayerData.h"
#include "tests/airport/game/GameRun.h"

namespace airport {
namespace {

using engine::LogType;
using engine::Vector3;

TEST(ShuttleDriverPlayTest, AHiredDriverServesTheFirstStopsVipsAndBoardsTheFullShuttle) {
  test::TempFolder install;
  test::LevelRun run(install);
  run.Start();
  PlayerData::Instance().SetTutorialStep(20);
  ASSERT_TRUE(run.LoadFirstScene("Boot"));
  ASSERT_TRUE(run.RunUntilLevelInPlay());
  run.sim().RunFor(1.0);
  engine::GameObject& level = InGameController::Instance()->CurrentLevel->GetGameObject();

  AutoSaveManager::GainAndSave(100'000);
  const auto stops = level.GetComponentsInChildren<ShuttleController>(true);
  ASSERT_EQ(stops.size(), 2U);
  ShuttleController& stop = *stops.front();
  ASSERT_TRUE(
      level.GetComponentInChildren<VIPController>(true)->GetGameObject().GetComponent<BuildingContainer>()->TryBuy());
  ASSERT_TRUE(stop.GetGameObject().GetComponent<BuildingContainer>()->TryBuy());
  run.sim().RunFor(0.5);
  ASSERT_TRUE(stop.IsActivated);
  ASSERT_NE(stop.InteractionZone(), nullptr);
  ASSERT_NE(stop.ShuttleEntranceActivationZone(), nullptr);

  EmployeeManager& employees = *level.GetComponentInChildren<EmployeeManager>(true);
  ASSERT_TRUE(employees.HireEmployee(EmployeeType::ShuttleDriverEmployee, 0, false, false, false));
  const std::vector<EmployeeController*> hired = employees.GetEmployees(EmployeeType::ShuttleDriverEmployee);
  ASSERT_EQ(hired.size(), 1U) << "the level's staff template makes the driver";
  auto* driver = hired.front()->GetGameObject().GetComponent<ShuttleDriverController>();
  ASSERT_NE(driver, nullptr);
  EXPECT_FALSE(run.sim().Logged(LogType::Error, "No staff template"));

  ASSERT_TRUE(
      run.sim().RunUntil([&] { return stop.IsBeingProcessed && stop.GetShuttleBehaviour()->IsDoorOpened(); }, 30.0))
      << "the driver takes the stop and opens its door";
  EXPECT_LT(Vector3::Distance(driver->GetTransform().Position(), stop.InteractionZone()->GetTransform().Position()),
            0.5f)
      << "it stands in the door zone";

  // VIPs as the generator's routine makes them (taken from the pool, then into the VIP queue),
  // one whenever the VIP standing area has room, until the trip's quota is aboard.
  PassengerGenerator& generator = *PassengerGenerator::Instance();
  ShutterManager& queue = *level.GetComponentInChildren<ShutterManager>(true);
  int made = 0;
  ASSERT_TRUE(run.sim().RunUntil(
      [&] {
        if (queue.VIPPassengerAvailabilityDict().size() < 3 && made < ShuttleController::kQuotaMax + 3) {
          PassengerController* vip = generator.GenerateOnePassenger(generator.VipGenerationPoint(), true);
          if (vip != nullptr && vip->IsVIP()) queue.RegisterPassenger(*vip);
          ++made;
        }
        return stop.IsReadyForLanding() && !stop.IsWaitingForLastAcceptedPassenger;
      },
      90.0))
      << "the VIP queue hands the open stop its VIPs and they board";
  EXPECT_EQ(stop.CurrentNumberOfPassengers(), stop.Quota());
  ASSERT_TRUE(run.sim().RunUntil([&] { return driver->IsTraveling; }, 20.0)) << "it boards the full shuttle";
  EXPECT_LT(Vector3::Distance(driver->GetTransform().Position(),
                              stop.ShuttleEntranceActivationZone()->GetTransform().Position()),
            0.5f)
      << "at the drive-start zone";
  EXPECT_TRUE(run.sim().Logs(LogType::Error).empty()) << run.sim().Logs(LogType::Error).front();
}

}  // namespace
}  // namespace airport
