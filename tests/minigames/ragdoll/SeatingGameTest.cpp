// The seating game on the simulated clock: seat flags and labels, what a game pays, the first
// passenger's ask, carrying a passenger and dropping it on free and taken seats.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "airport/buildings/BuildingControllerBase.h"
#include "airport/stages/LinePointHandler.h"
#include "airport/stages/QueueManager.h"
#include "characters/input/InputController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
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
#include "minigames/ragdoll/VehicleSuspensionBehaviour.h"
#include "minigames/switching/MiniGame.h"
#include "minigames/switching/MiniGameController.h"
#include "progression/missions/QuestPropagation.h"
#include "progression/tutorials/TutorialController.h"
#include "tests/characters/support/TicketLevel.h"

namespace airport {
namespace {

// The plane and the bus have this many seats apiece, so a reset of both vehicles touches 18.
constexpr int kSeatsPerVehicle = 9;

/// The seating root's game, recording when its end hook runs.
class RecordingSeatingGame final : public MiniGame {
  ENGINE_COMPONENT(RecordingSeatingGame, "RecordingSeatingGame")

 public:
  RecordingSeatingGame() : MiniGame(MiniGameType::Ragdoll) {}
  // Only notes the time and ends nothing, so a test can go on looking at the vehicle and call
  // EndGame itself. The unscaled clock is the one the timeline test measures with.
  void EndMiniGame() override { endedAt.push_back(GetWorld().Time().unscaledTime); }
  // A list and not a single time, so that a second call of the hook would be noticed.
  std::vector<double> endedAt;
};

/// The bus stop as the generator sees it: a building that is open or not.
class BusStopStandIn final : public BuildingControllerBase {
  ENGINE_COMPONENT(BusStopStandIn, "Tests.BusStopStandIn")
};

TEST(VehicleSeatFlags, TheLabelTableHasEveryNumberWithItsOwnBitAndSeatNineteenKeepsItsBlank) {
  const auto& table = VehicleSeatBehaviour::NameTypePair();
  ASSERT_EQ(table.size(), 28u);  // None, 24 seat numbers, three features
  EXPECT_EQ(table.front().first, "None");
  // The index in the table equals the seat number because None takes index 0; the three features
  // follow at 25 to 27.
  for (int n = 1; n <= 24; ++n) {
    const auto& [label, flag] = table[static_cast<std::size_t>(n)];
    EXPECT_EQ(label, "SEAT " + std::to_string(n) + (n == 19 ? " " : "")) << n;
    // Seat n is bit n, not bit n - 1: seat 1 has the value 2 and seat 5 the value 32. Code that
    // builds a flag from a seat number has to shift by the number itself.
    EXPECT_EQ(static_cast<std::int32_t>(flag), 1 << n) << n;
  }
  EXPECT_EQ(table[25].first, "Near Window");
  EXPECT_EQ(table[26].first, "Near Corridor");
  EXPECT_EQ(table[27].first, "TV Seat");
  struct Case {
    VehicleSeatType flags;
    std::string label;
  } cases[] = {{VehicleSeatType::twentyFour, "SEAT 24"},
               {VehicleSeatType::twentyThree, "SEAT 23"},
               {VehicleSeatType::nineteen, "SEAT 19 "},
               {VehicleSeatType::Two, "SEAT 2"},
               {VehicleSeatType::TVSeat, "TV Seat"},
               {VehicleSeatType::None, "None"},
               {VehicleSeatType::Five | VehicleSeatType::NearWindow, ""}};
  // A label is found for an exact entry of the table. The combination of seat 5 and the window
  // matches no single entry and gives an empty text, not two joined names.
  for (const Case& c : cases) EXPECT_EQ(VehicleSeatBehaviour::GetFlagName(c.flags), c.label);
  // None heads the list because a flag without bits is contained in any combination. Callers that
  // want the real features have to expect it.
  EXPECT_EQ(VehicleSeatBehaviour::GetSeatFlags(VehicleSeatType::Five | VehicleSeatType::NearWindow),
            (std::vector<VehicleSeatType>{VehicleSeatType::None, VehicleSeatType::Five, VehicleSeatType::NearWindow}));
}

TEST(VehicleSeatFlags, ASeatTakesAPassengerWhoseAskedBitsAreAllAmongItsFlags) {
  // A bare component without a game object is enough, since the seat's flags are the only thing
  // the check is given.
  VehicleSeatBehaviour seat;
  struct Case {
    VehicleSeatType seat;
    VehicleSeatType asked;
    bool matches;
  } cases[] = {{VehicleSeatType::Five | VehicleSeatType::NearWindow, VehicleSeatType::NearWindow, true},
               {VehicleSeatType::Five, VehicleSeatType::NearWindow, false},
               {VehicleSeatType::Five, VehicleSeatType::Five | VehicleSeatType::NearWindow, false},
               {VehicleSeatType::Five, VehicleSeatType::None, true}};
  // The rule is (seat & asked) == asked. A seat with only bit 5 fails a passenger who asks for bit
  // 5 and the window, because the window bit is missing, while a passenger who asks for nothing
  // fits any of these seats.
  for (const Case& c : cases) {
    seat.seatType = c.seat;
    EXPECT_EQ(seat.IsPassengerAvailableToSeat(c.asked), c.matches);
    // The static check must agree with the member function for the same pair of flags.
    EXPECT_EQ(VehicleSeatBehaviour::HasFlag(c.seat, c.asked), c.matches);
  }
}

/// A seating root with a plane and a bus of nine seats each in a row along x (seat n at x = 4n),
/// a camera looking straight down, a passenger template (with its ground marker and emojis) and
/// the generator and manager; the passengers spawn at x = -10. The pool holds the two emojis and
/// the money particle.
class SeatingGameTest : public test::TicketLevelTest {
 protected:
  SeatingGameTest() {
    MakeLevel();
    engine::World& w = sim().world();
    auto& camera = w.CreateGameObject("Camera").AddComponent<engine::Camera>();
    camera.SetMainCamera(true);
    // With an orthographic camera looking straight down, the height of a point does not change
    // where it lies on the screen. A press or drag at a world x and z therefore works for a body
    // that hangs at any height.
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(30);
    camera.GetTransform().SetPosition(engine::Vector3{10, 50, 0});
    camera.GetTransform().SetRotation(engine::Quaternion::Euler(90, 0, 0));
    mainCamera = &camera;

    engine::GameObject& root = w.CreateGameObject("Seating");
    // The root stays inactive while its parts are made and wired, so the components do not start
    // up with references that are still empty. It is activated once everything is in place.
    root.SetActive(false);
    plane = &w.CreateGameObject("PlaneEnvironment", &root.GetTransform());
    bus = &w.CreateGameObject("BusEnvironment", &root.GetTransform());
    // The vehicles keep their own inactive state when the root comes on. Showing one is part of
    // StartGame, and it is what frees that vehicle's seats.
    plane->SetActive(false);
    bus->SetActive(false);
    seats = &root.AddComponent<VehicleSeatManager>();
    game = &root.AddComponent<RecordingSeatingGame>();
    for (engine::GameObject* vehicle : {plane, bus}) {
      auto& environment = vehicle->AddComponent<VehicleEnvironmentManager>();
      environment._vehicleEnvironment = vehicle == plane ? VehicleEnvironment::Plane : VehicleEnvironment::Bus;
      engine::GameObject& body = w.CreateGameObject("Vehicle", &vehicle->GetTransform());
      auto& motion = body.AddComponent<RagdollVehicleMovementBehaviour>();
      engine::GameObject& door = w.CreateGameObject("Door", &body.GetTransform());
      // The parts rest at a height of 2 and rise to 15 when open; the timeline test reads both
      // heights.
      door.GetTransform().SetPosition(engine::Vector3{0, 2, 0});
      motion._busOpenStuffs = {engine::Handle<engine::GameObject>(door)};
      engine::GameObject& exhaust = w.CreateGameObject("Exhaust", &body.GetTransform());
      exhaust.SetActive(false);
      motion._exhaustParticle = exhaust;
      environment._ragdollVehicleMovementBehaviour = motion;
      (vehicle == plane ? planeMotion : busMotion) = &motion;
      for (int n = 1; n <= kSeatsPerVehicle; ++n) {
        engine::GameObject& go = w.CreateGameObject("Seat" + std::to_string(n), &vehicle->GetTransform());
        go.GetTransform().SetPosition(engine::Vector3{4.0f * static_cast<float>(n), 0, 0});
        // Seats are 4 apart and 3 wide, which leaves gaps of 1: seat 1 covers x from 2.5 to 5.5
        // and seat 2 from 6.5 to 9.5. The two vehicles' seats lie at the same places, so it
        // matters that one vehicle is shown at a time.
        go.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3{3, 1, 3});
        auto& seat = go.AddComponent<VehicleSeatBehaviour>();
        // The same bit numbering as in the label table, so seat 2 gets the value 4, which is
        // VehicleSeatType::Two.
        seat.seatType = static_cast<VehicleSeatType>(1 << n);
        // The stage type is what a seated passenger reports to the missions, which lets the tests
        // tell a plane seat from a bus seat.
        seat._missionStageType = vehicle == plane ? MissionStageType::AirPlaneMiniGame : MissionStageType::BusMiniGame;
        seat._seatPoint = w.CreateGameObject("Point", &go.GetTransform());
        (vehicle == plane ? seats->_planeSeatBehaviours : seats->_busSeatBehaviours).emplace_back(seat);
        (vehicle == plane ? planeSeats : busSeats).push_back(&seat);
      }
    }

    engine::GameObject& passengerTemplate = w.CreateTemplate("RagdollPassenger");
    auto& passenger = passengerTemplate.AddComponent<RagdollPassengerController>();
    engine::GameObject& body = w.CreateGameObject("Body", &passengerTemplate.GetTransform());
    // The collider sits on the body, since a press is aimed at the held body's place on the
    // screen.
    body.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3{0.5f, 0.5f, 0.5f});
    auto& rb = body.AddComponent<engine::Rigidbody>();
    // Kinematic, so that gravity does not pull the body down and its place comes from the game's
    // own movement.
    rb.SetKinematic(true);
    passenger._pickUpRb = rb;
    passenger._armatureRoot = passengerTemplate;
    engine::GameObject& marker = w.CreateGameObject("Marker", &passengerTemplate.GetTransform());
    // Hidden until a passenger is picked up; the marker test relies on this state while the
    // passenger waits.
    marker.SetActive(false);
    auto& indicator = passengerTemplate.AddComponent<RagdollPassengerIndicatorController>();
    indicator._indicator = marker;
    indicator._indicatorSprite = marker.AddComponent<engine::SpriteRenderer>();
    indicator._rootBone = body;
    passengerTemplate.AddComponent<RagdollPassengerEmojiesBehaviour>()._passengerHeadModel = body;
    // The pool's present items are copied, extended and set again as a whole. Setting only the
    // three new kinds would drop whatever the level had put there.
    std::vector<ObjectPoolItem> items = pool->Items();
    for (const ObjectName kind :
         {ObjectName::EmojiHappy, ObjectName::EmojiMad, ObjectName::RagdollPassengerMoneyParticle})
      items.emplace_back(kind, &w.CreateTemplate(std::string(ToString(kind))), 0);
    pool->SetItems(std::move(items));

    engine::GameObject& spawn = w.CreateGameObject("Spawn", &root.GetTransform());
    // The spawn point lies well to the left of seat 1, whose collider begins at x = 2.5, so a
    // waiting passenger is not over a seat.
    spawn.GetTransform().SetPosition(engine::Vector3{-10, 0, 0});
    generator = &w.CreateGameObject("Generator", &root.GetTransform()).AddComponent<RagdollPassengerGenerator>();
    generator->_ragdollPassengerController = passenger;
    manager = &w.CreateGameObject("Manager", &root.GetTransform()).AddComponent<RagdollMiniGameManager>();
    manager->_spawnPoint = spawn;
    // From here on the components run, so every reference above has to be set by now; the level
    // starts after that.
    root.SetActive(true);
    StartLevel();

    seated = QuestPropagation::RagdollPassengerPropagation.Add(
        [this](MissionStageType stage) { seatedStages.push_back(stage); });
  }

  // Counts the copies of one kind that are in use. Copies lying inactive in the pool are left out,
  // and so are entries without an object.
  [[nodiscard]] int ActiveCopies(ObjectName kind) const {
    int n = 0;
    for (const auto& item : pool->Items())
      if (item.ObjectName() == kind)
        for (const auto& copy : item.PooledObjects)
          if (copy && copy->ActiveSelf()) ++n;
    return n;
  }

  // Turns the change in the balance since the start of the game into a number of ticket values, so
  // the tests do not depend on what one is worth.
  [[nodiscard]] int TicketGains() const { return (Balance() - balanceAtStart) / CollectibleManager::TicketValue; }

  /// The seating game's start as its hook runs it: the manager first, then the vehicle shown.
  void StartGame(VehicleEnvironment environment) {
    // Taken before the manager runs, because its starting reset already pays: the first 18 gains
    // of a game belong to the count.
    balanceAtStart = Balance();
    // The manager comes before the vehicle because its reset takes the seats of both vehicles, and
    // showing a vehicle then frees its own. The other way round the game would begin with no free
    // seat.
    manager->OnRagdollMiniGameStarted(environment);
    (environment == VehicleEnvironment::Plane ? plane : bus)->SetActive(true);
    (environment == VehicleEnvironment::Plane ? planeMotion : busMotion)->OpenBusStuff();
    sim().Step(0.02);
  }
  // The vehicles are hidden before the manager finishes. The finish pays for the seats of both
  // vehicles once more, 18 gains.
  void EndGame() {
    plane->SetActive(false);
    bus->SetActive(false);
    manager->OnRagdollMiniGameFinished();
    sim().Step(0.02);
  }

  // Seated passengers stay in the generator's list until the game is cleared, so they are skipped.
  // The result is null when nobody waits, as after the last seat, and a caller has to check for
  // that or be sure of a free seat.
  [[nodiscard]] RagdollPassengerController* Waiting() const {
    for (const auto& handle : generator->RagdollPassengers())
      if (RagdollPassengerController* p = handle.Get(); p != nullptr && !p->IsSeated()) return p;
    return nullptr;
  }
  // Drops the depth, which pointer events do not carry.
  [[nodiscard]] engine::Vector2 ScreenOf(engine::Vector3 world) const {
    const engine::Vector3 s = mainCamera->WorldToScreenPoint(world);
    return engine::Vector2{s.x, s.y};
  }
  /// Presses on the waiting passenger, drags to the seat's point (the passenger hangs 1 unit to
  /// the side), waits until it is over it and lifts the finger.
  void Carry(RagdollPassengerController& passenger, engine::Vector3 to) {
    // The press uses the body's present position, so the passenger can be picked up wherever it
    // is.
    InputController::PointerDown.Raise(ScreenOf(passenger.HeldBody().Position()));
    InputController::Dragging.Raise(ScreenOf(to), engine::Vector2{});
    // The body closes a fifth of the remaining distance per step. In steps of 0.02 s, 1.5 s gives
    // 75 of them and leaves 0.8^75 of the way, far below any tolerance here. The climb to full
    // height is over by then too.
    sim().RunFor(1.5, 50.0);
    InputController::PointerUp.Raise();
  }

  engine::Camera* mainCamera = nullptr;
  RecordingSeatingGame* game = nullptr;
  RagdollVehicleMovementBehaviour* planeMotion = nullptr;
  RagdollVehicleMovementBehaviour* busMotion = nullptr;
  engine::GameObject* plane = nullptr;
  engine::GameObject* bus = nullptr;
  VehicleSeatManager* seats = nullptr;
  // Index i holds seat i + 1, so planeSeats[0] is seat 1 at x = 4 and planeSeats[4] is seat 5 at x
  // = 20.
  std::vector<VehicleSeatBehaviour*> planeSeats;
  std::vector<VehicleSeatBehaviour*> busSeats;
  RagdollPassengerGenerator* generator = nullptr;
  RagdollMiniGameManager* manager = nullptr;
  std::int32_t balanceAtStart = 0;
  std::vector<MissionStageType> seatedStages;
  // Declared after the list its callback writes to, so it is destroyed first and the callback
  // cannot reach a list that is gone.
  engine::ScopedConnection seated;
};

TEST_F(SeatingGameTest, APlaneGameOfNineSeatsPaysFortyFiveGainsAndTheLastSeatBringsNoOne) {
  int full = 0;
  VehicleSeatManager::VehicleFullPropagation.Add(engine::World::CurrentOwner(), [&full] { ++full; });
  StartGame(VehicleEnvironment::Plane);
  // Nine plane seats and nine bus seats make 18 gains before anyone is carried.
  EXPECT_EQ(TicketGains(), 2 * kSeatsPerVehicle) << "the starting reset takes every seat of both vehicles";
  ASSERT_NE(Waiting(), nullptr);
  EXPECT_EQ(Waiting()->PassengerSeatName(), "SEAT 2");
  EXPECT_EQ(Waiting()->RagdollPassengerSeatType, VehicleSeatType::Two);
  // Nine and not 18: showing the plane freed its own seats, while those of the hidden bus stay
  // taken.
  EXPECT_EQ(seats->GetNumberOfAvailableSeat(), kSeatsPerVehicle);

  for (int i = 0; i < kSeatsPerVehicle; ++i) {
    RagdollPassengerController* passenger = Waiting();
    ASSERT_NE(passenger, nullptr) << i;
    // The first free seat need not be the one the passenger asks for. Any free seat takes the
    // passenger and pays the same, so nine carries always give nine gains.
    VehicleSeatBehaviour* seat = seats->GetFirstAvailableSeat();
    ASSERT_NE(seat, nullptr);
    // The passenger hangs 1 unit to the right of the finger, so the finger goes 1 unit left of the
    // seat to bring the body over its middle.
    Carry(*passenger, seat->GetTransform().Position() - engine::Vector3{1, 0, 0});
    EXPECT_TRUE(passenger->IsSeated()) << i;
    EXPECT_FALSE(seat->IsSeatAvailable());
    // Gives the generator time to bring the next passenger before the loop looks for one.
    sim().RunFor(0.3, 50.0);
  }
  // Covers the 1 s delay of the last seat's check, with time to spare for a wrong second signal to
  // show up.
  sim().RunFor(2.0, 50.0);
  EXPECT_EQ(seatedStages, std::vector<MissionStageType>(kSeatsPerVehicle, MissionStageType::AirPlaneMiniGame));
  EXPECT_EQ(TicketGains(), 2 * kSeatsPerVehicle + kSeatsPerVehicle);
  EXPECT_EQ(generator->RagdollPassengers().size(), static_cast<std::size_t>(kSeatsPerVehicle))
      << "the last seat spawns no one";
  EXPECT_EQ(full, 1) << "the vehicle counts as full once, 1 s after its last seat";

  EndGame();
  // The finish resets both vehicles again: 18 at the start, 9 for the passengers and 18 now make
  // the 45 gains.
  EXPECT_EQ(TicketGains(), 4 * kSeatsPerVehicle + kSeatsPerVehicle);
  sim().RunFor(1.5, 50.0);
  EXPECT_TRUE(generator->RagdollPassengers().empty());
}

TEST_F(SeatingGameTest, TheHeldBodyClosesInOnTheTargetAndRisesToFive) {
  StartGame(VehicleEnvironment::Bus);
  RagdollPassengerController* passenger = Waiting();
  ASSERT_NE(passenger, nullptr);
  InputController::PointerDown.Raise(ScreenOf(passenger->HeldBody().Position()));
  ASSERT_TRUE(passenger->IsPickedUp());
  InputController::Dragging.Raise(ScreenOf(engine::Vector3{20, 0, 0}), engine::Vector2{});
  EXPECT_NEAR(manager->TargetPos.x, 21.0f, 1e-3f) << "the target hangs 1 unit to the side of the finger's point";
  float lastY = 0;
  for (int step = 0; step < 60; ++step) {
    // The position is read before and after each step, and the sideways motion must be a fifth of
    // the gap that was left. From x = -10 to a target at 21 the first step covers 31 * 0.2 = 6.2
    // and ends at -3.8; the next covers 4.96.
    const engine::Vector3 before = passenger->HeldBody().Position();
    sim().Step(0.02);
    const engine::Vector3 after = passenger->HeldBody().Position();
    const engine::Vector3 target = manager->TargetPos;
    EXPECT_NEAR(after.x, before.x + (target.x - before.x) * 0.2f, 1e-3f) << step;
    EXPECT_NEAR(after.z, before.z + (target.z - before.z) * 0.2f, 1e-3f) << step;
    // The height may only grow and may not pass 5. The small margins allow for rounding, not for a
    // dip or an overshoot.
    EXPECT_GE(after.y, lastY - 1e-4f);
    EXPECT_LE(after.y, 5.0f + 1e-4f);
    lastY = after.y;
  }
  EXPECT_NEAR(lastY, 5.0f, 1e-4f) << "full vertical speed after 0.75 s";
}

TEST_F(SeatingGameTest, ADropOverATakenSeatOrNoSeatSendsThePassengerBack) {
  StartGame(VehicleEnvironment::Plane);
  RagdollPassengerController* first = Waiting();
  ASSERT_NE(first, nullptr);
  Carry(*first, planeSeats[0]->GetTransform().Position() - engine::Vector3{1, 0, 0});
  ASSERT_TRUE(first->IsSeated());
  // Lets the first passenger land and the next one arrive, so that the gains and the home position
  // noted below no longer change by themselves.
  sim().RunFor(1.5, 50.0);
  const int gains = TicketGains();

  RagdollPassengerController* second = Waiting();
  ASSERT_NE(second, nullptr);
  // The place a rejected passenger has to come back to, noted before the first carry.
  const engine::Vector3 home = second->HeldBody().Position();
  for (const engine::Vector3 to :
       {planeSeats[0]->GetTransform().Position() - engine::Vector3{1, 0, 0}, engine::Vector3{10, 0, 20}}) {
    // The first target is seat 1, taken by now. The second lies at z = 20, while the seats reach
    // only from z = -1.5 to 1.5, so there is no seat under it.
    Carry(*second, to);
    EXPECT_FALSE(second->IsSeated());
    // The way back begins with the lifting of the finger, before another step has run, and takes
    // less than the 3 s that follow.
    EXPECT_TRUE(second->IsResetting());
    sim().RunFor(3.0, 50.0);
    EXPECT_FALSE(second->IsResetting());
    EXPECT_NEAR((second->HeldBody().Position() - home).Magnitude(), 0.0f, 1e-3f);
    // A rejected drop must not free the seat it was aimed at.
    EXPECT_FALSE(planeSeats[0]->IsSeatAvailable());
  }
  EXPECT_EQ(TicketGains(), gains) << "a passenger sent back pays nothing";
  EXPECT_EQ(seatedStages.size(), 1u);

  // A press on the seated passenger picks nothing up.
  InputController::PointerDown.Raise(ScreenOf(first->HeldBody().Position()));
  EXPECT_FALSE(manager->HasPickedUpPassenger());
}

TEST_F(SeatingGameTest, ShowingAVehicleFreesItsSeatsWithoutAFullSignal) {
  int full = 0;
  VehicleSeatManager::VehicleFullPropagation.Add(engine::World::CurrentOwner(), [&full] { ++full; });
  // Each of the 18 seats starts its own delayed check when it is taken. None of them finds a free
  // seat after 1 s, so the signal comes 18 times and not once per reset.
  seats->ResetSeats();
  sim().RunFor(1.2, 50.0);
  EXPECT_EQ(full, 2 * kSeatsPerVehicle) << "the delayed check of each seat the reset took finds no free seat";
  full = 0;
  // The bus is activated without the manager, which shows that the activation itself frees the
  // seats. Nine seats become free and not one of them may start a check that ends in a full
  // signal.
  bus->SetActive(true);
  sim().RunFor(1.2, 50.0);
  EXPECT_EQ(full, 0);
  EXPECT_EQ(seats->GetNumberOfAvailableSeat(), kSeatsPerVehicle);
}

TEST_F(SeatingGameTest, ThePlaneShowsTheDragHintOnceEverAndTheBusUntilItsTutorialIsDone) {
  auto& tutorial = sim()->CreateGameObject("Tutorial").AddComponent<TutorialController>();
  struct Step {
    VehicleEnvironment environment;
    bool busTutorialDone;
    // A running total over the whole table and not a count per game, since the controller lives
    // through all the steps. An unchanged number means that the game asked for no hint.
    int hints;
  } steps[] = {{VehicleEnvironment::Plane, false, 1}, {VehicleEnvironment::Plane, false, 1},
               {VehicleEnvironment::Bus, false, 2},   {VehicleEnvironment::Bus, false, 3},
               {VehicleEnvironment::Bus, true, 3},    {VehicleEnvironment::Plane, true, 3}};
  for (const Step& step : steps) {
    // Set before the start, because the game decides on the hint as it starts. Playing the bus
    // does not complete its tutorial, which is why the second bus game asks again.
    PlayerData::Instance().SetBusTutorialCompleted(step.busTutorialDone);
    StartGame(step.environment);
    EXPECT_EQ(tutorial.RequestCount(), step.hints);
    EndGame();
    sim().RunFor(1.5, 50.0);
  }
  EXPECT_EQ(tutorial.LastRequestedType(), TutorialType::Drag);
  EXPECT_EQ(tutorial.LastRequestedText(), "Drag & Drop passengers");
  // The plane's flag was not set by this test: the first plane game stored it, and that keeps the
  // later ones without a hint.
  EXPECT_TRUE(PlayerData::Instance().RagdollPlaneTutorialCompleted());
}

TEST_F(SeatingGameTest, LeavingWhileAPassengerIsHeldStopsItWhereItIsAndTakesNoMoreInput) {
  StartGame(VehicleEnvironment::Plane);
  RagdollPassengerController* passenger = Waiting();
  ASSERT_NE(passenger, nullptr);
  InputController::PointerDown.Raise(ScreenOf(passenger->HeldBody().Position()));
  InputController::Dragging.Raise(ScreenOf(planeSeats[4]->GetTransform().Position()), engine::Vector2{});
  // Half a second brings the body most of the way, so the passenger is let go in the middle of a
  // carry.
  sim().RunFor(0.5, 50.0);
  // Lets go without a drop: the passenger is neither seated nor sent back to its start.
  manager->ResetPassenger();
  const engine::Vector3 left = passenger->HeldBody().Position();
  EXPECT_FALSE(passenger->IsPickedUp());
  // The finger is lifted after the reset, as it would be by a player who leaves while dragging. If
  // the manager still listened, this would count as a drop and seat the passenger or send it back.
  InputController::PointerUp.Raise();
  sim().RunFor(1.0, 50.0);
  EXPECT_NEAR((passenger->HeldBody().Position() - left).Magnitude(), 0.0f, 1e-4f);
  EXPECT_FALSE(passenger->IsResetting());
  EXPECT_TRUE(seatedStages.empty());
  // The manager gave up its subscription with the reset, so later presses do not reach it either.
  EXPECT_FALSE(InputController::PointerDown.HasSubscribers());
  EndGame();
  sim().RunFor(0.1, 50.0);
  EXPECT_TRUE(generator->RagdollPassengers().empty());
}

TEST_F(SeatingGameTest, TheFullVehicleClosesDrivesOffAndEndsTheGameOnItsTimeline) {
  for (const VehicleEnvironment environment : {VehicleEnvironment::Plane, VehicleEnvironment::Bus}) {
    SCOPED_TRACE(environment == VehicleEnvironment::Plane ? "plane" : "bus");
    // The recording game serves both rounds, so the plane's end time has to go before the bus's
    // turn.
    game->endedAt.clear();
    RagdollVehicleMovementBehaviour& motion = environment == VehicleEnvironment::Plane ? *planeMotion : *busMotion;
    StartGame(environment);
    engine::Transform& door = motion._busOpenStuffs.front().Get()->GetTransform();
    engine::Transform& vehicle = motion.GetTransform();
    std::vector<double> moved;
    VehicleSeatManager::VehicleFullPropagation.Add(engine::World::CurrentOwner(), [] {});
    // The callback writes to `moved`, a local of this round, and therefore must not outlive it;
    // the signal is cleared at the end of the round.
    RagdollVehicleMovementBehaviour::OnVehicleMove.Add(motion, [this, &moved](bool moving) {
      EXPECT_FALSE(moving);
      moved.push_back(sim()->Time().unscaledTime);
    });
    // The parts need time to rise to their open height, and the later check for the start of the
    // closing compares with that height.
    sim().RunFor(1.5, 50.0);
    ASSERT_NEAR(door.Position().y, 15.0f, 1e-3f) << "the parts open at the start";
    // Seats eight of the nine passengers, which leaves the last one to be timed on its own.
    for (int i = 0; i + 1 < kSeatsPerVehicle; ++i) {
      Carry(*Waiting(), seats->GetFirstAvailableSeat()->GetTransform().Position() - engine::Vector3{1, 0, 0});
      sim().RunFor(1.5, 50.0);
    }
    // The last seat at t = 0.
    ASSERT_NE(Waiting(), nullptr);
    Carry(*Waiting(), seats->GetFirstAvailableSeat()->GetTransform().Position() - engine::Vector3{1, 0, 0});
    // Taken right after the finger is lifted, with no step between, so the last seat is the zero
    // of every time below.
    const double t0 = sim()->Time().unscaledTime;
    ASSERT_TRUE(seats->IsVehicleFull());
    float rotationChange = 0;
    const engine::Quaternion rest = vehicle.Rotation();
    // -1 means not seen yet. Were the closing or the drive missing, the value would stay -1 and
    // the comparison with the expected time would fail.
    double closingStarted = -1;
    double driveStarted = -1;
    // Ends with the game's end hook or after 6 s, so a timeline that stops short fails the checks
    // below instead of looping for ever.
    while (game->endedAt.empty() && sim()->Time().unscaledTime - t0 < 6.0) {
      sim().Step(0.02);
      const double t = sim()->Time().unscaledTime - t0;
      // The first step with a visible change marks the start of a phase; the small thresholds keep
      // rounding from counting as one.
      if (closingStarted < 0 && door.Position().y < 15.0f - 1e-4f) closingStarted = t;
      if (driveStarted < 0 && vehicle.LocalPosition().z < -1e-4f) driveStarted = t;
      // Keeps the largest turn away from rest, because a shake swings back and could look still at
      // the moment of a single reading.
      rotationChange = std::max(rotationChange, engine::Quaternion::Angle(rest, vehicle.Rotation()));
    }
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_NEAR(moved[0] - t0, 1.0, 0.03) << "OnVehicleMove(false) 1 s after the last seat";
    EXPECT_NEAR(closingStarted, 2.0, 0.05);
    // The phases follow on each other: the move signal at 1 s, the closing 1 s later, the drive
    // 0.9 s after that and the end 1.5 s after the drive begins. The margin of 0.05 s is two and a
    // half steps.
    EXPECT_NEAR(driveStarted, 2.9, 0.05);
    ASSERT_EQ(game->endedAt.size(), 1u);
    EXPECT_NEAR(game->endedAt[0] - t0, 4.4, 0.05);
    EXPECT_NEAR(vehicle.LocalPosition().z, 0.0f, 1e-4f) << "the vehicle is back at its place";
    EXPECT_FALSE(motion._exhaustParticle.Get()->ActiveSelf());
    if (environment == VehicleEnvironment::Bus)
      EXPECT_GT(rotationChange, 0.1f) << "the bus shakes as it sets off";
    else
      EXPECT_LT(rotationChange, 1e-3f) << "the plane does not shake";
    // The recording hook does not leave the game, so the round is finished by hand. The parts must
    // then be back at their rest height for the next start.
    EndGame();
    sim().RunFor(1.5, 50.0);
    EXPECT_NEAR(door.Position().y, 2.0f, 1e-3f);
    // Without this the signal would keep a callback that refers to the list of a finished round.
    RagdollVehicleMovementBehaviour::OnVehicleMove.Clear();
  }
}

TEST_F(SeatingGameTest, ASeatedPassengerSwingsOntoItsSeatTiltedWithTheEmojiOfItsSeatAndAMoneyParticle) {
  StartGame(VehicleEnvironment::Plane);
  const struct {
    const char* name;
    bool matching;
    ObjectName emoji;
  } cases[] = {{"the first passenger on seat 2, as asked", true, ObjectName::EmojiHappy},
               {"the next one on a seat of another number", false, ObjectName::EmojiMad}};
  int money = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RagdollPassengerController* passenger = Waiting();
    ASSERT_NE(passenger, nullptr);
    VehicleSeatBehaviour* seat = nullptr;
    // The search keeps the last seat that fits. For the first passenger only seat 2 matches; for
    // the second it takes the last free seat the passenger did not ask for.
    for (VehicleSeatBehaviour* free : seats->GetAvailableSeats())
      if (free->IsPassengerAvailableToSeat(passenger->RagdollPassengerSeatType) == c.matching) seat = free;
    ASSERT_NE(seat, nullptr);
    engine::Transform& body = passenger->HeldBody();
    // Noted before the carry, as the tilt is measured against the waiting pose.
    const engine::Quaternion upright = body.Rotation();
    Carry(*passenger, seat->GetTransform().Position() - engine::Vector3{1, 0, 0});
    ASSERT_TRUE(passenger->IsSeated());
    // Up over the seat in 0.45 s, then down onto it in 0.75 s, turning as it lands.
    sim().RunFor(1.1, 50.0);
    EXPECT_EQ(ActiveCopies(c.emoji), 0) << "still swinging";
    sim().RunFor(0.2, 50.0);
    EXPECT_NEAR((body.Position() - seat->_seatPoint.Get()->GetTransform().Position()).Magnitude(), 0.0f, 1e-3f);
    EXPECT_NEAR(engine::Quaternion::Angle(upright, body.Rotation()), RagdollPassengerController::kSeatedTilt, 0.1f);
    // Euler angles are read from 0 to 360, so a turn below zero shows as 360 minus the tilt. The
    // angle between the poses alone would not tell the direction.
    EXPECT_NEAR(body.Rotation().EulerAngles().x, 360.0f - RagdollPassengerController::kSeatedTilt, 0.1f)
        << "the x angle lowered";
    EXPECT_EQ(ActiveCopies(c.emoji), 1);
    EXPECT_EQ(ActiveCopies(c.matching ? ObjectName::EmojiMad : ObjectName::EmojiHappy), 0);
    // The count rises from 1 to 2, because the first passenger's particle is still active when the
    // second one lands, while the emoji is back in the pool by then.
    EXPECT_EQ(ActiveCopies(ObjectName::RagdollPassengerMoneyParticle), ++money);
    const auto* emojies = passenger->GetGameObject().GetComponent<RagdollPassengerEmojiesBehaviour>();
    ASSERT_NE(emojies->ShownEmoji(), nullptr);
    // As a child of the passenger the emoji moves along with it.
    EXPECT_TRUE(emojies->ShownEmoji()->GetTransform().IsChildOf(passenger->GetTransform()));
    sim().RunFor(1.5, 50.0);
    EXPECT_EQ(ActiveCopies(c.emoji), 0) << "back in the pool after its motion";
    EXPECT_EQ(emojies->ShownEmoji(), nullptr);
  }
}

TEST_F(SeatingGameTest, TheMarkerUnderAHeldPassengerTellsAFreeSeatFromTheRest) {
  const struct {
    VehicleEnvironment vehicle;
    float height;
  } cases[] = {{VehicleEnvironment::Plane, RagdollPassengerIndicatorController::kPlaneHeight},
               {VehicleEnvironment::Bus, RagdollPassengerIndicatorController::kBusHeight}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(ToString(c.vehicle)));
    StartGame(c.vehicle);
    // Chosen once before both passes. The first pass finds this seat free and its drop fills it,
    // so the same place is a taken seat in the second pass.
    const engine::Vector3 firstSeat = seats->GetFirstAvailableSeat()->GetTransform().Position();
    for (const bool free : {true, false}) {
      RagdollPassengerController* passenger = Waiting();
      ASSERT_NE(passenger, nullptr);
      auto* indicator = passenger->GetGameObject().GetComponent<RagdollPassengerIndicatorController>();
      engine::GameObject& marker = *indicator->_indicator.Get();
      EXPECT_FALSE(marker.ActiveSelf()) << "no marker while waiting";
      InputController::PointerDown.Raise(ScreenOf(passenger->HeldBody().Position()));
      // Aimed 1 unit to the left so that the body, and the marker under it, comes to lie over the
      // middle of the seat.
      InputController::Dragging.Raise(ScreenOf(firstSeat - engine::Vector3{1, 0, 0}), engine::Vector2{});
      sim().RunFor(1.5, 50.0);
      EXPECT_TRUE(marker.ActiveSelf());
      EXPECT_NEAR(marker.GetTransform().Position().x, firstSeat.x, 1e-2f);
      // The marker keeps a fixed height for its vehicle and does not follow the body, which is
      // held at 5.
      EXPECT_NEAR(marker.GetTransform().Position().y, c.height, 1e-4f);
      EXPECT_EQ(indicator->_indicatorSprite.Get()->GetColor(),
                free ? indicator->_correctSelectionColor : indicator->_incorrectSelectionColor);
      InputController::PointerUp.Raise();
      EXPECT_FALSE(marker.ActiveSelf()) << "hidden once let go";
      // Long enough for either outcome: the first passenger swings onto the seat and the next one
      // arrives, or the second passenger returns to its start.
      sim().RunFor(3.0, 50.0);
    }
    EndGame();
    sim().RunFor(1.5, 50.0);
  }
}

TEST_F(SeatingGameTest, ALandingBouncesTheShownVehicleOnItsSuspension) {
  VehicleSuspensionBehaviour* suspensions[2] = {};
  for (int i = 0; i < 2; ++i) {
    RagdollVehicleMovementBehaviour& motion = i == 0 ? *planeMotion : *busMotion;
    auto& suspension = motion.GetGameObject().AddComponent<VehicleSuspensionBehaviour>();
    suspension._vehicle = i == 0 ? VehicleType::Plane : VehicleType::Bus;
    for (int wheel = 0; wheel < 2; ++wheel)
      suspension._wheels.emplace_back(sim()->CreateGameObject("Wheel", &motion.GetTransform()));
    suspension._wheels.back().Get()->GetTransform().SetLocalPosition(engine::Vector3{2, -1, 0});
    // Index 0 is the plane and 1 the bus, so 1 - i picks the hidden vehicle in the loop below.
    suspensions[i] = &suspension;
  }
  for (int i = 0; i < 2; ++i) {
    const bool inBus = i == 1;
    SCOPED_TRACE(inBus ? "bus" : "plane");
    StartGame(inBus ? VehicleEnvironment::Bus : VehicleEnvironment::Plane);
    engine::Transform& vehicle = suspensions[i]->GetTransform();
    engine::Transform& other = suspensions[1 - i]->GetTransform();
    // The rest positions are taken after the start of the game and before the landing, so only the
    // bounce counts as movement.
    const engine::Vector3 rest = vehicle.Position();
    const engine::Vector3 otherRest = other.Position();
    engine::Transform& wheel0 = suspensions[i]->_wheels[0].Get()->GetTransform();
    engine::Transform& wheel1 = suspensions[i]->_wheels[1].Get()->GetTransform();
    const engine::Vector3 wheelRest = wheel0.LocalPosition();
    Carry(*Waiting(), seats->GetFirstAvailableSeat()->GetTransform().Position() - engine::Vector3{1, 0, 0});
    float along = 0, across = 0, wheelHop = 0, wheelTurn = 0, wheelSum = 0;
    // Maps angles from 0 to 360 onto a range around zero: 350 becomes -10. Otherwise a small turn
    // backwards would pass for a very large one.
    const auto signedAngle = [](float degrees) { return degrees > 180 ? degrees - 360 : degrees; };
    // 100 steps of 0.02 s are 2 s, which takes in the 1.2 s swing onto the seat and the bounce
    // that the landing sets off.
    for (int step = 0; step < 100; ++step) {
      sim().Step(0.02);
      const engine::Vector3 d = vehicle.Position() - rest;
      // The bus gives way along z and the plane along y. Movement on the remaining axes is
      // gathered in `across` and has to stay at nothing.
      along = std::max(along, std::abs(inBus ? d.z : d.y));
      across = std::max(across, std::abs(inBus ? d.y : d.z) + std::abs(d.x));
      wheelHop = std::max(wheelHop, std::abs(wheel0.LocalPosition().y - wheelRest.y));
      const engine::Vector3 e0 = wheel0.LocalRotation().EulerAngles();
      const engine::Vector3 e1 = wheel1.LocalRotation().EulerAngles();
      wheelTurn = std::max(wheelTurn, std::abs(signedAngle(inBus ? e0.y : e0.z)));
      // Wheels that tilt against each other cancel out: +5 and -5 degrees add up to 0. A sum that
      // grows would mean that they turn the same way.
      if (!inBus) wheelSum = std::max(wheelSum, std::abs(signedAngle(e0.z) + signedAngle(e1.z)));
      EXPECT_NEAR((other.Position() - otherRest).Magnitude(), 0.0f, 1e-5f) << "the hidden vehicle stays still";
    }
    EXPECT_GT(along, 0.05f) << (inBus ? "the bus dips backwards" : "the plane dips downwards");
    EXPECT_LE(along, 0.25f) << "a dip of 0.2 (its ease overshoots a little)";
    EXPECT_LT(across, 1e-4f);
    EXPECT_GT(wheelTurn, 1.0f);
    if (inBus) {
      EXPECT_GT(wheelHop, 0.05f) << "the bus's wheels hop";
    } else {
      EXPECT_LT(wheelHop, 1e-4f);
      EXPECT_LT(wheelSum, 1e-2f) << "the plane's wheels tilt in turn one way and the other";
    }
    EXPECT_NEAR((vehicle.Position() - rest).Magnitude(), 0.0f, 1e-4f) << "back at rest";
    EndGame();
    sim().RunFor(1.5, 50.0);
  }
}

TEST_F(SeatingGameTest, TheAirportsBusDrivesOffAndBackOnlyAfterASeatingGame) {
  engine::GameObject& go = sim()->CreateGameObject("AirportBus");
  go.GetTransform().SetPosition(engine::Vector3{0, 0, 100});
  engine::GameObject& exhaust = sim()->CreateGameObject("Exhaust", &go.GetTransform());
  exhaust.SetActive(false);
  auto& airportBus = go.AddComponent<EnvironmentBusController>();
  airportBus._exhaustParticle = exhaust;
  // One step lets the component start before the signals are raised.
  sim().Step(0.02);
  const struct {
    MiniGameType from;
    bool drives;
  } cases[] = {{MiniGameType::AirPort, false}, {MiniGameType::Flight, false}, {MiniGameType::Ragdoll, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(ToString(c.from)));
    // Raised directly with the game that was left, so no real switch is needed; the drive must
    // have begun by the time the call returns.
    MiniGameController::OnMiniGameComplete.Raise(c.from);
    EXPECT_EQ(airportBus.IsDriving(), c.drives);
    EXPECT_EQ(exhaust.ActiveSelf(), c.drives);
    // The timeline: out from 0.5 s to 3.5 s, back from 4 s to 11 s (-1: somewhere on the way).
    const struct {
      // Times count from the signal, and `now` below turns them into the length of each run. 0.45
      // and 3.98 lie just before a departure, 3.52 and 11.1 just after an arrival, so a phase that
      // is early or late shows as a wrong z.
      double at;
      float z;
    } points[] = {{0.45, 100}, {3.52, 150}, {3.98, 150}, {7.5, -1}, {11.1, 100}};
    double now = 0;
    for (const auto& point : points) {
      sim().RunFor(point.at - now, 50.0);
      now = point.at;
      const float z = go.GetTransform().Position().z;
      if (c.drives && point.z < 0) {
        EXPECT_GT(z, 100.5f) << "on its way back";
        EXPECT_LT(z, 149.5f);
      } else {
        // After the two other games the bus must stand at 100 at every point of the table,
        // whatever z the row gives.
        EXPECT_NEAR(z, c.drives ? point.z : 100.0f, 0.3f) << point.at << " s";
      }
    }
    EXPECT_FALSE(airportBus.IsDriving());
    EXPECT_FALSE(exhaust.ActiveSelf());
    EXPECT_NEAR((go.GetTransform().Position() - engine::Vector3{0, 0, 100}).Magnitude(), 0.0f, 1e-4f);
    EXPECT_LT(engine::Quaternion::Angle(engine::Quaternion::Identity(), go.GetTransform().Rotation()), 0.5f);
  }
}

TEST_F(SeatingGameTest, TheBusQueueGetsADummyEachPeriodWhileASlotIsFreeAndNoneDuringAGame) {
  EXPECT_TRUE(sim().Logged(engine::LogType::Info, "Queue Manager cannot be nulL!!!! Please give reference"))
      << "the fixture's generator has no queue";
  engine::World& w = sim().world();
  engine::GameObject& stop = w.CreateGameObject("BusStop");
  // An open building above the queue, so that the queue belongs to a stop that counts as open.
  stop.AddComponent<BusStopStandIn>().IsActivated = true;
  engine::GameObject& queueObject = w.CreateGameObject("Queue", &stop.GetTransform());
  // Inactive until its parts and its capacity are set, for the same reason as the seating root.
  queueObject.SetActive(false);
  queueObject.AddComponent<engine::LineRenderer>();
  queueObject.AddComponent<LinePointHandler>();
  auto& queue = queueObject.AddComponent<QueueManager>();
  queue.Capacity = 2;
  queueObject.SetActive(true);
  engine::GameObject& dummyTemplate = w.CreateTemplate("Dummy");
  generator->_busQueuePassengerController = dummyTemplate.AddComponent<BusQueuePassengerController>();
  // The generator has been awake without a queue since the fixture's start. The queue and the
  // dummy come later, which is why the test starts the generation itself.
  generator->_queueManager = queue;
  sim().Step(0.02);

  generator->StartGeneration();
  ASSERT_TRUE(generator->IsGenerating());
  const auto dummies = [&] { return generator->BusQueuePassengers().size(); };
  sim().Step(0.02);
  EXPECT_EQ(dummies(), 1u) << "the first one at once";
  EXPECT_EQ(generator->BusQueuePassengers()[0].Get()->QueueIndex(), 0);
  EXPECT_EQ(generator->BusQueuePassengers()[0].Get()->GetGameObject().Name().rfind("Dummy", 0), 0u);
  // 5.92 s after the first dummy the period of 6 s is not over yet; the 0.2 s run below carries
  // the clock past it.
  sim().RunFor(5.9, 50.0);
  EXPECT_EQ(dummies(), 1u);
  sim().RunFor(0.2, 50.0);
  ASSERT_EQ(dummies(), 2u) << "the next one 6 s later";
  EXPECT_EQ(generator->BusQueuePassengers()[1].Get()->QueueIndex(), 1);
  // Two more periods pass, so a generator that overlooked the full queue would have added a dummy
  // by now.
  sim().RunFor(12.0, 50.0);
  EXPECT_EQ(dummies(), 2u) << "none while the queue is full";
  EXPECT_FALSE(queue.IsThereAvailablePlace());

  StartGame(VehicleEnvironment::Bus);
  EXPECT_EQ(dummies(), 0u) << "the game's start clears the queue";
  // The list is empty as soon as the game has started, while the slots are checked one step later.
  sim().Step(0.02);
  EXPECT_TRUE(queue.IsThereAvailablePlace()) << "and frees its slots";
  // More than two periods with free slots: it is the running game that holds the dummies back
  // here, not a lack of space.
  sim().RunFor(13.0, 50.0);
  EXPECT_EQ(dummies(), 0u) << "none during a game";
  EndGame();
  // A little over one period, so at least one dummy is due wherever in its period the generator
  // stands when the game ends.
  sim().RunFor(6.1, 50.0);
  EXPECT_GE(dummies(), 1u) << "spawning goes on after the game";
  generator->StopGeneration();
  EXPECT_FALSE(generator->IsGenerating());
  const std::size_t left = dummies();
  // Again more than two periods, so a generation that went on after the stop would change the
  // count unless the queue were full.
  sim().RunFor(13.0, 50.0);
  EXPECT_EQ(dummies(), left);
}

}  // namespace
}  // namespace airport
