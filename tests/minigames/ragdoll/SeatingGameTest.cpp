// The seating game on the simulated clock: seat flags and labels, what a game pays, the first
// passenger's ask, carrying a passenger and dropping it on free and taken seats.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "characters/input/InputController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "minigames/ragdoll/RagdollMiniGameManager.h"
#include "minigames/ragdoll/RagdollPassengerController.h"
#include "minigames/ragdoll/RagdollPassengerGenerator.h"
#include "minigames/ragdoll/RagdollVehicleMovementBehaviour.h"
#include "minigames/ragdoll/VehicleEnvironmentManager.h"
#include "minigames/ragdoll/VehicleSeatBehaviour.h"
#include "minigames/ragdoll/VehicleSeatManager.h"
#include "minigames/switching/MiniGame.h"
#include "progression/missions/QuestPropagation.h"
#include "progression/tutorials/TutorialController.h"
#include "tests/characters/support/TicketLevel.h"

namespace airport {
namespace {

constexpr int kSeatsPerVehicle = 9;

/// The seating root's game, recording when its end hook runs.
class RecordingSeatingGame final : public MiniGame {
  ENGINE_COMPONENT(RecordingSeatingGame, "RecordingSeatingGame")

 public:
  RecordingSeatingGame() : MiniGame(MiniGameType::Ragdoll) {}
  void EndMiniGame() override { endedAt.push_back(GetWorld().Time().unscaledTime); }
  std::vector<double> endedAt;
};

TEST(VehicleSeatFlags, TheLabelTableHasEveryNumberWithItsOwnBitAndSeatNineteenKeepsItsBlank) {
  const auto& table = VehicleSeatBehaviour::NameTypePair();
  ASSERT_EQ(table.size(), 28u);  // None, 24 seat numbers, three features
  EXPECT_EQ(table.front().first, "None");
  for (int n = 1; n <= 24; ++n) {
    const auto& [label, flag] = table[static_cast<std::size_t>(n)];
    EXPECT_EQ(label, "SEAT " + std::to_string(n) + (n == 19 ? " " : "")) << n;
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
  for (const Case& c : cases) EXPECT_EQ(VehicleSeatBehaviour::GetFlagName(c.flags), c.label);
  EXPECT_EQ(VehicleSeatBehaviour::GetSeatFlags(VehicleSeatType::Five | VehicleSeatType::NearWindow),
            (std::vector<VehicleSeatType>{VehicleSeatType::None, VehicleSeatType::Five, VehicleSeatType::NearWindow}));
}

TEST(VehicleSeatFlags, ASeatTakesAPassengerWhoseAskedBitsAreAllAmongItsFlags) {
  VehicleSeatBehaviour seat;
  struct Case {
    VehicleSeatType seat;
    VehicleSeatType asked;
    bool matches;
  } cases[] = {{VehicleSeatType::Five | VehicleSeatType::NearWindow, VehicleSeatType::NearWindow, true},
               {VehicleSeatType::Five, VehicleSeatType::NearWindow, false},
               {VehicleSeatType::Five, VehicleSeatType::Five | VehicleSeatType::NearWindow, false},
               {VehicleSeatType::Five, VehicleSeatType::None, true}};
  for (const Case& c : cases) {
    seat.seatType = c.seat;
    EXPECT_EQ(seat.IsPassengerAvailableToSeat(c.asked), c.matches);
    EXPECT_EQ(VehicleSeatBehaviour::HasFlag(c.seat, c.asked), c.matches);
  }
}

/// A seating root with a plane and a bus of nine seats each in a row along x (seat n at x = 4n),
/// a camera looking straight down, a passenger template and the generator and manager; the
/// passengers spawn at x = -10.
class SeatingGameTest : public test::TicketLevelTest {
 protected:
  SeatingGameTest() {
    MakeLevel();
    engine::World& w = sim().world();
    auto& camera = w.CreateGameObject("Camera").AddComponent<engine::Camera>();
    camera.SetMainCamera(true);
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(30);
    camera.GetTransform().SetPosition(engine::Vector3{10, 50, 0});
    camera.GetTransform().SetRotation(engine::Quaternion::Euler(90, 0, 0));
    mainCamera = &camera;

    engine::GameObject& root = w.CreateGameObject("Seating");
    root.SetActive(false);
    plane = &w.CreateGameObject("PlaneEnvironment", &root.GetTransform());
    bus = &w.CreateGameObject("BusEnvironment", &root.GetTransform());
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
        go.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3{3, 1, 3});
        auto& seat = go.AddComponent<VehicleSeatBehaviour>();
        seat.seatType = static_cast<VehicleSeatType>(1 << n);
        seat._missionStageType = vehicle == plane ? MissionStageType::AirPlaneMiniGame : MissionStageType::BusMiniGame;
        seat._seatPoint = w.CreateGameObject("Point", &go.GetTransform());
        (vehicle == plane ? seats->_planeSeatBehaviours : seats->_busSeatBehaviours).emplace_back(seat);
        (vehicle == plane ? planeSeats : busSeats).push_back(&seat);
      }
    }

    engine::GameObject& passengerTemplate = w.CreateTemplate("RagdollPassenger");
    auto& passenger = passengerTemplate.AddComponent<RagdollPassengerController>();
    engine::GameObject& body = w.CreateGameObject("Body", &passengerTemplate.GetTransform());
    body.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3{0.5f, 0.5f, 0.5f});
    auto& rb = body.AddComponent<engine::Rigidbody>();
    rb.SetKinematic(true);
    passenger._pickUpRb = rb;
    passenger._armatureRoot = passengerTemplate;

    engine::GameObject& spawn = w.CreateGameObject("Spawn", &root.GetTransform());
    spawn.GetTransform().SetPosition(engine::Vector3{-10, 0, 0});
    generator = &w.CreateGameObject("Generator", &root.GetTransform()).AddComponent<RagdollPassengerGenerator>();
    generator->_ragdollPassengerController = passenger;
    manager = &w.CreateGameObject("Manager", &root.GetTransform()).AddComponent<RagdollMiniGameManager>();
    manager->_spawnPoint = spawn;
    root.SetActive(true);
    StartLevel();

    seated = QuestPropagation::RagdollPassengerPropagation.Add(
        [this](MissionStageType stage) { seatedStages.push_back(stage); });
  }

  [[nodiscard]] int TicketGains() const { return (Balance() - balanceAtStart) / CollectibleManager::TicketValue; }

  /// The seating game's start as its hook runs it: the manager first, then the vehicle shown.
  void StartGame(VehicleEnvironment environment) {
    balanceAtStart = Balance();
    manager->OnRagdollMiniGameStarted(environment);
    (environment == VehicleEnvironment::Plane ? plane : bus)->SetActive(true);
    (environment == VehicleEnvironment::Plane ? planeMotion : busMotion)->OpenBusStuff();
    sim().Step(0.02);
  }
  void EndGame() {
    plane->SetActive(false);
    bus->SetActive(false);
    manager->OnRagdollMiniGameFinished();
    sim().Step(0.02);
  }

  [[nodiscard]] RagdollPassengerController* Waiting() const {
    for (const auto& handle : generator->RagdollPassengers())
      if (RagdollPassengerController* p = handle.Get(); p != nullptr && !p->IsSeated()) return p;
    return nullptr;
  }
  [[nodiscard]] engine::Vector2 ScreenOf(engine::Vector3 world) const {
    const engine::Vector3 s = mainCamera->WorldToScreenPoint(world);
    return engine::Vector2{s.x, s.y};
  }
  /// Presses on the waiting passenger, drags to the seat's point (the passenger hangs 1 unit to
  /// the side), waits until it is over it and lifts the finger.
  void Carry(RagdollPassengerController& passenger, engine::Vector3 to) {
    InputController::PointerDown.Raise(ScreenOf(passenger.HeldBody().Position()));
    InputController::Dragging.Raise(ScreenOf(to), engine::Vector2{});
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
  std::vector<VehicleSeatBehaviour*> planeSeats;
  std::vector<VehicleSeatBehaviour*> busSeats;
  RagdollPassengerGenerator* generator = nullptr;
  RagdollMiniGameManager* manager = nullptr;
  std::int32_t balanceAtStart = 0;
  std::vector<MissionStageType> seatedStages;
  engine::ScopedConnection seated;
};

TEST_F(SeatingGameTest, APlaneGameOfNineSeatsPaysFortyFiveGainsAndTheLastSeatBringsNoOne) {
  int full = 0;
  VehicleSeatManager::VehicleFullPropagation.Add(engine::World::CurrentOwner(), [&full] { ++full; });
  StartGame(VehicleEnvironment::Plane);
  EXPECT_EQ(TicketGains(), 2 * kSeatsPerVehicle) << "the starting reset takes every seat of both vehicles";
  ASSERT_NE(Waiting(), nullptr);
  EXPECT_EQ(Waiting()->PassengerSeatName(), "SEAT 2");
  EXPECT_EQ(Waiting()->RagdollPassengerSeatType, VehicleSeatType::Two);
  EXPECT_EQ(seats->GetNumberOfAvailableSeat(), kSeatsPerVehicle);

  for (int i = 0; i < kSeatsPerVehicle; ++i) {
    RagdollPassengerController* passenger = Waiting();
    ASSERT_NE(passenger, nullptr) << i;
    VehicleSeatBehaviour* seat = seats->GetFirstAvailableSeat();
    ASSERT_NE(seat, nullptr);
    Carry(*passenger, seat->GetTransform().Position() - engine::Vector3{1, 0, 0});
    EXPECT_TRUE(passenger->IsSeated()) << i;
    EXPECT_FALSE(seat->IsSeatAvailable());
    sim().RunFor(0.3, 50.0);
  }
  sim().RunFor(2.0, 50.0);
  EXPECT_EQ(seatedStages, std::vector<MissionStageType>(kSeatsPerVehicle, MissionStageType::AirPlaneMiniGame));
  EXPECT_EQ(TicketGains(), 2 * kSeatsPerVehicle + kSeatsPerVehicle);
  EXPECT_EQ(generator->RagdollPassengers().size(), static_cast<std::size_t>(kSeatsPerVehicle))
      << "the last seat spawns no one";
  EXPECT_EQ(full, 1) << "the vehicle counts as full once, 1 s after its last seat";

  EndGame();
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
    const engine::Vector3 before = passenger->HeldBody().Position();
    sim().Step(0.02);
    const engine::Vector3 after = passenger->HeldBody().Position();
    const engine::Vector3 target = manager->TargetPos;
    EXPECT_NEAR(after.x, before.x + (target.x - before.x) * 0.2f, 1e-3f) << step;
    EXPECT_NEAR(after.z, before.z + (target.z - before.z) * 0.2f, 1e-3f) << step;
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
  sim().RunFor(1.5, 50.0);
  const int gains = TicketGains();

  RagdollPassengerController* second = Waiting();
  ASSERT_NE(second, nullptr);
  const engine::Vector3 home = second->HeldBody().Position();
  for (const engine::Vector3 to :
       {planeSeats[0]->GetTransform().Position() - engine::Vector3{1, 0, 0}, engine::Vector3{10, 0, 20}}) {
    Carry(*second, to);
    EXPECT_FALSE(second->IsSeated());
    EXPECT_TRUE(second->IsResetting());
    sim().RunFor(3.0, 50.0);
    EXPECT_FALSE(second->IsResetting());
    EXPECT_NEAR((second->HeldBody().Position() - home).Magnitude(), 0.0f, 1e-3f);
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
  seats->ResetSeats();
  sim().RunFor(1.2, 50.0);
  EXPECT_EQ(full, 2 * kSeatsPerVehicle) << "the delayed check of each seat the reset took finds no free seat";
  full = 0;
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
    int hints;
  } steps[] = {{VehicleEnvironment::Plane, false, 1}, {VehicleEnvironment::Plane, false, 1},
               {VehicleEnvironment::Bus, false, 2},   {VehicleEnvironment::Bus, false, 3},
               {VehicleEnvironment::Bus, true, 3},    {VehicleEnvironment::Plane, true, 3}};
  for (const Step& step : steps) {
    PlayerData::Instance().SetBusTutorialCompleted(step.busTutorialDone);
    StartGame(step.environment);
    EXPECT_EQ(tutorial.RequestCount(), step.hints);
    EndGame();
    sim().RunFor(1.5, 50.0);
  }
  EXPECT_EQ(tutorial.LastRequestedType(), TutorialType::Drag);
  EXPECT_EQ(tutorial.LastRequestedText(), "Drag & Drop passengers");
  EXPECT_TRUE(PlayerData::Instance().RagdollPlaneTutorialCompleted());
}

TEST_F(SeatingGameTest, LeavingWhileAPassengerIsHeldStopsItWhereItIsAndTakesNoMoreInput) {
  StartGame(VehicleEnvironment::Plane);
  RagdollPassengerController* passenger = Waiting();
  ASSERT_NE(passenger, nullptr);
  InputController::PointerDown.Raise(ScreenOf(passenger->HeldBody().Position()));
  InputController::Dragging.Raise(ScreenOf(planeSeats[4]->GetTransform().Position()), engine::Vector2{});
  sim().RunFor(0.5, 50.0);
  manager->ResetPassenger();
  const engine::Vector3 left = passenger->HeldBody().Position();
  EXPECT_FALSE(passenger->IsPickedUp());
  InputController::PointerUp.Raise();
  sim().RunFor(1.0, 50.0);
  EXPECT_NEAR((passenger->HeldBody().Position() - left).Magnitude(), 0.0f, 1e-4f);
  EXPECT_FALSE(passenger->IsResetting());
  EXPECT_TRUE(seatedStages.empty());
  EXPECT_FALSE(InputController::PointerDown.HasSubscribers());
  EndGame();
  sim().RunFor(0.1, 50.0);
  EXPECT_TRUE(generator->RagdollPassengers().empty());
}

TEST_F(SeatingGameTest, TheFullVehicleClosesDrivesOffAndEndsTheGameOnItsTimeline) {
  for (const VehicleEnvironment environment : {VehicleEnvironment::Plane, VehicleEnvironment::Bus}) {
    SCOPED_TRACE(environment == VehicleEnvironment::Plane ? "plane" : "bus");
    game->endedAt.clear();
    RagdollVehicleMovementBehaviour& motion = environment == VehicleEnvironment::Plane ? *planeMotion : *busMotion;
    StartGame(environment);
    engine::Transform& door = motion._busOpenStuffs.front().Get()->GetTransform();
    engine::Transform& vehicle = motion.GetTransform();
    std::vector<double> moved;
    VehicleSeatManager::VehicleFullPropagation.Add(engine::World::CurrentOwner(), [] {});
    RagdollVehicleMovementBehaviour::OnVehicleMove.Add(motion, [this, &moved](bool moving) {
      EXPECT_FALSE(moving);
      moved.push_back(sim()->Time().unscaledTime);
    });
    sim().RunFor(1.5, 50.0);
    ASSERT_NEAR(door.Position().y, 15.0f, 1e-3f) << "the parts open at the start";
    for (int i = 0; i + 1 < kSeatsPerVehicle; ++i) {
      Carry(*Waiting(), seats->GetFirstAvailableSeat()->GetTransform().Position() - engine::Vector3{1, 0, 0});
      sim().RunFor(1.5, 50.0);
    }
    // The last seat at t = 0.
    ASSERT_NE(Waiting(), nullptr);
    Carry(*Waiting(), seats->GetFirstAvailableSeat()->GetTransform().Position() - engine::Vector3{1, 0, 0});
    const double t0 = sim()->Time().unscaledTime;
    ASSERT_TRUE(seats->IsVehicleFull());
    float rotationChange = 0;
    const engine::Quaternion rest = vehicle.Rotation();
    double closingStarted = -1;
    double driveStarted = -1;
    while (game->endedAt.empty() && sim()->Time().unscaledTime - t0 < 6.0) {
      sim().Step(0.02);
      const double t = sim()->Time().unscaledTime - t0;
      if (closingStarted < 0 && door.Position().y < 15.0f - 1e-4f) closingStarted = t;
      if (driveStarted < 0 && vehicle.LocalPosition().z < -1e-4f) driveStarted = t;
      rotationChange = std::max(rotationChange, engine::Quaternion::Angle(rest, vehicle.Rotation()));
    }
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_NEAR(moved[0] - t0, 1.0, 0.03) << "OnVehicleMove(false) 1 s after the last seat";
    EXPECT_NEAR(closingStarted, 2.0, 0.05);
    EXPECT_NEAR(driveStarted, 2.9, 0.05);
    ASSERT_EQ(game->endedAt.size(), 1u);
    EXPECT_NEAR(game->endedAt[0] - t0, 4.4, 0.05);
    EXPECT_NEAR(vehicle.LocalPosition().z, 0.0f, 1e-4f) << "the vehicle is back at its place";
    EXPECT_FALSE(motion._exhaustParticle.Get()->ActiveSelf());
    if (environment == VehicleEnvironment::Bus)
      EXPECT_GT(rotationChange, 0.1f) << "the bus shakes as it sets off";
    else
      EXPECT_LT(rotationChange, 1e-3f) << "the plane does not shake";
    EndGame();
    sim().RunFor(1.5, 50.0);
    EXPECT_NEAR(door.Position().y, 2.0f, 1e-3f);
    RagdollVehicleMovementBehaviour::OnVehicleMove.Clear();
  }
}

}  // namespace
}  // namespace airport
