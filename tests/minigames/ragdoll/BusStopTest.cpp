// The first airport's bus stop: its countdown from the saved time, the door opening at zero, the
// 2 s gauge that starts the bus's seating game and stops when the player leaves, the restart after
// every seating game, and the stop hidden with the seating games off.
#include <gtest/gtest.h>

#include <string>

#include "airport/stages/QueueManager.h"
#include "characters/player/PlayerController.h"
#include "economy/records/BuildingInformation.h"
#include "minigames/ragdoll/RagdollBusBehaviours.h"
#include "minigames/ragdoll/RagdollBusController.h"
#include "minigames/ragdoll/RagdollPassengerGenerator.h"
#include "minigames/switching/MiniGameController.h"
#include "minigames/switching/RagdollMiniGame.h"
#include "playerdata/GameConfig.h"
#include "playerdata/PlayerData.h"
#include "services/gm/GmPreferences.h"
#include "services/gm/QorGm.h"
#include "services/gm/QorGmRemoteSettings.h"
#include "tests/airport/game/GameRun.h"
#include "ui/world/BusDoorUIElement.h"

namespace airport {
namespace {

/// The first airport past its tutorial, its bus stop bought in the save (unless told otherwise)
/// with `savedRemain` seconds left on the countdown.
class BusStopAirport {
 public:
  // The remote settings, tutorial step, remaining time and purchase are all in place before the
  // first scene loads, so the level comes up with them. A value written after the load would test
  // a change in a running level instead of a start from the save.
  explicit BusStopAirport(float savedRemain, const char* settings = "{}", bool bought = true) : run(install) {
    run.Start();
    EXPECT_TRUE(GmPreferences::SetString(QorGmRemoteSettings::_remoteSettingsKey, settings));
    QorGm::RemoteSettings().InitializeOffline();
    PlayerData& data = PlayerData::Instance();
    data.SetTutorialStep(20);
    data.SetRemainRagdollBusTimeBySecond(savedRemain);
    if (bought) data.ActivatedBuildings()->Set("a1.bus", true);
    EXPECT_TRUE(run.LoadFirstScene("Boot"));
    EXPECT_TRUE(run.RunUntilLevelInPlay(10));
    // The search includes inactive objects, because with the seating games off the stop is hidden
    // and must still be found for the tests to check that.
    for (BuildingInformation* info : run.world().FindObjectsOfType<BuildingInformation>(true))
      if (info->Id() == "a1.bus") stop = info->GetGameObject().GetComponent<RagdollBusController>();
    // A constructor cannot use the ASSERT macros, so a missing stop is reported here and the tests
    // repeat the null check before they use `stop` or `door`.
    EXPECT_NE(stop, nullptr) << "the first airport has its bus stop";
    if (stop != nullptr) door = stop->GetGameObject().GetComponentInChildren<RagdollBusBehaviours>(true);
    player = PlayerController::Find();
  }

  [[nodiscard]] std::string Sign() const {
    const BusDoorUIElement* sign = door != nullptr ? door->GetBusDoorUIElement() : nullptr;
    return sign != nullptr ? sign->TimerText() : "(no sign)";
  }
  // Moves the player in one jump; the door reacts during the simulated steps that follow, so a
  // test has to run the clock before it checks anything.
  void StandOnTheDoor() { player->GetTransform().SetPosition(door->GetTransform().Position()); }
  void WalkAway() { player->GetTransform().SetPosition({0, 0, -24}); }
  // A level without a controller counts as not switching.
  [[nodiscard]] static bool Switching() {
    const MiniGameController* games = MiniGameController::Instance();
    return games != nullptr && games->IsSwitching();
  }

  // The folder is declared before the run because the run is built from it. Members are destroyed
  // in reverse order, so the run ends while its folder still exists.
  test::TempFolder install;
  test::LevelRun run;
  RagdollBusController* stop = nullptr;
  RagdollBusBehaviours* door = nullptr;
  PlayerController* player = nullptr;
};

TEST(BusStopTest, TheCountdownStartsFromTheSavedTimeOrTheIntervalAndOpensTheDoorAtZero) {
  struct Case {
    const char* name;
    float saved;
    std::string firstShown;  ///< the sign's number at the start
    float savedAfterOneSecond;
    bool openAtOnce;
  };
  // The 250 row must give the same 179 and 178 as the 180 row, which shows that a saved time above
  // the interval is cut down to it. The 42 row runs on its own value: 41 on the sign, then 40 in
  // the save.
  const Case cases[] = {
      {"a saved time at the interval restarts at the interval", 180, BusDoorUIElement::BusDoorText(179), 178, false},
      {"one above it too (a lowered interval)", 250, BusDoorUIElement::BusDoorText(179), 178, false},
      {"one below it goes on from there", 42, BusDoorUIElement::BusDoorText(41), 40, false},
      {"a saved 0 opens the door at once", 0, BusDoorUIElement::BusDoorText(-1), 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BusStopAirport airport(c.saved);
    ASSERT_NE(airport.door, nullptr);
    // Long enough for the stop to set its door and sign, and well short of the next whole second,
    // so the sign still has its first number.
    airport.run.sim().RunFor(0.1);
    EXPECT_EQ(airport.door->IsDoorReady(), c.openAtOnce);
    if (!c.openAtOnce) {
      EXPECT_EQ(airport.Sign(), c.firstShown);
      EXPECT_LE(PlayerData::Instance().RemainRagdollBusTimeBySecond(), GameConfig::BusInterval().Value());
      airport.run.sim().RunFor(1.0);
      EXPECT_FLOAT_EQ(PlayerData::Instance().RemainRagdollBusTimeBySecond(), c.savedAfterOneSecond)
          << "saved every second";
    } else {
      const BusDoorUIElement* sign = airport.door->GetBusDoorUIElement();
      ASSERT_NE(sign, nullptr);
      // The ready display replaces the timer, so both states are checked: one shown, the other
      // hidden.
      EXPECT_TRUE(sign->IsReadyShown());
      EXPECT_FALSE(sign->IsTimerShown());
    }
  }
}

TEST(BusStopTest, TheGaugeStartsTheBusGameAfterTwoSecondsAndLeavingAtOneAndAHalfCancelsIt) {
  // A saved 0 opens the door at the start, which spares the test the whole countdown.
  BusStopAirport airport(0);
  ASSERT_NE(airport.door, nullptr);
  airport.run.sim().RunFor(0.2);
  ASSERT_TRUE(airport.door->IsDoorReady());

  airport.StandOnTheDoor();
  airport.run.sim().RunFor(1.5);
  EXPECT_TRUE(airport.door->IsGaugeShown());
  // The busy flag goes up with the gauge and has to come down again when the player leaves, or the
  // player would stay busy after a cancelled entry.
  EXPECT_TRUE(airport.player->IsBusyForPet);
  airport.WalkAway();
  airport.run.sim().RunFor(1.0);
  EXPECT_FALSE(airport.door->IsActivationRunning()) << "leaving stops the gauge";
  EXPECT_FALSE(airport.door->IsGaugeShown());
  // 1 is the fill at rest, so a cancelled gauge must not keep the part it had reached.
  EXPECT_FLOAT_EQ(airport.door->Fill(), 1);
  EXPECT_FALSE(airport.player->IsBusyForPet);
  EXPECT_FALSE(BusStopAirport::Switching());

  airport.StandOnTheDoor();
  // The two stays add up to 1.5 + 1.95 = 3.45 s. If the first had been kept, the switch would have
  // begun already. At 1.95 s 19 steps of 0.1 s are done, and the 0.1 s run below brings the
  // twentieth.
  airport.run.sim().RunFor(1.95);
  EXPECT_FALSE(BusStopAirport::Switching()) << "a new entry needs the full 2 s again";
  EXPECT_TRUE(airport.door->IsActivationRunning());
  airport.run.sim().RunFor(0.1);
  EXPECT_TRUE(BusStopAirport::Switching()) << "20 steps of 0.1 s";
  EXPECT_FALSE(airport.door->IsGaugeShown());
  const RagdollMiniGame* seating = airport.run.world().FindObjectOfType<RagdollMiniGame>(true);
  ASSERT_NE(seating, nullptr);
  // The switch takes time, so the vehicle is polled for up to 3 s instead of being read at once.
  EXPECT_TRUE(airport.run.sim().RunUntil(
      [seating] { return seating->CurrentVehicleEnvironment() == VehicleEnvironment::Bus; }, 3))
      << "the seating game plays in the bus";
}

TEST(BusStopTest, EverySeatingGameThatEndsRestartsTheCountdownFromTheInterval) {
  BusStopAirport airport(0);
  ASSERT_NE(airport.door, nullptr);
  airport.run.sim().RunFor(0.2);
  ASSERT_TRUE(airport.door->IsDoorReady());
  // Raising the signal directly stands for the end of a game, so no game has to be played.
  RagdollMiniGame::RagdollMiniGameEndedPropagation.Raise();  // the plane's game as well as the bus's
  airport.run.sim().RunFor(0.1);
  EXPECT_FALSE(airport.door->IsDoorReady());
  // The sign is one second ahead of the save here: it shows 179 while the save still holds the
  // full 180.
  EXPECT_EQ(airport.Sign(), BusDoorUIElement::BusDoorText(179));
  EXPECT_FLOAT_EQ(PlayerData::Instance().RemainRagdollBusTimeBySecond(), 180);
}

TEST(BusStopTest, TheStopShowsOnlyWithTheSeatingGamesOnAndOpensOnlyOnceBought) {
  struct Case {
    const char* settings;
    bool bought;
    bool stopShown;
  };
  // The setting alone decides whether the stop is shown. Being activated takes both the setting
  // and the purchase, so the bought stop of the first row stays closed.
  const Case cases[] = {
      {R"({"managementMinigameEnabled":false})", true, false},
      {R"({"managementMinigameEnabled":false})", false, false},
      {"{}", false, true},
      {"{}", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.settings) + (c.bought ? " bought" : " not bought"));
    BusStopAirport airport(180, c.settings, c.bought);
    ASSERT_NE(airport.stop, nullptr);
    airport.run.sim().RunFor(1.5);
    EXPECT_EQ(airport.stop->GetGameObject().ActiveInHierarchy(), c.stopShown);
    EXPECT_EQ(airport.stop->IsActivated, c.bought && c.stopShown);
  }
}

TEST(BusStopTest, TheQueueFillsWithDummiesAtTheAirportFromTheLoadWhileTheStopIsOpen) {
  struct Case {
    const char* settings;
    bool bought;
    bool fills;
  };
  const Case cases[] = {
      {"{}", true, true},
      {"{}", false, false},
      {R"({"managementMinigameEnabled":false})", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.settings) + (c.bought ? " bought" : " not bought"));
    BusStopAirport airport(180, c.settings, c.bought);
    ASSERT_NE(airport.stop, nullptr);
    const RagdollPassengerGenerator* generator =
        airport.stop->GetGameObject().GetComponentInChildren<RagdollPassengerGenerator>(true);
    ASSERT_NE(generator, nullptr) << "the generator sits at the stop, awake from the load";
    const QueueManager* queue = generator->_queueManager.Get();
    ASSERT_NE(queue, nullptr);
    // Counts the dummies in view: a handle whose object is gone and a dummy that is inactive add
    // nothing.
    auto shown = [generator] {
      int n = 0;
      for (const auto& handle : generator->BusQueuePassengers())
        n += handle.Get() != nullptr && handle.Get()->GetGameObject().ActiveInHierarchy() ? 1 : 0;
      return n;
    };
    airport.run.sim().RunFor(1.5);
    EXPECT_EQ(shown(), c.fills ? 1 : 0) << "the first dummy 1 s after the load";
    // One more every 6 s of game time until every slot of the queue is taken.
    airport.run.sim().RunFor(6.0 * queue->Capacity + 1);
    // The first dummy comes at 1 s and the last slot fills 6 * (Capacity - 1) s later, at 6 *
    // Capacity - 5 s. The clock now stands at 6 * Capacity + 2.5 s, past the time of one more
    // spawn, so a queue that overfilled would show here.
    EXPECT_EQ(shown(), c.fills ? queue->Capacity : 0);
  }
}

}  // namespace
}  // namespace airport
