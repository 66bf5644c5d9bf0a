// The mission chain on the first airport's own content: a mission set from the saved step, its
// progress, completion and claim, the first start's replay of the tutorial steps, the card's text,
// broken records, and the chain with the mission switch off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "airport/buildings/BuildingControllerBase.h"
#include "airport/game/AirportZone.h"
#include "airport/game/InGameController.h"
#include "characters/tickets/AutoSaveManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "playerdata/GameConfig.h"
#include "playerdata/PlayerData.h"
#include "progression/missions/MissionData.h"
#include "progression/missions/QuestManager.h"
#include "progression/missions/QuestPropagation.h"
#include "services/analytics/QorAnalyticsController.h"
#include "services/gm/GmPreferences.h"
#include "services/gm/QorGm.h"
#include "services/gm/QorGmRemoteSettings.h"
#include "tests/airport/game/GameRun.h"
#include "ui/hud/InGamePanel.h"
#include "ui/hud/QuestPanel.h"

namespace airport {
namespace {

using engine::ScopedConnection;

/// What the chain tells the card and the analytics while it runs.
struct ChainLog {
  // Holding shared pointers keeps each announced mission readable after the chain has moved on.
  // Its fields show their state at the time of the check, not at the time of the announcement.
  std::vector<std::shared_ptr<MissionData>> set;
  std::vector<bool> completed;  ///< the progress-completed flags
  std::vector<std::int32_t> progress;
  // Counts MissionCompletedHandler, which is expected after a claim. Reaching the target is
  // recorded in `completed` instead.
  int claimed = 0;
  std::vector<std::string> descriptionsReported;
};

/// The first airport, started from a save prepared by `beforeLevel` (run once the saved progress is
/// loaded), with the remote mission switch as given and the mission card reported started.
class ChainAirport {
 public:
  // The order matters: the save is loaded first, then the switch, the card flag and the saved
  // position are written, then the listeners are connected, and only then is the scene loaded. A
  // chain starting with the level therefore finds its inputs in place, and its first announcement
  // is logged.
  explicit ChainAirport(const test::TempFolder& install, bool missionsOn, const std::function<void()>& beforeLevel = {})
      : run(install) {
    run.Start();
    // With `missionsOn` false nothing is written, so the switch keeps its default, which the
    // switch-off test expects to be off.
    if (missionsOn) Remote(R"({"isMissionActive":true})");
    // Set before `beforeLevel` runs so that a test can put it back to false and check that the
    // chain waits for the card.
    QuestPanel::UIInitialized = true;
    if (beforeLevel) beforeLevel();
    // The listeners capture `this`, so the fixture must stay at one address while they are
    // connected.
    connections.push_back(InGamePanel::OpenQuestUIElementPropagation.Add(
        engine::World::CurrentOwner(), [this](std::shared_ptr<MissionData> d) { log.set.push_back(std::move(d)); }));
    connections.push_back(QuestManager::MissionProgressCompletedHandler.Add(
        engine::World::CurrentOwner(), [this](bool flag) { log.completed.push_back(flag); }));
    connections.push_back(QuestManager::MissionProgressUpdatedHandler.Add(
        engine::World::CurrentOwner(), [this](std::int32_t v) { log.progress.push_back(v); }));
    connections.push_back(
        QuestManager::MissionCompletedHandler.Add(engine::World::CurrentOwner(), [this] { ++log.claimed; }));
    connections.push_back(QorAnalyticsController::ReportSent.Add(
        engine::World::CurrentOwner(),
        [this](const std::string& name, std::optional<float>, const AnalyticsParameters& parameters) {
          // Other analytics events pass through the same signal. Only mission reports carrying a
          // description are kept, so the list can be compared as a whole.
          if (name != "MissionSet") return;
          const auto it = parameters.find("Mission Description");
          if (it != parameters.end()) log.descriptionsReported.push_back(it->second.get<std::string>());
        }));
    EXPECT_TRUE(run.LoadFirstScene("Boot"));
    // A building count above zero serves as the sign that the level is running. The short run
    // after it gives the chain time to set its first mission, which the tests read as soon as the
    // constructor returns.
    EXPECT_TRUE(run.sim().RunUntil([] { return BuildingControllerBase::TotalBuildingCount > 0; }, 10.0))
        << "the level starts";
    run.sim().RunFor(0.2);
  }

  // The JSON is stored first and the settings are initialised afterwards, so that they pick it up.
  // A failed assertion here leaves only this helper, and the calling test goes on.
  static void Remote(const std::string& json) {
    ASSERT_TRUE(GmPreferences::SetString(QorGmRemoteSettings::_remoteSettingsKey, json));
    QorGm::RemoteSettings().InitializeOffline();
  }
  /// The saved position in the chain, as a restart finds it.
  static void Saved(std::int32_t step, std::int32_t progress, std::int32_t tutorialStep, bool init = true) {
    // With `init` true the chain goes on from `step` as given. With false it counts as a first
    // start and works its step out from `tutorialStep`.
    PlayerData& data = PlayerData::Instance();
    data.SetMissionStep(step);
    data.SetMissionProgress(progress);
    data.SetTutorialStep(tutorialStep);
    data.SetIsMissionInit(init);
  }

  // Looked up on each call because a zone change brings in another airport's chain. Passing true
  // also finds a chain whose object is inactive, as it is with the switch off.
  QuestManager* Chain() { return run.world().FindObjectOfType<QuestManager>(true); }
  // Null means either that there is no chain or that it has no active mission. The pointer is
  // borrowed from the chain, so fetch it again after a claim or a zone change.
  MissionData* Active() {
    QuestManager* chain = Chain();
    return chain != nullptr ? chain->ActiveMissionData().get() : nullptr;
  }
  // Raises the button's event directly, without checking that the mission is complete.
  static void Claim() { QuestPanel::OnClaimButtonClicked.Raise(); }
  /// Error lines of the chain.
  std::size_t Errors() {
    // Counts only lines naming QuestManager, so errors logged elsewhere in the level do not
    // disturb the exact counts.
    const std::vector<std::string> errors = run.sim().Logs(engine::LogType::Error);
    return static_cast<std::size_t>(std::count_if(errors.begin(), errors.end(), [](const std::string& line) {
      return line.find("QuestManager") != std::string::npos;
    }));
  }

  test::LevelRun run;
  ChainLog log;
  // Declared last and so destroyed first: the listeners are disconnected before the log they write
  // to and the run go away.
  std::vector<ScopedConnection> connections;
};

PlayerData& Data() { return PlayerData::Instance(); }

TEST(QuestManagerTest, ATicketMissionCountsEveryGainCompletesAndIsPaidBeforeTheNextIsSet) {
  test::TempFolder install;
  // Step 9: collect 100 tickets (a tutorial step).
  ChainAirport airport(install, true, [] { ChainAirport::Saved(9, 0, 9); });
  ASSERT_NE(airport.Active(), nullptr);
  // The kind and the target come from the airport's own content. They are asserted first because
  // the amounts below only make sense for a ticket mission of 100.
  ASSERT_EQ(airport.Active()->missionBaseType, MissionBaseType::Ticket);
  ASSERT_EQ(airport.Active()->targetVal, 100);
  ASSERT_EQ(airport.log.set.size(), 1u);
  EXPECT_FALSE(airport.log.set[0]->isMissionSuccessful);

  // The gain overshoots on purpose: 250 against a target of 100 shows that progress keeps the full
  // amount and is not cut to the target.
  AutoSaveManager::GainAndSave(250);
  EXPECT_EQ(airport.Active()->initVal, 250);
  EXPECT_EQ(Data().MissionProgress(), 250) << "saved until the claim";
  EXPECT_EQ(airport.log.progress, std::vector<std::int32_t>{250});
  EXPECT_TRUE(airport.Active()->isMissionSuccessful);
  EXPECT_EQ(airport.log.completed, std::vector<bool>{false}) << "false: the mission is a tutorial step";
  EXPECT_EQ(Data().TutorialStep(), 10);
  AutoSaveManager::GainAndSave(5);
  EXPECT_EQ(airport.Active()->initVal, 250) << "a complete mission counts no more";

  ChainAirport::Claim();
  EXPECT_EQ(airport.log.claimed, 1);
  // The claim, not the completion, moves the saved step from 9 to 10 and clears the saved
  // progress.
  EXPECT_EQ(Data().MissionStep(), 10);
  EXPECT_EQ(Data().MissionProgress(), 0);
  ASSERT_NE(airport.Active(), nullptr);
  EXPECT_EQ(airport.Active()->missionBaseType, MissionBaseType::Building);
  EXPECT_EQ(airport.Active()->initVal, 0);
  EXPECT_EQ(airport.log.set.size(), 2u);
}

TEST(QuestManagerTest, TheClaimedRewardIsNotCountedByTheFollowingTicketMission) {
  test::TempFolder install;
  // Step 35 (seat 9 bus passengers, 150 tickets) already reached; step 36 collects 2000 tickets.
  ChainAirport airport(install, true, [] { ChainAirport::Saved(35, 9, 13); });
  ASSERT_NE(airport.Active(), nullptr);
  EXPECT_TRUE(airport.Active()->isMissionSuccessful);
  // Read just before the claim, so that the difference is the reward alone.
  const std::int32_t before = AutoSaveManager::CollectedTicketAmount();
  ChainAirport::Claim();
  EXPECT_EQ(AutoSaveManager::CollectedTicketAmount(), before + 150);
  ASSERT_NE(airport.Active(), nullptr);
  EXPECT_EQ(airport.Active()->targetVal, 2000);
  // The 150 reward tickets are a gain too. Progress would start at 150 if the next mission were
  // already counting when they are paid.
  EXPECT_EQ(airport.Active()->initVal, 0);
  EXPECT_EQ(Data().MissionProgress(), 0);
  AutoSaveManager::GainAndSave(40);
  EXPECT_EQ(airport.Active()->initVal, 40);
  // Mission 35 was complete when it was set, so it raised no event, and mission 36 stands at only
  // 40 of 2000.
  EXPECT_TRUE(airport.log.completed.empty());

  // The last step claimed: the chain is finished, quietly.
  AutoSaveManager::GainAndSave(2000);
  const std::size_t errors = airport.Errors();
  ChainAirport::Claim();
  EXPECT_EQ(airport.Active(), nullptr);
  EXPECT_EQ(Data().MissionStep(), 37);
  EXPECT_EQ(airport.Errors(), errors);
  // Still the two announcements for steps 35 and 36: running off the end opens no further card.
  EXPECT_EQ(airport.log.set.size(), 2u);
}

TEST(QuestManagerTest, ARestartAtOrAboveTheTargetCompletesAtOnceWithoutASecondEvent) {
  // 13 meets the target exactly and 20 lies above it, so both sides of the comparison are covered.
  for (const std::int32_t saved : {13, 20}) {
    SCOPED_TRACE(saved);
    test::TempFolder install;
    // Step 3: check in 13 passengers (a tutorial step covering one step).
    ChainAirport airport(install, true, [saved] { ChainAirport::Saved(3, saved, 3); });
    ASSERT_NE(airport.Active(), nullptr);
    EXPECT_EQ(airport.Active()->initVal, saved);
    EXPECT_TRUE(airport.Active()->isMissionSuccessful);
    ASSERT_EQ(airport.log.set.size(), 1u);
    EXPECT_TRUE(airport.log.set[0]->isMissionSuccessful) << "the card opens it as done";
    EXPECT_TRUE(airport.log.completed.empty()) << "no progress-completed event";
    EXPECT_EQ(Data().TutorialStep(), 4) << "the tutorial step still advances";
    // One more passenger would make 14 or 21 if the finished mission were still counting.
    QuestPropagation::PassengerProgressPropagation.Raise(BuildingType::CheckInBuilding);
    EXPECT_EQ(airport.Active()->initVal, saved);
  }
}

// The replay starts at mission 1 and adds up the tutorial steps covered until the saved one is
// reached. With tutorial step 3, missions 1 and 2 are passed over and mission 3 is the first to be
// announced.
TEST(QuestManagerTest, TheFirstStartReplaysTheTutorialStepsDoneBeforeTheChain) {
  const struct {
    const char* name;
    std::int32_t tutorialStep;
    std::int32_t step;  ///< the step set first
  } cases[] = {
      {"a new game: nothing skipped", 0, 1},
      {"step 1: nothing skipped", 1, 1},
      {"step 3: missions 1 and 2 cover one step each", 3, 3},
      {"the tutorial done", 13, 13},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder install;
    ChainAirport airport(install, true, [&c] { ChainAirport::Saved(1, 0, c.tutorialStep, false); });
    EXPECT_TRUE(Data().IsMissionInit());
    EXPECT_EQ(Data().MissionStep(), c.step);
    ASSERT_EQ(airport.log.set.size(), 1u);
    // Record names pad the step to two digits: step 3 gives Mission_03, step 13 gives Mission_13.
    EXPECT_EQ(airport.log.set[0]->AssetName(),
              "Mission_" + std::string(c.step < 10 ? "0" : "") + std::to_string(c.step));
  }
}

TEST(QuestManagerTest, BrokenContentStopsTheChainWithOneError) {
  {
    // Each case has its own scope, so the first airport and its folder are gone before the second
    // one starts.
    SCOPED_TRACE("a replay walking past the last record");
    test::TempFolder install;
    // Missions 13 to 36 cover no tutorial step: step 14 can never be reached.
    ChainAirport airport(install, true, [] { ChainAirport::Saved(1, 0, 14, false); });
    EXPECT_EQ(airport.Errors(), 1u);
    EXPECT_TRUE(airport.run.sim().Logged(engine::LogType::Error, "found no mission record for step 37"));
    EXPECT_TRUE(airport.Chain()->Stopped());
    EXPECT_EQ(airport.Active(), nullptr);
    EXPECT_TRUE(airport.log.set.empty());
    EXPECT_EQ(Data().MissionStep(), 37) << "the walk ends at the first step without a record";
  }
  {
    SCOPED_TRACE("a record of a kind without a component");
    test::TempFolder install;
    // Step 40 has no record: the chain started finished; set again, it finds the broken one.
    ChainAirport airport(install, true, [] { ChainAirport::Saved(40, 0, 13); });
    engine::GameObject& go = airport.run.world().CreateGameObject("Broken");
    auto& record = go.AddComponent<MissionData>();
    record.missionBaseType = static_cast<MissionBaseType>(9);
    // Registered straight in the chain's dictionary under the saved step, so the next SetMission
    // call picks this record.
    airport.Chain()->_allMissionDataDict.Set(40, &record);
    airport.Chain()->SetMission();
    airport.run.sim().RunFor(0.1);
    EXPECT_EQ(airport.Errors(), 1u);
    EXPECT_TRUE(airport.Chain()->Stopped());
    EXPECT_EQ(airport.Active(), nullptr);
    EXPECT_TRUE(airport.log.set.empty());
    // A record that cannot be run leaves the saved step where it was, unlike the replay above,
    // which moves it to 37.
    EXPECT_EQ(Data().MissionStep(), 40);
  }
}

TEST(QuestManagerTest, EveryCapitalXOfTheDescriptionIsTheTargetAndTheRecordIsNeverWritten) {
  test::TempFolder install;
  // Step 40 has no record: the chain started finished and is set again below.
  ChainAirport airport(install, true, [] { ChainAirport::Saved(40, 0, 13); });
  engine::GameObject& go = airport.run.world().CreateGameObject("Sell");
  auto& record = go.AddComponent<MissionData>();
  record.missionBaseType = MissionBaseType::Ticket;
  // Two placeholders, so replacing only the first one would fail the check.
  record.description = "Sell X bags, then X more";
  record.targetVal = 500;
  QuestManager* chain = airport.Chain();
  chain->_allMissionDataDict.Set(40, &record);
  chain->_allMissionDataDict.Set(41, engine::Handle<MissionData>());  // an empty entry is passed over
  chain->SetMission();
  airport.run.sim().RunFor(0.1);
  ASSERT_EQ(airport.log.set.size(), 1u);
  EXPECT_EQ(airport.log.set[0]->description, "Sell 500 bags, then 500 more");
  EXPECT_EQ(airport.log.descriptionsReported, std::vector<std::string>{"Sell 500 bags, then 500 more"});
  EXPECT_EQ(airport.log.set[0]->AssetName(), "Sell");
  AutoSaveManager::GainAndSave(30);
  // The active mission counts to 30 while the record stays at 0, which shows that the chain works
  // on an object of its own.
  EXPECT_EQ(airport.Active()->initVal, 30);
  EXPECT_EQ(record.description, "Sell X bags, then X more") << "the shared record keeps its text";
  EXPECT_EQ(record.initVal, 0) << "and its progress";
}

TEST(QuestManagerTest, WithTheSwitchOffNothingRuns) {
  test::TempFolder install;
  ChainAirport airport(install, false, [] { ChainAirport::Saved(9, 0, 13); });
  EXPECT_FALSE(GameConfig::MissionSystemEnabled()) << "off by default";
  EXPECT_FALSE(GameConfig::MissionSystemEnablePrefs()) << "its mirror reads as off until written";
  QuestManager* chain = airport.Chain();
  ASSERT_NE(chain, nullptr);
  EXPECT_FALSE(chain->GetGameObject().ActiveSelf());
  // With the switch on, this gain and claim would finish step 9, as in the first test. Here the
  // step and the progress must stay as saved.
  AutoSaveManager::GainAndSave(250);
  ChainAirport::Claim();
  EXPECT_TRUE(airport.log.set.empty());
  EXPECT_TRUE(airport.log.progress.empty());
  EXPECT_EQ(Data().MissionStep(), 9);
  EXPECT_EQ(Data().MissionProgress(), 0);
  EXPECT_FALSE(GameConfig::MissionSystemEnablePrefs());
}

TEST(QuestManagerTest, WithTheSwitchOnTheMirrorIsWrittenAndTheChainWaitsForTheCard) {
  test::TempFolder install;
  // This list and the connection are declared before the airport because its constructor already
  // runs the callback that uses them. They also outlive it, so the captured references stay valid.
  std::vector<bool> cardStarted;  // at each mission set
  ScopedConnection sets;
  ChainAirport airport(install, true, [&] {
    ChainAirport::Saved(1, 0, 1);
    QuestPanel::UIInitialized = false;
    // Connected inside the callback because the first mission is set before the constructor
    // returns.
    sets = InGamePanel::OpenQuestUIElementPropagation.Add(
        engine::World::CurrentOwner(),
        [&](const std::shared_ptr<MissionData>&) { cardStarted.push_back(QuestPanel::UIInitialized); });
  });
  EXPECT_TRUE(GameConfig::MissionSystemEnablePrefs());
  EXPECT_EQ(cardStarted, std::vector<bool>{true}) << "the first mission is set once the display's card has started";
  ASSERT_NE(airport.Active(), nullptr);
  EXPECT_EQ(airport.Active()->AssetName(), "Mission_01");
  EXPECT_EQ(airport.Active()->description, "Collect 50 tickets");
}

TEST(QuestManagerTest, TheNextAirportsChainGoesOnFromTheSavedStepAndProgress) {
  test::TempFolder install;
  // Step 21: wake up 3 sleeping staff.
  ChainAirport airport(install, true, [] { ChainAirport::Saved(21, 0, 20); });
  ASSERT_NE(airport.Active(), nullptr);
  QuestPropagation::EmployeeWeakUpPropagation.Raise();
  EXPECT_EQ(Data().MissionProgress(), 1);

  InGameController& game = *InGameController::Instance();
  game.ChangeZone(AirportZone::Zone2);
  // Waits for both the new zone and the end of the change, since the zone value alone does not
  // show that the change is over.
  ASSERT_TRUE(airport.run.sim().RunUntil(
      [&] { return game.CurrentZone == AirportZone::Zone2 && !game.IsChangingZone(); }, 10.0));
  airport.run.sim().RunFor(0.5);
  QuestManager* chain = airport.Chain();
  ASSERT_NE(chain, nullptr);
  EXPECT_TRUE(chain->GetTransform().IsChildOf(game.CurrentLevel->GetTransform())) << "the second airport's chain";
  ASSERT_NE(airport.Active(), nullptr);
  EXPECT_EQ(airport.Active()->AssetName(), "Mission_21");
  EXPECT_EQ(airport.Active()->initVal, 1);
  // The one wake-up carried over plus these two make 3, the target. Had the progress been lost in
  // the move, the mission would stop at 2.
  QuestPropagation::EmployeeWeakUpPropagation.Raise();
  QuestPropagation::EmployeeWeakUpPropagation.Raise();
  EXPECT_TRUE(airport.Active()->isMissionSuccessful);
  ChainAirport::Claim();
  EXPECT_EQ(airport.Active()->AssetName(), "Mission_22");
}

}  // namespace
}  // namespace airport
