// Flights of the first airport's real flight root at the 0.02 s physics step, from the switch into
// the flight to the return: the points of a quota, the drops of each point, the ticket gains, the
// plane's height, the approach, the landing glide and the clouds and light around it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "airport/game/LevelBehaviour.h"
#include "characters/tickets/AutoSaveManager.h"
#include "characters/tickets/CollectibleManager.h"
#include "economy/airports/AirportBuyTrigger.h"
#include "engine/core/Transform.h"
#include "minigames/flight/CloudGenerationController.h"
#include "minigames/flight/DirectionalLightManager.h"
#include "minigames/flight/DropOffPointManager.h"
#include "minigames/flight/PlaneMotionBehaviour.h"
#include "minigames/switching/MiniGameController.h"
#include "services/gm/GmPreferences.h"
#include "services/gm/QorGm.h"
#include "services/gm/QorGmRemoteSettings.h"
#include "tests/airport/game/GameRun.h"
#include "ui/hud/AutoPilotButtonElement.h"
#include "ui/hud/InGamePanel.h"

namespace airport {
namespace {

constexpr double kPhysicsStep = 0.02;

/// What one flight did, from the request to the return.
struct FlightRecord {
  std::vector<int> drops;  ///< passengers let out at each point, in order
  int points = 0;          ///< points chosen at the start
  int ticketGains = 0;
  float worstHeightError = 0;
  bool approached = false;  ///< the over-flight flag was set (the approach zone)
  /// From the first point's drop to the first frame its point is smaller, and to nothing.
  double shrinkFrom = -1, shrunk = -1;
  float scaleAtReturn = 0;
  double seconds = 0;  ///< game time from the request to the return
  bool returned = false;
};

/// The first airport in play with the flight behind its pilot doors (the management game off).
class FlightRun {
 public:
  FlightRun() : run(install) {
    run.Boot();
    EXPECT_TRUE(
        GmPreferences::SetString(QorGmRemoteSettings::_remoteSettingsKey, R"({"managementMinigameEnabled":false})"));
    QorGm::RemoteSettings().InitializeOffline();
    EXPECT_TRUE(run.RunUntilLevelInPlay());
    EXPECT_TRUE(run.sim().RunUntil([] { return InGamePanel::Instance() != nullptr; }, 5));
    run.sim().RunFor(1);
    controller = MiniGameController::Instance();
    for (const MiniGameData& data : controller->_miniGames)
      if (data.miniGame.Get()->miniGameType == MiniGameType::Flight) flightRoot = data.MiniGameGo.Get();
    plane = flightRoot->GetComponentInChildren<PlaneMotionBehaviour>(true);
  }

  /// A flight of `quota` from the first gate with the auto-pilot engaged once it shows, run until
  /// the airport is back (at most two minutes of game time).
  FlightRecord Fly(int quota) {
    FlightRecord r;
    LevelBehaviour* level = LevelBehaviour::Instance();
    level->SetPlanePaseengerQuota(quota);
    const std::int64_t balance = AutoSaveManager::CollectedTicketAmount();
    const double start = run.world().Time().time;
    controller->SwitchMiniGame(MiniGameType::Flight, "a1.gate.1");
    EXPECT_TRUE(run.sim().RunUntil(
        [&] { return controller->currentMiniGameType == MiniGameType::Flight && !controller->IsSwitching(); }, 5,
        1 / kPhysicsStep));
    r.points = DropOffPointManager::BoundInstance()->GetPointCount();
    AutoPilotButtonElement::AutoPilotEngaged.Raise(true);
    int left = quota;
    engine::Handle<engine::GameObject> firstPoint;
    double firstDrop = 0;
    while (run.world().Time().time - start < 120) {
      run.sim().Step(kPhysicsStep);
      if (controller->currentMiniGameType != MiniGameType::Flight) {
        r.returned = true;
        break;
      }
      if (level->PlanePassengerQuota() != left) {
        r.drops.push_back(left - level->PlanePassengerQuota());
        left = level->PlanePassengerQuota();
        if (r.drops.size() == 1) {
          firstPoint = DropOffPointManager::BoundInstance()->ActiveTarget();
          firstDrop = run.world().Time().time;
        }
      }
      if (const engine::GameObject* point = firstPoint.Get()) {
        const float scale = point->GetTransform().LocalScale().x;
        const double since = run.world().Time().time - firstDrop;
        if (r.shrinkFrom < 0 && scale < 1.99f) r.shrinkFrom = since;
        if (r.shrunk < 0 && scale <= 0.0f) r.shrunk = since;
      }
      r.approached = r.approached || controller->IsOverFlight();
      r.scaleAtReturn = plane->GetTransform().LocalScale().x;
      r.worstHeightError =
          std::max(r.worstHeightError, std::fabs(plane->GetTransform().Position().Magnitude() - 1000.0f));
    }
    r.seconds = run.world().Time().time - start;
    // The passengers still in the air have paid already; the return's own 2 s settle the rest.
    run.sim().RunFor(2.5, 1 / kPhysicsStep);
    r.ticketGains =
        static_cast<int>((AutoSaveManager::CollectedTicketAmount() - balance) / CollectibleManager::TicketValue);
    return r;
  }

  test::TempFolder install;
  test::LevelRun run;
  MiniGameController* controller = nullptr;
  engine::GameObject* flightRoot = nullptr;
  PlaneMotionBehaviour* plane = nullptr;
};

TEST(FlightRunTest, AQuotaOfNineFliesTwoPointsPaysEighteenGainsAndLandsBackInTheAirport) {
  FlightRun f;
  ASSERT_NE(f.plane, nullptr);
  for (const std::vector<int>& expected : {std::vector<int>{3, 6}, std::vector<int>{4, 5}}) {
    SCOPED_TRACE(expected.front() == 3 ? "the first flight, with the carry" : "the next flight");
    const FlightRecord r = f.Fly(9);
    ASSERT_TRUE(r.returned) << "still flying after " << r.seconds << " s";
    EXPECT_EQ(r.points, 2);
    EXPECT_EQ(r.drops, expected);
    EXPECT_EQ(r.ticketGains, 18);
    EXPECT_LT(r.worstHeightError, 1e-3f);
    EXPECT_TRUE(r.approached) << "the approach zone hands the plane to the landing path";
    // The first passenger jumps 0.2 s after the zone and lands 2 s later; the point then shrinks in
    // 0.5 s while the last of its three is still in the air (it jumped at 0.6 s).
    EXPECT_NEAR(r.shrinkFrom, 2.2, 0.05);
    EXPECT_NEAR(r.shrunk, 2.7, 0.05);
    EXPECT_NEAR(r.scaleAtReturn, PlaneMotionBehaviour::LandingScale, 0.01f) << "the glide shrank the plane";
    EXPECT_FALSE(f.flightRoot->ActiveSelf());
    EXPECT_EQ(LevelBehaviour::Instance()->PlanePassengerQuota(), 0);
  }
}

TEST(FlightRunTest, TheFlightShowsItsLightAndCloudsOnlyWhileItsRootIsShown) {
  FlightRun f;
  DirectionalLightManager* lights = DirectionalLightManager::BoundInstance();
  ASSERT_NE(lights, nullptr);
  engine::GameObject* airportLight = lights->_airPortGameLight.Get();
  engine::GameObject* flightLight = lights->_flightGameLight.Get();
  EXPECT_TRUE(airportLight->ActiveSelf());
  EXPECT_FALSE(flightLight->ActiveSelf());
  LevelBehaviour::Instance()->SetPlanePaseengerQuota(9);
  f.controller->SwitchMiniGame(MiniGameType::Flight, "a1.gate.1");
  ASSERT_TRUE(f.run.sim().RunUntil([&] { return f.flightRoot->ActiveSelf(); }, 3, 1 / kPhysicsStep));
  EXPECT_FALSE(airportLight->ActiveSelf());
  EXPECT_TRUE(flightLight->ActiveSelf());
  const CloudGenerationController* clouds = f.plane->GetGameObject().GetComponent<CloudGenerationController>();
  ASSERT_NE(clouds, nullptr);
  // One a second from the first frame, at the plane's height; every 2 s the ones no camera sees
  // (here all of them: nothing draws) are swept away.
  std::size_t most = 0;
  std::set<const engine::GameObject*> seen;
  const auto watch = [&](double seconds) {
    const double until = f.run.world().Time().time + seconds;
    while (f.run.world().Time().time < until) {
      f.run.sim().Step(kPhysicsStep);
      most = std::max(most, clouds->Clouds().size());
      // A new cloud stands at the plane's height (the plane may push it off later).
      for (const auto& cloud : clouds->Clouds())
        if (seen.insert(cloud.Get()).second) {
          EXPECT_NEAR(cloud.Get()->GetTransform().Position().Magnitude(), 1000.0f, 1e-2f);
        }
    }
  };
  watch(4.5);
  EXPECT_GE(most, 2u);
  EXPECT_LE(most, 3u);
  // While a buy-airport popup is open nothing is spawned and nothing swept.
  AirportBuyTrigger::PopUpTriggered.Raise(true);
  f.run.sim().Step(kPhysicsStep);
  const std::size_t held = clouds->Clouds().size();
  most = 0;
  watch(3);
  EXPECT_EQ(most, held);
  EXPECT_EQ(clouds->Clouds().size(), held);
  AirportBuyTrigger::PopUpTriggered.Raise(false);
  watch(1);
  EXPECT_GT(most, held) << "spawning again once it closed";
  f.controller->SwitchMiniGame(MiniGameType::AirPort, "");
  ASSERT_TRUE(f.run.sim().RunUntil([&] { return !f.flightRoot->ActiveSelf(); }, 3, 1 / kPhysicsStep));
  EXPECT_TRUE(airportLight->ActiveSelf());
  EXPECT_FALSE(flightLight->ActiveSelf());
}

}  // namespace
}  // namespace airport
