// The start of the game from the real content: the services gate, the level 0.2 s later, the level signals, the level
// end.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "airport/buildings/BuildingControllerBase.h"
#include "airport/game/EnvironmentController.h"
#include "airport/game/GameController.h"
#include "airport/game/InGameController.h"
#include "airport/game/LevelBehaviour.h"
#include "airport/regions/AstarGridManager.h"
#include "characters/buyzones/BuildingContainer.h"
#include "characters/tickets/AutoSaveManager.h"
#include "engine/nav/NavSystem.h"
#include "playerdata/PlayerData.h"
#include "progression/tutorials/TutorialController.h"
#include "services/ads/QorAd.h"
#include "services/ads/QorAdController.h"
#include "services/analytics/QorAnalyticsController.h"
#include "services/attribution/QorGMAppsFlyerController.h"
#include "services/gm/QorGmControllerBase.h"
#include "services/revenue/QorvaneRevenueTrackerController.h"
#include "tests/airport/game/GameRun.h"
#include "ui/navigation/Nav.h"

namespace airport {
namespace {

using engine::LogType;
using engine::ScopedConnection;
using test::LevelRun;

// Expected both as the ID of the running EnvironmentController and as the key recorded once the
// airport's zone change has been reported.
constexpr const char* kFirstAirportId = "d4c7b1bd-9373-497b-a693-5b873451b1aa";
// One frame at 60 a second, about 0.0167 s, used as the tolerance for a timer that can fire only
// on a frame.
constexpr double kFrame = 1.0 / 60.0;

/// What a run's level signals and reports did, with the real time of each.
struct Signals {
  // One time is appended per event, so the size of a vector is the number of times the signal was
  // raised.
  std::vector<double> gateOpened, gameInitialized, levelStarted, gameStarted, regionUnlocked;
  std::vector<std::int32_t> masks;
  std::vector<std::string> panels, changedZones;
  // Declared last, so it is destroyed first, before the vectors that the handlers write to.
  std::vector<ScopedConnection> connections;

  // Construct it after the run and before Boot(): signals raised earlier are missed, and the
  // handlers keep a reference to the run. They also capture this, so the object must stay where it
  // was built and not be copied or moved.
  explicit Signals(LevelRun& run) {
    auto now = [&run] { return run.Now(); };
    connections.emplace_back(QorGmControllerBase::Initialized.Add(engine::World::CurrentOwner(),
                                                                  [this, now] { gateOpened.push_back(now()); }));
    connections.emplace_back(GameController::Initialized.Add([this, now](bool) { gameInitialized.push_back(now()); }));
    connections.emplace_back(LevelBehaviour::Started.Add([this, now] { levelStarted.push_back(now()); }));
    connections.emplace_back(InGameController::GameStarted.Add([this, now] { gameStarted.push_back(now()); }));
    connections.emplace_back(
        AstarGridManager::RegionUnlocked.Add([this](std::int32_t mask) { masks.push_back(mask); }));
    connections.emplace_back(ContentManagerBase::ActiveContentTypeChanged.Add(
        engine::World::CurrentOwner(), [this](const std::string& id) { panels.push_back(id); }));
    connections.emplace_back(QorAnalyticsController::ReportSent.Add(
        engine::World::CurrentOwner(),
        [this](const std::string& name, std::optional<float>, const AnalyticsParameters& parameters) {
          // Other analytics reports pass through the same signal and are dropped here.
          if (name != "ChangedZone") return;
          auto zone = parameters.find("ZoneName");
          // A report without its zone is kept as "?", so it fails the comparison with the expected
          // names instead of going unnoticed.
          changedZones.push_back(zone != parameters.end() ? zone->second.get<std::string>() : "?");
        }));
  }
};

TEST(GameStartTest, BootPastTheGateInitialisesTheDefaultLevelOnceAndReportsItsAirport) {
  test::TempFolder install;
  LevelRun run(install);
  Signals signals(run);
  run.Boot();
  ASSERT_TRUE(run.sim().RunUntil([&] { return !signals.levelStarted.empty(); }, 5.0)) << "the level starts";
  // Carries on past the start so that a second initialisation would be counted and the connection
  // check, due after 2 s, has written its log line.
  run.sim().RunFor(3.0);

  ASSERT_EQ(signals.gateOpened.size(), 1u);
  ASSERT_EQ(signals.gameInitialized.size(), 1u);
  EXPECT_GE(signals.gameInitialized[0], signals.gateOpened[0]);
  ASSERT_EQ(signals.levelStarted.size(), 1u) << "one level initialisation per start";
  // The measured gap may be off by one frame, so about 0.183 to 0.217 s passes; the extra 1e-6
  // absorbs rounding in the clock.
  EXPECT_NEAR(signals.levelStarted[0] - signals.gameInitialized[0], 0.2, kFrame + 1e-6)
      << "0.2 s of real time after the game was initialised";
  ASSERT_EQ(signals.gameStarted.size(), 1u);
  // Exact equality of two doubles is intended: both handlers must read the same clock value, which
  // a start one frame later would not give.
  EXPECT_EQ(signals.gameStarted[0], signals.levelStarted[0]) << "raised within the level initialisation";
  EXPECT_EQ(signals.panels, std::vector<std::string>{"InGamePanel"});
  ASSERT_NE(Nav::Panel(), nullptr);
  EXPECT_EQ(Nav::Panel()->ActiveContentType(), "InGamePanel");

  InGameController* game = InGameController::Instance();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->CurrentZone, AirportZone::Zone1);
  ASSERT_NE(game->CurrentLevel.Get(), nullptr);
  EXPECT_EQ(game->CurrentLevel.Get(), game->_defaultLevel.Get()) << "a new game plays the level of the main scene";
  EXPECT_TRUE(GameController::Instance()->IsInitialized());
  ASSERT_NE(EnvironmentController::Instance(), nullptr);
  EXPECT_EQ(EnvironmentController::Instance()->ID(), kFirstAirportId);

  EXPECT_EQ(signals.changedZones, std::vector<std::string>{"Zone1"});
  EXPECT_TRUE(PlayerData::Instance().ZoneChangeEventTriggeredData()->Contains(kFirstAirportId));
  EXPECT_TRUE(run.sim().Logged(LogType::Info, "Has internet connection True ")) << "the check 2 s after the start";

  // A new game's walkable regions: the base ground and the manager-unwalkable area, the VIP yard,
  // which the VIP setup opens since the first airport has VIPs, and the store floors, which the
  // store setup opens since the first airport has its stores.
  EXPECT_EQ(PlayerData::Instance().TraversibleBitMask(), 17 | 4 | 8);
  EXPECT_EQ(PlayerData::Instance().UnlockableRegionData()->Count(), 5);
  // The full history of the mask: 17 twice, then 17 | 4 = 21 for the yard, then 21 | 8 = 29 for
  // the store floors. The repeated 17 shows that the event is also raised when the mask keeps its
  // value.
  EXPECT_EQ(signals.masks, (std::vector<std::int32_t>{17, 17, 17 | 4, 17 | 4 | 8}));

  // The level's obstacle zones registered and updated the grid: the closed restaurants' barriers block.
  EXPECT_EQ(AstarGridManager::Instance()->AstarTriggerBehaviours().size(), 3u);
  const engine::GridGraph* graph = engine::NavSystem::Of(run.world()).ActiveGraph();
  ASSERT_NE(graph, nullptr);
  // This point and the next differ by 1.5 in x alone, so together they pin the edge of the blocked
  // area between -21.25 and -19.75.
  EXPECT_FALSE(graph->IsWalkable(graph->NodeContaining({-21.25f, 0, -10.25f}))) << "the burger restaurant's barrier";
  EXPECT_TRUE(graph->IsWalkable(graph->NodeContaining({-19.75f, 0, -10.25f}))) << "the check-in hall beside it";
  // The streamed message is evaluated only when the expectation fails, so front() is not called on
  // an empty list.
  EXPECT_TRUE(run.sim().Logs(LogType::Error).empty()) << run.sim().Logs(LogType::Error).front();
  for (const std::string& line : run.sim().Logs(LogType::Info))
    EXPECT_EQ(line.find("not found"), std::string::npos) << "every manager finds its places: " << line;
}

// Follows one purchase from the building through to the recorded SDK call, after checking that the
// service objects are still there with the main scene loaded.
TEST(GameStartTest, TheBootScenesServicesOutliveItAndAPurchaseReachesTheAttributionSdk) {
  test::TempFolder install;
  LevelRun run(install);
  run.Boot();
  ASSERT_TRUE(run.RunUntilLevelInPlay());
  run.sim().RunFor(1.0);
  ASSERT_NE(run.sim()->GetSceneByName("Master"), nullptr);
  // Made by the boot scene and kept across the main scene's load.
  EXPECT_NE(QorAd::Instance(), nullptr);
  EXPECT_NE(QorAdController::Instance(), nullptr);
  ASSERT_NE(QorGMAppsFlyerController::InstanceIfAny(), nullptr);
  // A count of one rules out both a lost object and a duplicate made by the main scene.
  EXPECT_EQ(run.world().FindObjectsOfType<QorAnalyticsController>().size(), 1u);
  EXPECT_EQ(run.world().FindObjectsOfType<QorvaneRevenueTrackerController>().size(), 1u);

  // The tutorial's hands show on a new game; the player's touches end them (here: stops).
  TutorialController* hands = TutorialController::Instance();
  ASSERT_NE(hands, nullptr);
  // Does nothing when no hand is showing, so it can be called after a step that may or may not
  // bring one up. The extra frame lets the stop take effect before the test goes on.
  const auto touch = [&] {
    if (!hands->ActiveTutorial()) return;
    hands->StopActiveTutorial();
    run.sim().Step();
  };
  ASSERT_TRUE(run.sim().RunUntil([&] { return hands->ActiveTutorial(); }, 3.0)) << "the drag hand";
  touch();
  // Puts 1000 on the balance before the purchase is attempted; the touch after it clears a hand
  // that the gain may have brought up.
  AutoSaveManager::GainAndSave(1000);
  touch();
  engine::GameObject& level = InGameController::Instance()->CurrentLevel->GetGameObject();
  BuildingContainer* desk = nullptr;
  // The true argument includes inactive children, so the desk is found whether or not its object
  // is switched on yet.
  for (BuildingContainer* c : level.GetComponentsInChildren<BuildingContainer>(true))
    if (c->GetGameObject().Name() == "a1.checkin.1") desk = c;
  ASSERT_NE(desk, nullptr);
  ASSERT_TRUE(desk->TryBuy());
  run.sim().RunFor(0.5);
  // Searches the recorded calls instead of expecting a position, since other events go out too.
  // The argument count is tested before the arguments are indexed, and the building type is
  // matched as a part of the parameter text.
  bool sent = false;
  for (const engine::SdkCall& call : run.sdks().Calls().Calls())
    sent = sent || (call.sdk == "attribution" && call.name == "sendEvent" && call.args.size() == 2 &&
                    call.args[0] == "ActivatedBuilding" &&
                    call.args[1].find("BuildingType=CheckInBuilding") != std::string::npos);
  EXPECT_TRUE(sent) << "the purchase went out through the attribution SDK";
  EXPECT_TRUE(run.sim().Logs(LogType::Error).empty()) << run.sim().Logs(LogType::Error).front();
}

// Two runs share one install folder, so what the first one saved is what the second one starts
// from. The inner scope ends the first run before the second is built.
TEST(GameStartTest, ALaterStartInTheSameAirportSendsNoSecondAirportReport) {
  test::TempFolder install;
  {
    LevelRun first(install);
    first.Boot();
    // Long enough for the first start to send its airport report and record it, which is what the
    // second start must find.
    first.sim().RunFor(3.0);
    first.world().Quit();  // a normal quit: its pass saves what changed
  }
  LevelRun second(install);
  Signals signals(second);
  second.Boot();
  ASSERT_TRUE(second.sim().RunUntil([&] { return !signals.gameStarted.empty(); }, 5.0));
  second.sim().RunFor(1.0);
  EXPECT_TRUE(signals.changedZones.empty());
  // Both entries are 29, one for each of the two setups: the saved mask already holds bits 4 and
  // 8, so opening those regions again leaves it unchanged.
  EXPECT_EQ(signals.masks, (std::vector<std::int32_t>{17 | 4 | 8, 17 | 4 | 8}))
      << "a saved region list is taken as it is, without events; only the VIP and store setups open their regions "
         "again";
  EXPECT_EQ(PlayerData::Instance().TraversibleBitMask(), 17 | 4 | 8);
}

// The main scene's level gives way to the airport played last before its ticket manager started:
// that manager never loaded the balance and must not save it.
TEST(GameStartTest, AStartInTheAirportPlayedLastKeepsTheSavedBalance) {
  // The saved number is not the zone's own number: 2, 3 and 4 map to the first three zones and 1
  // maps to the fourth.
  const struct {
    std::int32_t saved;
    AirportZone zone;
  } cases[] = {{2, AirportZone::Zone1}, {3, AirportZone::Zone2}, {4, AirportZone::Zone3}, {1, AirportZone::Zone4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saved);
    test::TempFolder install;
    LevelRun run(install);
    // Start() and the scene load are called separately here, unlike in Boot(), because the saved
    // airport and balance have to be in place before the boot scene reads them.
    run.Start();
    PlayerData::Instance().SetLastOccupiedAirport(c.saved);
    PlayerData::Instance().SetCollectedTicketAmount(500);
    ASSERT_TRUE(run.LoadFirstScene("Boot"));
    ASSERT_TRUE(run.RunUntilLevelInPlay());
    // Leaves time for a late save by the replaced level's manager to show up as a changed balance.
    run.sim().RunFor(10.0);
    EXPECT_EQ(InGameController::Instance()->CurrentZone, c.zone);
    // The balance is checked twice: here as the running game holds it, and after the quit as it
    // stands in the store, since a wrong save could spoil the second while the first still looks
    // right.
    EXPECT_EQ(AutoSaveManager::CollectedTicketAmount(), 500);
    run.world().Quit();
    EXPECT_EQ(run.store().Stats().GetInt("CollectedTicketAmount"), 500);
  }
}

TEST(GameStartTest, SettingTheInitialisedFlagToItsValueRaisesNothing) {
  test::TempFolder install;
  LevelRun run(install);
  run.Boot();
  // The condition is polled from the first frames, when the controller may not exist yet, hence
  // the null test ahead of the flag.
  ASSERT_TRUE(run.sim().RunUntil(
      [] { return GameController::Instance() && GameController::Instance()->IsInitialized(); }, 5.0));
  int raised = 0;
  // Connected after the flag is already set, so the genuine signal from the start is not counted.
  ScopedConnection c = GameController::Initialized.Add([&](bool) { ++raised; });
  GameController::Instance()->SetIsInitialized(true);
  EXPECT_EQ(raised, 0);
  int ran = 0;
  GameController::Instance()->DoAfterInitialized([&] { ++ran; });
  // No frame is stepped between the call and this check, so the callback has to run inside
  // DoAfterInitialized itself.
  EXPECT_EQ(ran, 1) << "runs at once once initialised";
}

struct NoInternetCase {
  const char* name;
  const char* settings;  // the handshake's remote settings
  // Written straight into the static building count, so no building has to be bought for a case.
  std::int32_t openedBuildings;
  bool popup;
};

// Two seconds after the level starts it checks the connection; only with play without internet
// switched off remotely and more than four buildings open does it queue the no-internet popup.
TEST(GameStartTest, TheNoInternetCheckQueuesItsPopupOnlyWhenPlayWithoutInternetIsOff) {
  // The first two cases sit on either side of the limit: five open buildings exceed four, four do
  // not. The third has enough buildings but its settings leave the switch out, which shows that
  // play without internet is allowed by default.
  for (const NoInternetCase& c :
       {NoInternetCase{"switched off, five open", R"({"playWithoutInternetEnabled":false})", 5, true},
        NoInternetCase{"switched off, four open", R"({"playWithoutInternetEnabled":false})", 4, false},
        NoInternetCase{"allowed", "{}", 5, false}}) {
    SCOPED_TRACE(c.name);
    loopback::ServerDef serverDef;
    // The settings go into the definition before the server is built from it, and the run is then
    // created with that server's definition.
    serverDef.settings = c.settings;
    test::GameServer server(serverDef);
    test::TempFolder install;
    LevelRun run(install, server.Def());
    std::vector<double> started;
    ScopedConnection s = LevelBehaviour::Started.Add([&] { started.push_back(run.Now()); });
    run.Boot();
    run.Handshake();
    // The network goes down only after the handshake, so the remote settings have arrived by the
    // time the connection check runs.
    run.network().Script(engine::NetworkReachability::NotReachable);
    BuildingControllerBase::ActivatedBuildingCount = c.openedBuildings;
    ASSERT_TRUE(run.RunUntil([&] { return !started.empty(); }, 5.0));
    // Stops 0.1 s short of the check; the 0.2 s further down then brings the total to 2.1 s, just
    // past it. Together they bracket the 2 s delay.
    run.RunFor(1.9);
    EXPECT_EQ(Nav::Popup()->ActiveContentType(), "") << "not before 2 s";
    run.RunFor(0.2);
    EXPECT_TRUE(run.sim().Logged(LogType::Info, "Has internet connection False "));
    EXPECT_EQ(Nav::Popup()->ActiveContentType(), c.popup ? "NoInternetPopUp" : "");
  }
}

struct LevelEndCase {
  const char* name;
  bool success;
  // The level expected after the end: a success moves the new player from 1 to 2, a failure leaves
  // 1.
  std::int32_t playerLevel;
};

// Only level content can start this loop; the player leaving the game-over panel ends it.
TEST(GameStartTest, LevelEndDoesItsBookkeepingAndStartsAFreshCopyOfTheLevel) {
  // Walks the loop for both outcomes: complete the level, read the game-over panel's parameters,
  // leave the panel, then inspect the level that replaced the finished one.
  for (const LevelEndCase& c : {LevelEndCase{"success", true, 2}, LevelEndCase{"failure", false, 1}}) {
    SCOPED_TRACE(c.name);
    test::TempFolder install;
    LevelRun run(install);
    Signals signals(run);
    run.Boot();
    ASSERT_TRUE(run.sim().RunUntil([&] { return !signals.gameStarted.empty(); }, 5.0));
    InGameController* game = InGameController::Instance();
    // Held as a handle and not a raw pointer, because it is asked again after the level has been
    // destroyed and must then give null.
    engine::Handle<LevelBehaviour> first = game->CurrentLevel;

    first->Complete(c.success, 0.5f);
    ASSERT_TRUE(run.sim().RunUntil([] { return Nav::Panel()->ActiveContentType() == "GameOverPanel"; }, 3.0));
    // The cast gives null if the panel was opened with another parameter type, so the assertion
    // below guards the reads that follow.
    auto params = std::dynamic_pointer_cast<GameOverPanelParams>(Nav::Panel()->ActiveParams());
    ASSERT_NE(params, nullptr);
    EXPECT_EQ(params->IsSuccess, c.success);
    // The reward is checked as a range, 100 up to 199, and for both outcomes alike.
    EXPECT_GE(params->EarnedCoin, 100);
    EXPECT_LT(params->EarnedCoin, 200);
    EXPECT_TRUE(run.sim().Logged(LogType::Info, "GameoverPanel"));

    // Calls the panel's completion callback directly, in place of the player leaving the panel;
    // this is what sets off the second start.
    params->OnCompleted();
    // The first entry came from the boot, so a size of two means exactly one restart.
    ASSERT_TRUE(run.sim().RunUntil([&] { return signals.gameStarted.size() == 2; }, 3.0)) << "the level starts again";
    EXPECT_EQ(first.Get(), nullptr) << "the finished level is destroyed";
    LevelBehaviour* next = game->CurrentLevel.Get();
    ASSERT_NE(next, nullptr) << "a new copy of the airport's level";
    EXPECT_EQ(next->GetGameObject().Name(), "Level_Zone1");
    // Shows that the new level does not inherit the finished state of the one it replaced.
    EXPECT_FALSE(next->LevelCompleted);
    EXPECT_EQ(Nav::Panel()->ActiveContentType(), "InGamePanel");
    EXPECT_EQ(PlayerData::Instance().PlayerLevel(), c.playerLevel);
    // Holds after a failure as well: the flag records that a first level has ended, not that it
    // was won.
    EXPECT_TRUE(PlayerData::Instance().FirstLevelCompleted());
    EXPECT_EQ(signals.changedZones.size(), 1u) << "the airport was reported at the first start only";
  }
}

}  // namespace
}  // namespace airport
