// The pilot door of a full gate: boarding text and signal, the 2 s gauge, the player's mini-game,
// leaving early, the day-system popup, and the quotas of later flights.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/startup/GeneralEngineDataUtility.h"
#include "tests/airport/support/FlightLevel.h"
#include "tests/support/NavigationViews.h"
#include "ui/navigation/GameContentTypes.h"
#include "ui/navigation/PopupManager.h"

namespace airport {
namespace {

// Steps a simulated level and watches the pilot door and its gate through the door text, the zone,
// the gauge and the mini-game switch. SetUp builds the level and borrows a pointer to its door, so
// the pointer means nothing before MakeLevel has run. The door tests first bring the plane to
// full, then move the player in or out while time is stepped. A full stay makes the gate busy and
// starts the switch, and the return restarts boarding with a new quota. The two parameterised
// fixtures derive from this one and get the same level.
class PilotDoorTest : public test::FlightLevelTest {
 protected:
  void SetUp() override {
    MakeLevel();
    door = level->door;
  }
  [[nodiscard]] double Now() { return level->world().Time().time; }

  PilotDoorBehaviour* door = nullptr;
};

TEST_F(PilotDoorTest, TheFirstPlaneBoardsEightCountingAloudAndOpensItsDoorWithOneSignal) {
  ASSERT_TRUE(level->loop.BuyFirstStages());
  int opened = 0;
  // The connection ends with this scope, which matters because the callback writes to a local
  // counter by reference.
  engine::ScopedConnection signal =
      GateController::PilotDoorOpened.Add(*level->loop.cw->level, [&](GateController&) { ++opened; });
  std::vector<std::string> texts;
  ASSERT_TRUE(level->sim().RunUntil(
      [&] {
        const std::string& t = level->doorText->DoorText();
        // Only changes of text are recorded, so a count that stands for many steps gives one
        // entry, while a skipped or repeated count would break the comparison below.
        if (texts.empty() || texts.back() != t) texts.push_back(t);
        return gate->IsReadyForLanding();
      },
      200));
  // One more step before the checks, so a second signal raised right after the gate became ready
  // would be counted too.
  level->sim().Step();
  std::vector<std::string> expected;
  // The list holds 0/8 to 7/8. The eighth passenger turns the text straight to the ready message,
  // so 8/8 is not expected.
  for (int boarded = 0; boarded < 8; ++boarded) expected.push_back("BOARDING...\n" + std::to_string(boarded) + "/8");
  expected.push_back("FLIGHT READY!");
  EXPECT_EQ(texts, expected);
  EXPECT_EQ(gate->Quota(), 8);
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(level->doorZone->ActiveSelf()) << "the door zone shows while the plane is full";
}

// One remote setting and the game it must lead to. `settings` is JSON and `game` is compared with
// the printed mini-game type; `name` becomes part of the test name, so it may hold only letters
// and digits.
struct SwitchCase {
  const char* name;
  const char* settings;
  const char* game;
};

class PilotDoorSwitchTest : public PilotDoorTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(PilotDoorSwitchTest, StandingTwoSecondsSendsThePlayerToThePlanesGameAndTheGateBoardsAgainAfterIt) {
  // The settings arrive before the plane is filled, so they are in place when the door chooses the
  // game.
  DeliverRemote(GetParam().settings);
  level->FillPlane();
  level->sim().Step();
  // The clock is read after the step that follows filling and just before the player enters, so
  // only the stay itself is measured. The tolerance below is one step.
  const double entered = Now();
  level->PlayerIntoDoor();
  ASSERT_TRUE(level->sim().RunUntil([&] { return gate->IsGateBusy; }, 5));
  EXPECT_NEAR(Now() - entered, 2.0, 0.1) << "20 steps of 0.1 s";
  EXPECT_TRUE(level->miniGames->IsSwitching());
  EXPECT_EQ(level->doorText->DoorText(), "IN FLIGHT!");
  EXPECT_FALSE(door->IsCanvasShown());
  EXPECT_EQ(door->GuestCount(), 0u);
  // The gate is already busy while the switch is still running, so the game type is read only
  // after a further 1.05 s.
  level->sim().RunFor(1.05);
  EXPECT_EQ(ToString(level->miniGames->currentMiniGameType), GetParam().game);
  // Back from the plane, the gate boards a new quota: 8 again before the first flight is done.
  ASSERT_TRUE(level->sim().RunUntil([&] { return !gate->IsGateBusy; }, 3));
  EXPECT_EQ(level->miniGames->currentMiniGameType, MiniGameType::AirPort);
  EXPECT_EQ(gate->Quota(), 8);
  // A fresh boarding starts with this number equal to the quota, not at zero; GateQuotaTest relies
  // on the same rule.
  EXPECT_EQ(gate->CurrentNumberOfPassenger(), 8);
  EXPECT_FALSE(level->doorZone->ActiveSelf());
}

// Empty settings leave the management game on and lead to Ragdoll; turning it off by the remote
// flag leads to Flight.
INSTANTIATE_TEST_SUITE_P(
    ManagementSwitch, PilotDoorSwitchTest,
    ::testing::Values(SwitchCase{"SeatingPuzzle", "{}", "Ragdoll"},
                      SwitchCase{"FlightWithTheSwitchOff", R"({"managementMinigameEnabled":false})", "Flight"}),
    [](const ::testing::TestParamInfo<SwitchCase>& param) { return std::string(param.param.name); });

TEST_F(PilotDoorTest, LeavingBeforeTheGaugeIsFullStopsItAndResetsItToFull) {
  level->FillPlane();
  level->sim().Step();
  level->PlayerIntoDoor();
  // Half of the 2 s gauge puts the fill near 0.5. The bounds of 0.3 and 0.7 leave 0.4 s of play on
  // either side.
  level->sim().RunFor(1.0);
  EXPECT_TRUE(door->IsDoorRoutineRunning());
  EXPECT_TRUE(door->IsCanvasShown());
  EXPECT_GT(door->Fill(), 0.3f);
  EXPECT_LT(door->Fill(), 0.7f);
  level->PlayerAway();
  level->sim().Step();
  EXPECT_FALSE(door->IsDoorRoutineRunning());
  EXPECT_FALSE(door->IsCanvasShown());
  EXPECT_FLOAT_EQ(door->Fill(), 1.0f);
  // Three seconds is longer than the whole gauge, so a routine that had survived the exit would
  // have made the gate busy by now.
  level->sim().RunFor(3);
  EXPECT_FALSE(gate->IsGateBusy);
  EXPECT_FALSE(level->miniGames->IsSwitching()) << "no mini-game was asked for";
  EXPECT_FALSE(level->player->IsBusyForPet);
}

TEST_F(PilotDoorTest, TheDaySystemPopupMakesTheDoorTreatThePlayerAsAbsent) {
  engine::GameObject& ui = level->world().CreateGameObject("Popups");
  PopupManager& popups = ui.AddComponent<PopupManager>();
  // The popup needs both a view and a registration before the player enters, since the door asks
  // for it during the stay.
  test::AddViews<PopupView>(popups, {GameContentTypes::NewInterstitialDaySystemPopup});
  popups.Register(GameContentTypes::NewInterstitialDaySystemPopup, NavigationType::Queue);
  level->FillPlane();
  level->sim().Step();
  level->PlayerIntoDoor();
  level->sim().RunFor(3);
  EXPECT_EQ(popups.ActiveContentType(), GameContentTypes::NewInterstitialDaySystemPopup) << "left open";
  EXPECT_FALSE(gate->IsGateBusy);
  EXPECT_FALSE(level->miniGames->IsSwitching()) << "no mini-game was asked for";
  // A completed stay empties the guest list, as the switch test checks; here the guest remains
  // because no flight began.
  EXPECT_EQ(door->GuestCount(), 1u) << "the player stays listed without a pilot to fly";
}

// The quotas allowed for one state of the first-flight flag. The test demands exactly this set,
// with no value missing and none extra.
struct QuotaCase {
  const char* name;
  bool firstFlightComplete;
  std::set<std::int32_t> allowed;
};

class GateQuotaTest : public PilotDoorTest, public ::testing::WithParamInterface<QuotaCase> {};

TEST_P(GateQuotaTest, EveryRestartOfBoardingDrawsFromTheFlightsRange) {
  // The flag is set before the first restart because each restart picks its range from it.
  PlayerData::Instance().SetFirstFlightComplete(GetParam().firstFlightComplete);
  std::set<std::int32_t> seen;
  // With five equally likely values, 40 independent draws miss at least one about once in 1500
  // runs (5 x 0.8^40). Fewer draws would make the size check below fail more often.
  for (int i = 0; i < 40; ++i) {
    gate->RestartPassengerAdmission();
    seen.insert(gate->Quota());
    EXPECT_EQ(gate->CurrentNumberOfPassenger(), gate->Quota());
  }
  for (std::int32_t q : seen) EXPECT_TRUE(GetParam().allowed.count(q) == 1) << q;
  EXPECT_EQ(seen.size(), GetParam().allowed.size()) << "every value of the range comes up in 40 draws";
}

INSTANTIATE_TEST_SUITE_P(Flights, GateQuotaTest,
                         ::testing::Values(QuotaCase{"BeforeTheFirstFlight", false, {8}},
                                           QuotaCase{"AfterTheFirstFlight", true, {5, 6, 7, 8, 9}}),
                         [](const ::testing::TestParamInfo<QuotaCase>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace airport
