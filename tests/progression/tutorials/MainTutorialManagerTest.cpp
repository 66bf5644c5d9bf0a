// The main tutorial on the first airport's own content: a new game walked from the tutorial pile to
// the first flight, restarts at a saved step, and the mission mode that leaves the step to missions.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "airport/buildings/BuildingControllerBase.h"
#include "airport/buildings/GateController.h"
#include "airport/game/EnvironmentController.h"
#include "airport/generation/PassengerGenerator.h"
#include "airport/travel/ZoneChangeTrigger.h"
#include "characters/buyzones/BuildingContainer.h"
#include "characters/input/InputController.h"
#include "characters/player/PlayerController.h"
#include "characters/tickets/AutoSaveManager.h"
#include "characters/tickets/CollectibleBulkBehaviour.h"
#include "economy/pilots/PilotManager.h"
#include "economy/records/BuildingInformation.h"
#include "engine/physics/Collider.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "minigames/switching/MiniGameController.h"
#include "playerdata/PlayerData.h"
#include "progression/missions/QuestManager.h"
#include "progression/missions/QuestPropagation.h"
#include "progression/tutorials/MainTutorialManager.h"
#include "progression/tutorials/TutorialController.h"
#include "services/gm/GmPreferences.h"
#include "services/gm/QorGm.h"
#include "services/gm/QorGmRemoteSettings.h"
#include "tests/airport/game/GameRun.h"
#include "ui/hud/QuestPanel.h"

namespace airport {
namespace {

using engine::ScopedConnection;

/// The first airport started from the install's save; `beforeLevel` runs once the saved progress
/// is loaded, before the boot scene.
class TutorialAirport {
 public:
  // The callback runs between Start and the Boot load, so a step, balance or setting it writes is
  // already in place when the level's managers start. The checks are EXPECTs because gtest's
  // ASSERT macros return a value-less result and cannot be used in a constructor.
  explicit TutorialAirport(const test::TempFolder& install, const std::function<void()>& beforeLevel = {})
      : run(install) {
    run.Start();
    if (beforeLevel) beforeLevel();
    EXPECT_TRUE(run.LoadFirstScene("Boot"));
    EXPECT_TRUE(run.sim().RunUntil([] { return BuildingControllerBase::TotalBuildingCount > 0; }, 10.0))
        << "the level starts";
  }

  /// Remote settings as the last handshake left them (set before the level starts).
  static void Remote(const std::string& json) {
    // InitializeOffline takes no argument, so the stored string is how the JSON reaches it, and
    // the store has to come first. A failed ASSERT leaves this helper alone; the calling test goes
    // on.
    ASSERT_TRUE(GmPreferences::SetString(QorGmRemoteSettings::_remoteSettingsKey, json));
    QorGm::RemoteSettings().InitializeOffline();
  }

  // The true argument makes the search include inactive objects. The result is null once the
  // tutorial has ended and its component is gone, which the first-flight test relies on.
  MainTutorialManager* Tutorial() { return run.world().FindObjectOfType<MainTutorialManager>(true); }
  static std::int32_t Step() { return PlayerData::Instance().TutorialStep(); }
  static const TutorialController& Hands() { return *TutorialController::Instance(); }
  /// The caption of the hand on screen; empty when none shows.
  static std::string HandShown() {
    // A missing active tutorial and one whose game object is switched off both read as an empty
    // caption, so comparing with "" covers both ways of showing no hand.
    const TutorialBase* hand = Hands().GetActiveTutorial();
    return hand != nullptr && hand->GetGameObject().ActiveSelf() ? hand->GetTextMassage() : std::string();
  }

  engine::GameObject* Building(const std::string& id) {
    // Inactive buildings are searched too. An unknown id records a non-fatal failure and returns
    // null, so callers either test the pointer or rely on the id being in the level.
    for (BuildingInformation* info : run.world().FindObjectsOfType<BuildingInformation>(true))
      if (info->Id() == id) return &info->GetGameObject();
    ADD_FAILURE() << "no building " << id;
    return nullptr;
  }
  /// The building's buy zone can be entered.
  bool ZoneShown(const std::string& id) {
    // What counts is the zone's collider being enabled, not whether its object is active. A
    // missing building, BuyZone child or collider gives false.
    engine::GameObject* go = Building(id);
    engine::Transform* zone = go != nullptr ? go->GetTransform().Find("BuyZone") : nullptr;
    const engine::Collider* collider =
        zone != nullptr ? zone->GetGameObject().GetComponent<engine::Collider>() : nullptr;
    return collider != nullptr && collider->IsEnabled();
  }
  bool Buy(const std::string& id) {
    // Calls TryBuy straight on the container, without walking the player into the zone, so the
    // tickets for the price have to be collected beforehand.
    engine::GameObject* go = Building(id);
    return go != nullptr && go->GetComponent<BuildingContainer>()->TryBuy();
  }
  bool ArrowsShown() {
    // Both indicators have to be out: the vertical one with its object active and its renderer
    // enabled, the ground one with its object active. No tutorial counts as no arrows, so this can
    // still be asked after the tutorial has removed itself.
    const MainTutorialManager* tutorial = Tutorial();
    if (tutorial == nullptr) return false;
    const VerticalIndicatorBehaviour* vertical = tutorial->GetVerticalIndicator();
    const HorizontalIndicatorBehaviour* ground = tutorial->GetHorizontalIndicator();
    return vertical->GetGameObject().ActiveSelf() && vertical->ArrowRenderer()->IsEnabled() &&
           ground->GetGameObject().ActiveSelf();
  }
  /// A finger on the touch area (where no button or offer covers it): pressed, dragged (when
  /// `drag`) and lifted.
  void Touch(bool drag) {
    engine::EventSystem& events = engine::EventSystem::Of(run.world());
    const engine::RenderSystem& render = engine::RenderSystem::Of(run.world());
    const InputController* input = InputController::Instance();
    ASSERT_NE(input, nullptr);
    // Buttons and offers may lie over the touch area, so fifteen points are probed, the screen's
    // centre first. On a 1000 by 2000 screen the first is (500, 1000), then (300, 1000), (700,
    // 1000) and (500, 600). The first point whose topmost hit is the input object is kept, and the
    // later ones are not raycast.
    std::optional<engine::Vector2> free;
    for (const float fy : {0.5f, 0.3f, 0.7f, 0.2f, 0.8f})
      for (const float fx : {0.5f, 0.3f, 0.7f}) {
        const engine::Vector2 p{static_cast<float>(render.ScreenWidth()) * fx,
                                static_cast<float>(render.ScreenHeight()) * fy};
        if (!free && events.Raycast(p).gameObject.Get() == &input->GetGameObject()) free = p;
      }
    ASSERT_TRUE(free.has_value()) << "the touch area is covered";
    const engine::Vector2 centre = *free;
    events.PointerDown(centre);
    // The frames between the events let the world update while the finger is down; otherwise press
    // and release would fall within the same frame.
    run.sim().RunFrames(2);
    if (drag) {
      // The finger moves 60 along y and stays down for ten frames. It is lifted at that same point
      // below, so the release adds no further movement.
      events.PointerMove(engine::Vector2{centre.x, centre.y + 60});
      run.sim().RunFrames(10);
    }
    events.PointerUp(drag ? engine::Vector2{centre.x, centre.y + 60} : centre);
    run.sim().RunFrames(2);
  }
  /// The player drags to walk off and walks onto the tutorial pile.
  void PickUpTheTutorialPile() {
    // The drag comes first because it is what ends the "Drag To Move" hand, which a moved player
    // alone would not show to be working. The player is then placed on the pile by position rather
    // than steered there, and the 3 s leave time for the pieces to be collected.
    Touch(true);
    const MainTutorialManager* tutorial = Tutorial();
    ASSERT_NE(tutorial, nullptr);
    PlayerController* player = PlayerController::Find();
    ASSERT_NE(player, nullptr);
    player->GetTransform().SetPosition(tutorial->TutorialTicketBulk()->GetTransform().Position());
    run.sim().RunFor(3.0);
  }

  // Public, because the tests drive time and reach the world through it. Tests declare their
  // TempFolder before the airport, so the run is destroyed while the folder still exists.
  test::LevelRun run;
};

// Follows the opening with real touches and waits: step 1 at the pile, step 2 at the first desk,
// step 3 once the desk is bought. Zones and passengers are compared before and after the purchase.
TEST(MainTutorialManagerTest, ANewGameWalksFromTheTutorialPileToTheFirstCheckInAndItsPassengers) {
  test::TempFolder install;
  TutorialAirport airport(install);
  airport.run.sim().RunFor(0.5);
  ASSERT_NE(airport.Tutorial(), nullptr);
  EXPECT_EQ(TutorialAirport::Step(), 1) << "step 0 fills the pile and moves on at once";
  EXPECT_EQ(airport.Tutorial()->TutorialTicketBulk()->CurrentCollectibleCount(), MainTutorialManager::kTutorialPieces);
  EXPECT_TRUE(airport.ArrowsShown()) << "the arrows point at the pile";
  // The arrow has to stand straight above the pile: same x and z, with y raised by kDefaultOffset.
  const engine::Vector3 pile = airport.Tutorial()->TutorialTicketBulk()->GetTransform().Position();
  const engine::Vector3 arrow = airport.Tutorial()->GetVerticalIndicator()->GetTransform().Position();
  EXPECT_NEAR(arrow.x, pile.x, 1e-4f);
  EXPECT_NEAR(arrow.y, pile.y + MainTutorialManager::kDefaultOffset, 1e-4f);
  EXPECT_NEAR(arrow.z, pile.z, 1e-4f);
  EXPECT_TRUE(airport.ZoneShown("a1.checkin.1"));
  for (const char* hidden : {"a1.wait.checkin", "a1.security.1", "a1.gate.1", "a1.checkin.2", "a1.wait.gate.1"})
    EXPECT_FALSE(airport.ZoneShown(hidden)) << hidden;
  // The pad is expected to be inactive, so the search has to include inactive objects; without the
  // true argument it would find nothing to ask.
  EXPECT_FALSE(airport.run.world().FindObjectOfType<ZoneChangeTrigger>(true)->GetGameObject().ActiveSelf())
      << "the travel pad is off during the tutorial";
  // With the 0.5 s above, 1.5 s have run before the drag hand is expected. In mission mode the
  // same hand is expected with no wait at all.
  airport.run.sim().RunFor(1.0);
  EXPECT_EQ(TutorialAirport::HandShown(), "Drag To Move");

  airport.PickUpTheTutorialPile();
  EXPECT_EQ(TutorialAirport::Step(), 2);
  EXPECT_EQ(TutorialAirport::HandShown(), "Stand On & Release To Build") << "the drag ended the drag hand";
  ASSERT_EQ(airport.Tutorial()->CurrentBuilding(), airport.Building("a1.checkin.1")->GetComponent<BuildingContainer>());

  int generated = 0;
  // The listener writes to generated, which is declared first and so outlives the connection.
  ScopedConnection passengers =
      PassengerGenerator::PassengerGenerated.Add(engine::World::CurrentOwner(), [&] { ++generated; });
  // The same 10 s run again after the purchase, so a count of 0 here and above 0 there can be put
  // down to the open desk and not to the time allowed.
  airport.run.sim().RunFor(10.0);
  EXPECT_EQ(generated, 0) << "no passengers before the first check-in";
  // A plain press and release, without a drag, is enough to end the hold hand.
  airport.Touch(false);
  EXPECT_EQ(TutorialAirport::HandShown(), "") << "the release ended the hold hand";
  ASSERT_TRUE(airport.Buy("a1.checkin.1")) << "the pile paid the desk's price";
  airport.run.sim().RunFor(10.0);
  EXPECT_EQ(TutorialAirport::Step(), 3);
  EXPECT_GT(generated, 0) << "passengers come once the first check-in is open";
  EXPECT_EQ(TutorialAirport::HandShown(), "Stand On To Operate");
  EXPECT_TRUE(airport.ZoneShown("a1.wait.checkin")) << "the first waiting area's zone is revealed";
  EXPECT_FALSE(airport.ZoneShown("a1.security.1"));
  // Step 3 collects tickets for the waiting area. Its target is read through TutorialBuilding,
  // whereas the building step above was checked through CurrentBuilding.
  EXPECT_EQ(airport.Tutorial()->TutorialBuilding(),
            airport.Building("a1.wait.checkin")->GetComponent<BuildingContainer>());
}

// Covers the whole tutorial quickly: after the pile, tickets are granted and buildings bought
// directly, and the flight is signalled instead of waited for.
TEST(MainTutorialManagerTest, ANewGamePlayedThroughTheFirstAirportEndsAtTheLastStep) {
  test::TempFolder install;
  TutorialAirport airport(install);
  airport.run.sim().RunFor(0.5);
  airport.PickUpTheTutorialPile();
  ASSERT_TRUE(airport.Buy("a1.checkin.1"));
  // Each stage: the tickets for its building collected, then the building bought.
  const struct {
    const char* building;
    std::int32_t buildingStep;
  } stages[] = {{"a1.wait.checkin", 4}, {"a1.security.1", 6}, {"a1.wait.security", 8}, {"a1.gate.1", 10}};
  for (const auto& stage : stages) {
    SCOPED_TRACE(stage.building);
    EXPECT_EQ(TutorialAirport::Step(), stage.buildingStep - 1) << "collecting";
    EXPECT_TRUE(airport.ZoneShown(stage.building)) << "revealed while its tickets are collected";
    // Granting exactly the remaining price has to move the step from collecting to building during
    // the call, since no frame runs before the next check.
    AutoSaveManager::GainAndSave(airport.Building(stage.building)->GetComponent<BuildingInformation>()->RemainCost());
    EXPECT_EQ(TutorialAirport::Step(), stage.buildingStep);
    ASSERT_TRUE(airport.Buy(stage.building));
  }
  EXPECT_EQ(TutorialAirport::Step(), MainTutorialManager::GingerStep);
  for (const char* id : {"a1.checkin.2", "a1.security.2", "a1.gate.2", "a1.wait.gate.1"})
    EXPECT_TRUE(airport.ZoneShown(id)) << id << " revealed once the first gate is open";

  // The two signals stand in for the pilot walking to the door and the player starting the flight.
  // The door has to open first, as that leads out of the step reached above; both results are
  // checked without running a frame.
  GateController::PilotDoorOpened.Raise(*airport.Building("a1.gate.1")->GetComponent<GateController>());
  MiniGameController::Instance()->SwitchMiniGame(MiniGameType::Flight, "a1.gate.1");
  EXPECT_EQ(TutorialAirport::Step(), MainTutorialManager::MaxTutorialStep) << "the player's first flight";
  EXPECT_TRUE(PlayerData::Instance().FirstFlightComplete());
}

// Each row starts a separate game at a saved step and compares the zones shown with those still
// hidden. The lists are samples, not the complete set of zones.
TEST(MainTutorialManagerTest, ARestartReEntersTheSavedStepRevealingTheZonesUpToIt) {
  const struct {
    const char* name;
    std::int32_t savedStep;
    // Tickets granted before the level starts; 0 grants none.
    std::int32_t balance;
    // Differs from savedStep in one row. With 50 tickets the lane's price is covered, so 5 becomes
    // 6; with 10 the gate's is not, so 9 stays 9.
    std::int32_t step;  ///< after the start
    std::vector<const char*> shown;
    std::vector<const char*> hidden;
    // Left out by the other rows through its default. With alternativeOnboarding the step is still
    // 4, but the second check-in is shown beside the waiting area while the third stays hidden.
    const char* remote = nullptr;  ///< remote settings of the last handshake
  } cases[] = {
      {"building the first waiting area", 4, 0, 4, {"a1.wait.checkin"}, {"a1.security.1", "a1.checkin.2"}},
      {"building the first waiting area, alternative onboarding",
       4,
       0,
       4,
       {"a1.wait.checkin", "a1.checkin.2"},
       {"a1.security.1", "a1.checkin.3"},
       R"({"alternativeOnboarding":true})"},
      {"collecting for the lane with its price: straight to building it",
       5,
       50,
       6,
       {"a1.wait.checkin", "a1.security.1"},
       {"a1.wait.security", "a1.gate.1", "a1.checkin.2"}},
      {"collecting for the gate, short of its price",
       9,
       10,
       9,
       {"a1.wait.checkin", "a1.security.1", "a1.wait.security", "a1.gate.1"},
       {"a1.checkin.2", "a1.gate.2"}},
      {"waiting for the pilot door",
       11,
       0,
       11,
       {"a1.gate.1", "a1.checkin.2", "a1.security.3", "a1.gate.4", "a1.wait.gate.2"},
       {}},
      {"past the tutorial: nothing hidden", 20, 0, 20, {"a1.wait.checkin", "a1.checkin.2", "a1.gate.2"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder install;
    // The step and balance have to be written before the boot scene loads, because the test is
    // about what the manager does with them when it starts. Setting them later would test a change
    // of step instead.
    TutorialAirport airport(install, [&] {
      PlayerData::Instance().SetTutorialStep(c.savedStep);
      if (c.balance > 0) AutoSaveManager::GainAndSave(c.balance);
      if (c.remote != nullptr) TutorialAirport::Remote(c.remote);
    });
    airport.run.sim().RunFor(0.5);
    EXPECT_EQ(TutorialAirport::Step(), c.step);
    for (const char* id : c.shown) EXPECT_TRUE(airport.ZoneShown(id)) << id;
    for (const char* id : c.hidden) EXPECT_FALSE(airport.ZoneShown(id)) << id;
    // The row that starts at 20 skips this check, as it lies past the pilot door's step.
    if (c.savedStep <= MainTutorialManager::GingerStep) {
      EXPECT_FALSE(airport.run.world().FindObjectOfType<ZoneChangeTrigger>(true)->GetGameObject().ActiveSelf())
          << "the pad is switched off at starts up to the pilot door's step";
    }
  }
}

TEST(MainTutorialManagerTest, TheFirstGateStepSignalsAfterTwoSecondsAndTheFirstFlightEndsTheTutorial) {
  test::TempFolder install;
  // Declared before the connection, so the vector still exists for as long as the listener that
  // writes to it.
  std::vector<double> completedAt;
  // An optional, because the connection is made inside the callback, once the run has started and
  // before the level can signal, yet has to last until the end of the test.
  std::optional<ScopedConnection> completed;
  TutorialAirport airport(install, [&] {
    PlayerData::Instance().SetTutorialStep(MainTutorialManager::GingerStep);
    completed.emplace(MainTutorialManager::FirstGateBuildingTutorialCompletedPropagation.Add(
        engine::World::CurrentOwner(), [&] { completedAt.push_back(airport.run.Now()); }));
  });
  ASSERT_TRUE(airport.run.sim().RunUntil([&] { return !completedAt.empty(); }, 3.0)) << "raised after the start";
  // Played again, the step signals again 2 s after.
  const double playedAt = airport.run.Now();
  // Playing the step again restarts the wait, and the next two runs straddle it: after 1.9 s there
  // is still one signal, after 2.1 s there are two. The recorded times then pin the gap to within
  // 0.05 s.
  airport.Tutorial()->PlayTutorial();
  airport.run.RunFor(1.9);
  EXPECT_EQ(completedAt.size(), 1u);
  airport.run.RunFor(0.2);
  ASSERT_EQ(completedAt.size(), 2u);
  EXPECT_NEAR(completedAt[1] - playedAt, MainTutorialManager::kGateCompletedDelay, 0.05);

  auto* gate = airport.Building("a1.gate.1")->GetComponent<GateController>();
  // The open door moves the tutorial to the pilot door's step but does not end it, so the first
  // flight has to remain unset until the pilot starts.
  GateController::PilotDoorOpened.Raise(*gate);
  EXPECT_EQ(TutorialAirport::Step(), MainTutorialManager::PilotDoorStep);
  EXPECT_TRUE(airport.ArrowsShown()) << "the arrows point at the pilot door";
  EXPECT_FALSE(PlayerData::Instance().FirstFlightComplete());

  PilotManager::PilotStartedFlight.Raise();
  EXPECT_EQ(TutorialAirport::Step(), MainTutorialManager::MaxTutorialStep);
  EXPECT_TRUE(PlayerData::Instance().FirstFlightComplete());
  // The step and flag are checked before this frame and the removal after it: the component needs
  // a frame to go.
  airport.run.Step();
  EXPECT_EQ(airport.Tutorial(), nullptr) << "the component removes itself";
  // The environment controller's own handle has to read null as well, or other code would still
  // reach a tutorial that is gone.
  EXPECT_EQ(EnvironmentController::Instance()->MainTutorial.Get(), nullptr);
}

// The same opening as a normal new game, with isMissionActive set before the level starts. Steps
// and hands still advance, passengers still come, and the arrows have to be off at both ends.
TEST(MainTutorialManagerTest, InMissionModeOnlyTheMissionsMoveTheStepAndTheArrowsStayOff) {
  test::TempFolder install;
  TutorialAirport airport(install, [] { TutorialAirport::Remote(R"({"isMissionActive":true})"); });
  EXPECT_EQ(TutorialAirport::Step(), 1) << "step 0 moves on in both modes";
  EXPECT_EQ(TutorialAirport::HandShown(), "Drag To Move") << "the hand shows at once";
  airport.run.sim().RunFor(0.5);
  EXPECT_FALSE(airport.ArrowsShown());

  airport.PickUpTheTutorialPile();
  // Stops here if the pile gave nothing, since the step check that follows depends on those
  // tickets completing the first mission.
  ASSERT_GT(AutoSaveManager::CollectedTicketAmount(), 0);
  EXPECT_EQ(TutorialAirport::Step(), 2) << "the pile's tickets complete the chain's first mission";
  EXPECT_EQ(TutorialAirport::HandShown(), "Stand On & Release To Build");
  int generated = 0;
  ScopedConnection passengers =
      PassengerGenerator::PassengerGenerated.Add(engine::World::CurrentOwner(), [&] { ++generated; });
  ASSERT_TRUE(airport.Buy("a1.checkin.1"));
  // The wait covers two things: the card claiming the first mission so that the next one is set,
  // and passengers arriving at the new desk.
  airport.run.sim().RunFor(10.0);
  EXPECT_EQ(TutorialAirport::Step(), 3)
      << "the check-in bought completes the next mission, set once the card has claimed the first";
  EXPECT_GT(generated, 0) << "passengers still come";
  EXPECT_FALSE(airport.ArrowsShown());
}

// A step signal that arrives while a hand is on screen is dropped, not queued. The same signal is
// raised twice, once under the drag hand and once after it has gone.
TEST(MainTutorialManagerTest, AStepSignalledWhileAHandShowsWaitsForTheNextSignal) {
  test::TempFolder install;
  TutorialAirport airport(install, [] { TutorialAirport::Remote(R"({"isMissionActive":true})"); });
  airport.run.sim().RunFor(0.5);
  ASSERT_EQ(TutorialAirport::HandShown(), "Drag To Move");
  // Writing the step alone plays nothing; the signal below is what asks the manager to play it.
  // CurrentBuilding staying null shows that step 2 was not entered behind the hand.
  PlayerData::Instance().SetTutorialStep(2);
  QuestPropagation::PlayTutorialStepPropagation.Raise();
  EXPECT_EQ(TutorialAirport::HandShown(), "Drag To Move") << "not played while the drag hand shows";
  EXPECT_EQ(airport.Tutorial()->CurrentBuilding(), nullptr);

  // Ending the hand must not start the waiting step by itself, hence the empty caption before the
  // second signal.
  airport.Touch(true);
  EXPECT_EQ(TutorialAirport::HandShown(), "") << "the drag ended it; the step still waits";
  QuestPropagation::PlayTutorialStepPropagation.Raise();
  EXPECT_EQ(TutorialAirport::HandShown(), "Stand On & Release To Build");
  EXPECT_EQ(airport.Tutorial()->CurrentBuilding(), airport.Building("a1.checkin.1")->GetComponent<BuildingContainer>());
}

// Walks mission and tutorial steps side by side. Both begin at 1 and each of the twelve missions
// adds one to both, so both end at 1 + 12 = 13.
TEST(MainTutorialManagerTest, InMissionModeANewSavesFirstTwelveMissionsTakeTheTutorialToItsLastStep) {
  test::TempFolder install;
  TutorialAirport airport(install, [] {
    TutorialAirport::Remote(R"({"isMissionActive":true})");
    QuestPanel::UIInitialized = true;  // the mission card has started
  });
  PlayerData& data = PlayerData::Instance();
  airport.run.sim().RunFor(0.5);
  ASSERT_EQ(data.MissionStep(), 1);
  ASSERT_EQ(TutorialAirport::HandShown(), "Drag To Move");
  // The claim: the mission card claims a complete mission by itself; without it, its signal.
  const auto claim = [&] {
    const std::int32_t step = data.MissionStep();
    if (!airport.run.sim().RunUntil([&] { return data.MissionStep() != step; }, 6.0))
      QuestPanel::OnClaimButtonClicked.Raise();
    ASSERT_EQ(data.MissionStep(), step + 1) << "claimed";
  };
  const auto pay = [&](const char* building) {
    AutoSaveManager::GainAndSave(airport.Building(building)->GetComponent<BuildingInformation>()->RemainCost());
  };
  // Served passengers reported until the mission moves the step on (or far past its target).
  const auto serve = [&](BuildingType type) {
    const std::int32_t step = TutorialAirport::Step();
    for (int i = 0; i < 40 && TutorialAirport::Step() == step; ++i)
      QuestPropagation::PassengerProgressPropagation.Raise(type);
  };
  // Starts true, so if the last step is never signalled the final check expects the first flight
  // to be still incomplete.
  bool handAtTheLastStep = true;
  // Samples whether a hand is active at the moment of the signal, because by the end of the test
  // that hand may have gone.
  ScopedConnection lastStep = QuestPropagation::PlayTutorialStepPropagation.Add(engine::World::CurrentOwner(), [&] {
    if (TutorialAirport::Step() == MainTutorialManager::MaxTutorialStep)
      handAtTheLastStep = TutorialAirport::Hands().ActiveTutorial();
  });

  const struct {
    const char* what;
    std::function<void()> doIt;
    // A null pointer leaves the caption unchecked, as for the last mission, where the seating game
    // may show a hand of its own.
    const char* hand;  ///< the caption shown after, "" for none
  } missions[] = {
      {"1: collect the tutorial pile's tickets",
       [&] {
         airport.PickUpTheTutorialPile();
         // Tops up with 50 tickets if the walk over the pile did not complete the mission.
         if (TutorialAirport::Step() == 1) AutoSaveManager::GainAndSave(50);
       },
       "Stand On & Release To Build"},
      {"2: build the first check-in",
       [&] {
         airport.Touch(false);
         ASSERT_TRUE(airport.Buy("a1.checkin.1"));
       },
       "Stand On To Operate"},
      {"3: check in passengers",
       [&] {
         // The touch ends the "Stand On To Operate" hand, so that no caption is left when the
         // mission's result is checked.
         airport.Touch(false);
         serve(BuildingType::CheckInBuilding);
       },
       ""},
      {"4: open the waiting area",
       [&] {
         pay("a1.wait.checkin");
         ASSERT_TRUE(airport.Buy("a1.wait.checkin"));
       },
       ""},
      {"5: collect tickets", [&] { AutoSaveManager::GainAndSave(50); }, ""},
      {"6: build the security check",
       [&] {
         pay("a1.security.1");
         ASSERT_TRUE(airport.Buy("a1.security.1"));
       },
       ""},
      {"7: screen passengers", [&] { serve(BuildingType::SecurityBuilding); }, ""},
      {"8: open the security waiting area",
       [&] {
         pay("a1.wait.security");
         ASSERT_TRUE(airport.Buy("a1.wait.security"));
       },
       ""},
      {"9: collect tickets", [&] { AutoSaveManager::GainAndSave(100); }, ""},
      {"10: build the gate",
       [&] {
         pay("a1.gate.1");
         ASSERT_TRUE(airport.Buy("a1.gate.1"));
       },
       ""},
      {"11: board passengers", [&] { serve(BuildingType::LandingGateBuilding); }, ""},
      {"12: the plane's seating game",
       [&] {
         // This step is not expected within the call, unlike a purchase; it gets up to 5 s. The
         // result of the wait is not used, as the loop checks the step itself.
         MiniGameController::Instance()->SwitchMiniGame(MiniGameType::Ragdoll, VehicleEnvironment::Plane, "a1.gate.1");
         airport.run.sim().RunUntil([] { return TutorialAirport::Step() == MainTutorialManager::MaxTutorialStep; },
                                    5.0);
       },
       nullptr},
  };
  std::int32_t mission = 1;
  for (const auto& m : missions) {
    SCOPED_TRACE(m.what);
    ASSERT_EQ(data.MissionStep(), mission);
    // Taken before the action so that the mission and its claim can be told apart: the action has
    // to add exactly one, and the claim has to leave that value alone.
    const std::int32_t step = TutorialAirport::Step();
    m.doIt();
    // A failed ASSERT inside the action returns from its lambda only, so the test has to stop
    // itself here; otherwise the remaining missions would run from a wrong state.
    if (HasFatalFailure()) return;
    EXPECT_EQ(TutorialAirport::Step(), step + 1) << "the mission moved the tutorial on one step";
    if (m.hand != nullptr) {
      EXPECT_EQ(TutorialAirport::HandShown(), m.hand);
    }
    claim();
    if (HasFatalFailure()) return;
    EXPECT_EQ(TutorialAirport::Step(), step + 1) << "the claim moves no tutorial step";
    ++mission;
  }
  EXPECT_EQ(TutorialAirport::Step(), MainTutorialManager::MaxTutorialStep);
  EXPECT_EQ(data.MissionStep(), 13);
  for (const char* id : {"a1.checkin.2", "a1.security.2", "a1.gate.2"})
    EXPECT_TRUE(airport.ZoneShown(id)) << id << " revealed by the step the gate's mission played";
  // The last step plays at its signal unless a hand (the seating game's) showed then; it then
  // waits for the next signal or start.
  EXPECT_EQ(data.FirstFlightComplete(), !handAtTheLastStep);
}

}  // namespace
}  // namespace airport
