// The seating game in the first airport's own level, played through the touch input: the pilot
// door of a full gate starts the plane game, every passenger is carried onto a seat, the full
// plane drives off and the game ends back at the airport, whose bus then drives off and back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "airport/buildings/GateController.h"
#include "characters/buyzones/BuildingContainer.h"
#include "characters/input/InputController.h"
#include "characters/player/PlayerController.h"
#include "characters/tickets/AutoSaveManager.h"
#include "characters/tickets/CollectibleManager.h"
#include "economy/records/BuildingInformation.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "foundation/pool/ObjectPoolManager.h"
#include "minigames/ragdoll/EnvironmentBusController.h"
#include "minigames/ragdoll/RagdollMiniGameManager.h"
#include "minigames/ragdoll/RagdollPassengerController.h"
#include "minigames/ragdoll/RagdollPassengerEmojiesBehaviour.h"
#include "minigames/ragdoll/RagdollPassengerGenerator.h"
#include "minigames/ragdoll/RagdollPassengerIndicatorController.h"
#include "minigames/ragdoll/RagdollVehicleMovementBehaviour.h"
#include "minigames/ragdoll/VehicleEnvironmentManager.h"
#include "minigames/ragdoll/VehicleSeatBehaviour.h"
#include "minigames/ragdoll/VehicleSeatManager.h"
#include "minigames/switching/MiniGameController.h"
#include "minigames/switching/RagdollMiniGame.h"
#include "playerdata/PlayerData.h"
#include "progression/missions/QuestPropagation.h"
#include "tests/airport/game/GameRun.h"

namespace airport {
namespace {

using engine::ScopedConnection;

/// The first airport past its tutorial with its first gate bought and its plane full.
class SeatingLevel {
 public:
  // The steps depend on their order: the save state is set before the scene loads, the gate is
  // bought before it is filled, and the player and the seating game are looked up last. Assertions
  // here are EXPECTs because an ASSERT returns from its function, which a constructor does not
  // allow; the tests therefore assert gate and seating again before using them.
  SeatingLevel() : run(install) {
    run.Start();
    // Set before the first scene is loaded, so the level already comes up with the tutorial behind
    // it.
    PlayerData::Instance().SetTutorialStep(20);
    EXPECT_TRUE(run.LoadFirstScene("Boot"));
    EXPECT_TRUE(run.RunUntilLevelInPlay(10));
    run.sim().RunFor(1);
    // The id is held by the building's record and not by the gate, so the record is matched first
    // and the controller is then taken from the same object. Without a match gate stays null.
    for (BuildingInformation* info : world().FindObjectsOfType<BuildingInformation>(true))
      if (info->Id() == "a1.gate.1") gate = info->GetGameObject().GetComponent<GateController>();
    EXPECT_NE(gate, nullptr);
    // The purchase below has to succeed, so the balance is raised first.
    AutoSaveManager::GainAndSave(100);
    EXPECT_TRUE(gate->GetGameObject().GetComponent<BuildingContainer>()->TryBuy());
    run.sim().RunFor(1);
    // The datum is saved before PrepareGateForLanding is called, and half a second then passes so
    // that the gate has settled before a test looks at its pilot door.
    gate->SaveLandingGateDatum(0, -1);
    gate->PrepareGateForLanding();
    run.sim().RunFor(0.5);
    player = PlayerController::Find();
    seating = world().FindObjectOfType<RagdollMiniGame>(true);
  }

  [[nodiscard]] engine::World& world() { return run.world(); }
  // Unscaled time keeps the measured intervals in real seconds whatever the time scale is.
  [[nodiscard]] double Now() { return world().Time().unscaledTime; }
  // Places the player directly in the zone without walking there. Nothing happens until the caller
  // runs frames, since the zone needs the player to stay on it for a while.
  void StandOnTheDoor() {
    player->GetTransform().SetPosition(gate->PilotDoorActivationZone()->GetTransform().Position());
  }

  // Gives the first passenger in the generator's order that is free to be picked up. Handles whose
  // object is gone are skipped, and a passenger flying back to its place does not count until it
  // has landed. The generator must exist before this is called.
  [[nodiscard]] static RagdollPassengerController* Waiting() {
    for (const auto& handle : RagdollPassengerGenerator::Instance()->RagdollPassengers())
      if (RagdollPassengerController* p = handle.Get();
          p != nullptr && !p->IsSeated() && !p->IsPickedUp() && !p->IsResetting())
        return p;
    return nullptr;
  }

  // Projects through the main camera and drops the depth, because the event system takes plain
  // screen positions.
  [[nodiscard]] engine::Vector2 Screen(engine::Vector3 at) {
    const engine::Vector3 s = engine::Camera::Main(world())->WorldToScreenPoint(at);
    return engine::Vector2{s.x, s.y};
  }

  /// Presses on the passenger, drags the finger to where it hangs over the seat, waits until it
  /// is there and lifts the finger.
  void Carry(RagdollPassengerController& passenger, const VehicleSeatBehaviour& seat) {
    // An ASSERT that fails in here leaves only this helper and not the test, so the callers check
    // the passenger's state again afterwards.
    engine::EventSystem& events = engine::EventSystem::Of(world());
    // Aims one unit above the passenger's own position, not at the position itself.
    const engine::Vector2 press = Screen(passenger.GetTransform().Position() + engine::Vector3{0, 1, 0});
    // Checked before the press, so that another UI element lying over that point shows up as such
    // and not as a passenger that ignores the finger.
    ASSERT_EQ(events.Raycast(press).gameObject.Get(), &InputController::Instance()->GetGameObject())
        << "the passenger is pressed on the touch area";
    events.PointerDown(press);
    // The press takes effect in the next frame, so one has to run before the pick-up can be seen.
    run.sim().Step();
    ASSERT_TRUE(passenger.IsPickedUp());
    const float top = seat.GetGameObject().GetComponent<engine::Collider>()->GetBounds().Max().y;
    const engine::Vector3 centre = seat.GetTransform().Position();
    // The finger aims one unit beside the seat in x, at the height of the top of its collider. For
    // a seat at (4, 0, 2) whose collider ends at y = 1.5, the point projected is (3, 1.5, 2).
    events.PointerMove(Screen(engine::Vector3{centre.x - 1, top, centre.z}));
    run.sim().RunFor(1.2);
    events.Release();
    run.sim().Step();
  }

  /// "FinishRagdollMiniGame" reports sent through the attribution SDK so far.
  int FinishReports() {
    // Counts lines, not occurrences, over the whole run, so a test can compare the totals before
    // and after a step.
    int n = 0;
    for (const std::string& line : run.Lines("attribution"))
      if (line.find("FinishRagdollMiniGame") != std::string::npos) ++n;
    return n;
  }

  // Declared before run, which is built from it. Members are destroyed in reverse, so the run is
  // gone before its folder is.
  test::TempFolder install;
  test::LevelRun run;
  GateController* gate = nullptr;
  PlayerController* player = nullptr;
  RagdollMiniGame* seating = nullptr;
};

TEST(SeatingLevelTest, AFullGatesPilotDoorStartsThePlaneGameWhosePassengersAreCarriedToTheirSeatsUntilItDrivesOff) {
  SeatingLevel s;
  ASSERT_NE(s.gate, nullptr);
  ASSERT_NE(s.seating, nullptr);
  ASSERT_TRUE(s.gate->PilotDoorActivationZone()->ActiveSelf()) << "the full plane's door shows";
  const auto owner = engine::World::CurrentOwner();
  // These lists are declared ahead of the connections whose lambdas refer to them, so the
  // connections are destroyed first.
  std::vector<MissionStageType> driven, seated;
  ScopedConnection d =
      QuestPropagation::PassengerDrivenPropagation.Add([&](MissionStageType t) { driven.push_back(t); });
  ScopedConnection p =
      QuestPropagation::RagdollPassengerPropagation.Add([&](MissionStageType t) { seated.push_back(t); });
  // A value of -1 means the moment has not been seen yet, which is why the waits below test for a
  // time above zero.
  double startedAt = -1, lastSeatAt = -1, movedAt = -1, endingAt = -1;
  std::vector<MiniGameType> completed;
  ScopedConnection c = MiniGameController::OnMiniGameComplete.Add(owner, [&](MiniGameType t) {
    completed.push_back(t);
    // The completion carries the game that was left, so AirPort marks the moment the seating game
    // takes over.
    if (t == MiniGameType::AirPort) startedAt = s.Now();
  });
  ScopedConnection m = RagdollVehicleMovementBehaviour::OnVehicleMove.Add(owner, [&](bool) { movedAt = s.Now(); });
  ScopedConnection e = RagdollMiniGame::RagdollMiniGameEndingPropagation.Add(owner, [&] { endingAt = s.Now(); });
  ScopedConnection seatTaken =
      VehicleSeatBehaviour::SeatStatusChangedPropagation.Add(owner, [&](VehicleSeatBehaviour*, bool free) {
        // Seats are also filled by the reset at the start, before startedAt is set, and those
        // changes must not count. The test for lastSeatAt keeps the first moment the vehicle is
        // full and ignores later changes, such as those of the reset at the end.
        if (!free && VehicleSeatManager::Instance()->IsVehicleFull() && lastSeatAt < 0 && startedAt > 0)
          lastSeatAt = s.Now();
      });
  // Read before the game is entered, so that the differences below include what the starting reset
  // pays.
  const std::int32_t balance = AutoSaveManager::CollectedTicketAmount();

  // Two seconds on the door send the player to the plane's game, which starts 2 s later.
  s.StandOnTheDoor();
  ASSERT_TRUE(s.run.sim().RunUntil([&] { return startedAt > 0; }, 10)) << "the plane's seating game starts";
  EXPECT_EQ(s.seating->CurrentVehicleEnvironment(), VehicleEnvironment::Plane);
  EXPECT_EQ(driven, std::vector<MissionStageType>{MissionStageType::AirPlaneMiniGame});
  // Dividing the gain by the value of one ticket turns it into a number of paid seats.
  EXPECT_EQ((AutoSaveManager::CollectedTicketAmount() - balance) / CollectibleManager::TicketValue, 18)
      << "the starting reset takes every seat of both vehicles";
  s.run.sim().Step();
  RagdollPassengerController* first = SeatingLevel::Waiting();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->PassengerSeatName(), "SEAT 2");

  // The first passenger on seat 2, as asked: the marker shows while it is held, the seat pays, a
  // happy emoji and a money particle follow the landing.
  VehicleSeatManager* seats = VehicleSeatManager::Instance();
  VehicleSeatBehaviour* seatTwo = nullptr;
  // Only free seats are listed, so seat two has to be found before the first passenger takes it.
  // The pointer is kept because the second passenger is dropped on the same seat.
  for (VehicleSeatBehaviour* seat : seats->GetAvailableSeats())
    if (VehicleSeatBehaviour::HasFlag(seat->seatType, VehicleSeatType::Two)) seatTwo = seat;
  ASSERT_NE(seatTwo, nullptr);
  s.Carry(*first, *seatTwo);
  EXPECT_TRUE(first->IsSeated());
  EXPECT_FALSE(first->GetGameObject().GetComponent<RagdollPassengerIndicatorController>()->IsActivated());
  s.run.sim().RunFor(1.3);  // the swing onto the seat takes 1.2 s
  const auto* emojies = first->GetGameObject().GetComponent<RagdollPassengerEmojiesBehaviour>();
  ASSERT_NE(emojies->ShownEmoji(), nullptr);
  // Searching backwards from position 0 can match only at the start of the name, so this is a
  // prefix test and a suffix on the pooled object's name does no harm.
  EXPECT_EQ(emojies->ShownEmoji()->Name().rfind("EmojiHappy", 0), 0u) << emojies->ShownEmoji()->Name();
  s.run.sim().RunFor(1.5);
  EXPECT_EQ(emojies->ShownEmoji(), nullptr) << "the emoji went back to the pool";

  // The next one dropped over the taken seat flies back to where it waited.
  RagdollPassengerController* second = SeatingLevel::Waiting();
  ASSERT_NE(second, nullptr);
  // Taken before the drag, as the place the passenger has to return to within a thousandth of a
  // unit.
  const engine::Vector3 home = second->HeldBody().Position();
  s.Carry(*second, *seatTwo);
  EXPECT_FALSE(second->IsSeated());
  EXPECT_TRUE(second->IsResetting());
  s.run.sim().RunFor(3);
  EXPECT_NEAR((second->HeldBody().Position() - home).Magnitude(), 0.0f, 1e-3f);

  // The rest, each on a free seat.
  while (RagdollPassengerController* passenger = SeatingLevel::Waiting()) {
    // Asked for anew in each round, since the previous passenger has taken the seat found before.
    VehicleSeatBehaviour* seat = seats->GetFirstAvailableSeat();
    ASSERT_NE(seat, nullptr);
    s.Carry(*passenger, *seat);
    ASSERT_TRUE(passenger->IsSeated());
    s.run.sim().RunFor(0.3);
    // Leaves the loop before another passenger is looked for. Should the passengers run out early,
    // the loop ends by itself and the assertion below fails on the vehicle that is not full.
    if (seats->IsVehicleFull()) break;
  }
  ASSERT_TRUE(seats->IsVehicleFull());
  ASSERT_GT(lastSeatAt, 0);
  // Nine seats give nine reports, so the drop on the taken seat added none.
  EXPECT_EQ(seated, std::vector<MissionStageType>(9, MissionStageType::AirPlaneMiniGame));
  EXPECT_EQ(RagdollPassengerGenerator::Instance()->RagdollPassengers().size(), 9u) << "the last seat spawns no one";

  // The departure, timed from the last seat, and the return.
  ASSERT_TRUE(s.run.sim().RunUntil([&] { return endingAt > 0; }, 10));
  // Both times count from the last seat: the plane moves after 1 s and the game ends after 4.4 s,
  // which leaves 3.4 s of driving.
  EXPECT_NEAR(movedAt - lastSeatAt, 1.0, 0.03) << "OnVehicleMove(false)";
  EXPECT_NEAR(endingAt - lastSeatAt, 4.4, 0.05) << "EndMiniGame";
  // The first completion came with the entry and the second comes with the return, which is why
  // the last one names Ragdoll.
  ASSERT_TRUE(s.run.sim().RunUntil([&] { return completed.size() == 2; }, 5));
  EXPECT_EQ(completed.back(), MiniGameType::Ragdoll);
  EXPECT_EQ((AutoSaveManager::CollectedTicketAmount() - balance) / CollectibleManager::TicketValue, 45)
      << "18 at the start, 9 for the seated, 18 at the end";
  EXPECT_EQ(MiniGameController::Instance()->currentMiniGameType, MiniGameType::AirPort);
  EXPECT_TRUE(RagdollPassengerGenerator::Instance()->RagdollPassengers().empty());
  EXPECT_EQ(s.FinishReports(), 1) << "\"FinishRagdollMiniGame\" once per finished game";

  // Once the screen has cleared, the airport's bus drives off and comes back.
  const auto* bus = s.world().FindObjectOfType<EnvironmentBusController>();
  ASSERT_NE(bus, nullptr);
  EXPECT_TRUE(bus->IsDriving());
  s.run.sim().RunFor(11.2);
  EXPECT_FALSE(bus->IsDriving());
  // The message is built only when the expectation fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(s.run.sim().Logs(engine::LogType::Error).empty()) << s.run.sim().Logs(engine::LogType::Error).front();
}

TEST(SeatingLevelTest, TheHomeButtonLeavesThePlaneGameWithAHeldPassengerAndReportsItsFinishOnce) {
  SeatingLevel s;
  ASSERT_NE(s.gate, nullptr);
  s.StandOnTheDoor();
  // The generator may not exist in the first frames, and Waiting dereferences it, so its instance
  // is tested first.
  ASSERT_TRUE(s.run.sim().RunUntil(
      [] { return RagdollPassengerGenerator::Instance() != nullptr && SeatingLevel::Waiting() != nullptr; }, 10));
  s.run.sim().Step();
  RagdollPassengerController* passenger = SeatingLevel::Waiting();
  engine::EventSystem& events = engine::EventSystem::Of(s.world());
  // The finger stays down until after the home button, which keeps the passenger held at the
  // moment the game is ended.
  events.PointerDown(s.Screen(passenger->GetTransform().Position() + engine::Vector3{0, 1, 0}));
  s.run.sim().Step();
  ASSERT_TRUE(passenger->IsPickedUp());
  EXPECT_EQ(s.FinishReports(), 0);

  // The three checks that follow run before another frame does, so the put-back, the report and
  // the request for the airport all happen inside this call.
  s.seating->HomeButtonClicked();
  EXPECT_FALSE(passenger->IsPickedUp()) << "the held passenger is put back first";
  EXPECT_EQ(s.FinishReports(), 1);
  EXPECT_TRUE(MiniGameController::Instance()->IsSwitching()) << "the end asks for the airport";
  events.Release();
  ASSERT_TRUE(s.run.sim().RunUntil([] { return !MiniGameController::Instance()->IsSwitching(); }, 5));
  EXPECT_EQ(MiniGameController::Instance()->currentMiniGameType, MiniGameType::AirPort);
  EXPECT_TRUE(RagdollPassengerGenerator::Instance()->RagdollPassengers().empty());
  EXPECT_FALSE(s.gate->IsGateBusy) << "back from the plane, its gate boards again";
  // Counted again after the return, because leaving the game must not send a second report.
  EXPECT_EQ(s.FinishReports(), 1) << "once per finished game";
}

}  // namespace
}  // namespace airport
