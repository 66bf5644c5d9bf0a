// The plane over the globe at the 0.02 s physics step: height, turns, the automatic pilot's speed
// near the airport and the landing glide; and the drop-off points each flight chooses.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "airport/game/LevelBehaviour.h"
#include "characters/input/InputController.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/ui/Joystick.h"
#include "minigames/flight/AirportOriginBehaviour.h"
#include "minigames/flight/CloudTrigger.h"
#include "minigames/flight/DropOffPointBehaviour.h"
#include "minigames/flight/DropOffPointManager.h"
#include "minigames/flight/PlaneHorizontalIndicatorBehaviour.h"
#include "minigames/flight/PlaneMotionBehaviour.h"
#include "minigames/flight/PlaneTrigger.h"
#include "tests/economy/support/EconomyTest.h"

namespace airport {
namespace {

constexpr double kStep = 0.02;
constexpr float kDegToRad = 3.14159265f / 180.0f;

engine::Vector3 OnSphere(float radius, float polarDegrees, float azimuthDegrees) {
  const float t = polarDegrees * kDegToRad;
  const float p = azimuthDegrees * kDegToRad;
  return {radius * std::sin(t) * std::cos(p), radius * std::cos(t), radius * std::sin(t) * std::sin(p)};
}

// The signed heading change about `up` between two forward axes, the first carried along the sphere.
float HeadingChange(engine::Vector3 upBefore, engine::Vector3 forwardBefore, engine::Vector3 upAfter,
                    engine::Vector3 forwardAfter) {
  const engine::Vector3 carried = engine::Quaternion::FromToRotation(upBefore, upAfter) * forwardBefore;
  const float sine = engine::Vector3::Dot(engine::Vector3::Cross(carried, forwardAfter), upAfter);
  const float cosine = engine::Vector3::Dot(carried, forwardAfter);
  return std::atan2(sine, cosine) / kDegToRad;
}

class FlightWorldTest : public test::EconomyTest {
 protected:
  // The flight root at the origin: the globe, the plane above the north pole heading along +z with its
  // arrow and model, the joystick, the level with `quota`, the airport on r 610 and eight points on r 525.
  void MakeFlight(int quota) {
    engine::World& w = sim().world();
    level = &w.CreateGameObject("Level").AddComponent<LevelBehaviour>();
    level->SetPlanePaseengerQuota(quota);
    engine::GameObject& input = w.CreateGameObject("Input");
    joystick = &input.AddComponent<engine::Joystick>();
    input.AddComponent<InputController>();
    engine::GameObject& root = w.CreateGameObject("FlightRoot");
    world = &w.CreateGameObject("World", &root.GetTransform());
    engine::GameObject& managerObject = w.CreateGameObject("DropOffs", &root.GetTransform());
    managerObject.SetActive(false);
    engine::GameObject& airportObject = w.CreateGameObject("Airport", &managerObject.GetTransform());
    airportObject.GetTransform().SetPosition(OnSphere(610, 0, 0));
    airport = &airportObject.AddComponent<AirportOriginBehaviour>();
    // Polar angles from the airport: 85 and 95 degrees give |Distance| of about 53, never chosen; the
    // last point lies about 50 from the first.
    const float polar[] = {20, 45, 85, 95, 60, 120, 150, 25};
    const float azimuth[] = {0, 90, 180, 270, 200, 45, 300, 5};
    for (int i = 0; i < 8; ++i) {
      engine::GameObject& go = w.CreateGameObject("P" + std::to_string(i + 1), &managerObject.GetTransform());
      go.GetTransform().SetPosition(OnSphere(525, polar[i], azimuth[i]));
      go.GetTransform().SetUp(go.GetTransform().Position().Normalized());
      go.AddComponent<DropOffPointBehaviour>().PointDatum().Name = "P" + std::to_string(i + 1);
    }
    manager = &managerObject.AddComponent<DropOffPointManager>();
    manager->_airport = airport;
    managerObject.SetActive(true);

    engine::GameObject& planeObject = w.CreateGameObject("Plane", &root.GetTransform());
    planeObject.GetTransform().SetPosition({0, 1000, 0});
    plane = &planeObject.AddComponent<PlaneMotionBehaviour>();
    model = &w.CreateGameObject("Model", &planeObject.GetTransform());
    arrow = &w.CreateGameObject("Arrow", &planeObject.GetTransform()).AddComponent<PlaneHorizontalIndicatorBehaviour>();
    plane->_world = world;
    plane->_planeModel = model;
    sim().Step(kStep);
    manager->InitializeRandomPreset();
    plane->Initialize();
  }

  // Runs physics steps (one per frame) while `each` holds, checking it after every step.
  template <class F>
  void Fly(int steps, F each) {
    for (int i = 0; i < steps; ++i) {
      sim().Step(kStep);
      each(i);
    }
  }

  engine::Transform& PlaneT() const { return plane->GetTransform(); }

  LevelBehaviour* level = nullptr;
  engine::Joystick* joystick = nullptr;
  engine::GameObject* world = nullptr;
  engine::GameObject* model = nullptr;
  AirportOriginBehaviour* airport = nullptr;
  DropOffPointManager* manager = nullptr;
  PlaneMotionBehaviour* plane = nullptr;
  PlaneHorizontalIndicatorBehaviour* arrow = nullptr;
};

TEST_F(FlightWorldTest, ThePlaneHoldsItsHeightAndTurnsBySmoothedStepsThatResumeWhereTheyStopped) {
  MakeFlight(9);
  const auto turnOneStep = [this] {
    const engine::Vector3 up = PlaneT().Up();
    const engine::Vector3 forward = PlaneT().Forward();
    sim().Step(kStep);
    EXPECT_NEAR(PlaneT().Position().Magnitude(), 1000.0f, 1e-3f);
    return HeadingChange(up, forward, PlaneT().Up(), PlaneT().Forward());
  };
  // Every step turns by the smoothed turn speed it adds to the total.
  const auto turnCounted = [&] {
    const float before = plane->TotalTurnAngle();
    const float turn = turnOneStep();
    EXPECT_NEAR(turn, plane->TotalTurnAngle() - before, 1e-3f);
    return turn;
  };
  // Full right: the first step starts from the resting smoothed speed (10) toward 3.
  joystick->SetDirectionOverride(engine::Vector2{1, 0});
  const float first = std::fabs(turnCounted());
  EXPECT_GT(first, 3.0f);
  EXPECT_LT(first, 10.0f);
  for (int i = 0; i < 20; ++i) (void)turnCounted();
  // Released: straight on, the smoothed speed kept, and the next turn starts from it.
  joystick->SetDirectionOverride(engine::Vector2{0, 0});
  const float kept = plane->SmoothedTurnSpeed();
  EXPECT_GT(std::fabs(kept), 0.1f);
  for (int i = 0; i < 50; ++i) EXPECT_NEAR(turnOneStep(), 0.0f, 1e-3f);
  EXPECT_FLOAT_EQ(plane->SmoothedTurnSpeed(), kept);
  joystick->SetDirectionOverride(engine::Vector2{1, 0});
  (void)turnCounted();
  EXPECT_NE(plane->SmoothedTurnSpeed(), kept);
  // The automatic pilot, toward a target a quarter turn aside, turns at 5 per step.
  joystick->SetDirectionOverride(engine::Vector2{0, 0});
  airport->GetTransform().SetPosition(PlaneT().Position() + PlaneT().Right() * 800.0f);
  plane->UpdateTarget(&airport->GetGameObject(), false);
  sim().Step(kStep);
  plane->AutoPilotEnabled(true);
  for (int i = 0; i < 3; ++i) (void)turnCounted();
  EXPECT_NEAR(std::fabs(turnCounted()), 5.0f, 1e-2f);
  // A long flight stays on its sphere.
  for (int i = 0; i < 3000; ++i) (void)turnOneStep();
}

TEST_F(FlightWorldTest, ToTheAirportTheSpeedIsTheDistanceUpTo150AndBelow70ThePlaneStopsTurning) {
  MakeFlight(9);
  // The airport as target, at the plane's height somewhat ahead and aside.
  airport->GetTransform().SetPosition(OnSphere(1000, 25, 70));
  plane->AutoPilotEnabled(true);
  plane->UpdateTarget(&airport->GetGameObject(), true);
  bool sawCruise = false;
  bool sawTurn = false;
  bool sawSlow = false;
  float turned = plane->TotalTurnAngle();
  Fly(1500, [&](int) {
    const float d = engine::Vector3::Distance(PlaneT().Position(), airport->GetTransform().Position());
    EXPECT_NEAR(plane->ForwardSpeed(), std::fmin(d, 150.0f), 1e-3f);
    sawCruise = sawCruise || plane->ForwardSpeed() == 150.0f;
    if (plane->ForwardSpeed() < 70.0f) {
      sawSlow = true;
      EXPECT_FLOAT_EQ(plane->TotalTurnAngle(), turned);
    } else {
      sawTurn = sawTurn || plane->TotalTurnAngle() != turned;
    }
    turned = plane->TotalTurnAngle();
  });
  EXPECT_TRUE(sawCruise);
  EXPECT_TRUE(sawTurn);
  EXPECT_TRUE(sawSlow);
  // In the pilot's hands the speed stays 150 whatever the target.
  plane->Initialize();
  plane->UpdateTarget(&airport->GetGameObject(), true);
  Fly(100, [&](int) { EXPECT_FLOAT_EQ(plane->ForwardSpeed(), 150.0f); });
}

TEST_F(FlightWorldTest, TheArrowPointsAtTheTargetAndShrinksNearIt) {
  MakeFlight(9);
  airport->GetTransform().SetPosition(OnSphere(1000, 30, 90));
  plane->UpdateTarget(&airport->GetGameObject(), false);
  sim().Step(kStep);
  // Aimed in the plane's tangent plane, toward the point above the target at the plane's height.
  const engine::Vector3 aim = airport->GetTransform().Position() + airport->GetTransform().Up() * (1000.0f - 525.0f);
  const engine::Vector3 toAim = engine::Mathf::ProjectOnPlane(aim - arrow->GetTransform().Position(), PlaneT().Up());
  EXPECT_GT(engine::Vector3::Dot(arrow->GetTransform().Forward(), toAim.Normalized()), 0.99f);
  EXPECT_FALSE(arrow->IsMinimized());
  airport->GetTransform().SetPosition(PlaneT().Position() + PlaneT().Forward() * 150.0f);
  sim().Step(kStep);
  EXPECT_TRUE(arrow->IsMinimized());
}

TEST_F(FlightWorldTest, TheLandingStartsAt150AndShrinksThePlaneTo04In25Seconds) {
  MakeFlight(9);
  plane->SetForwardSpeed(90.0f);
  plane->Land();
  sim().Step(kStep);
  EXPECT_NEAR(plane->ForwardSpeed(), 150.0f, 1.0f);
  sim().RunForScaled(1.25, 50);
  EXPECT_LT(plane->ForwardSpeed(), 150.0f);
  EXPECT_GT(PlaneT().LocalScale().x, 0.4f);
  sim().RunForScaled(1.3, 50);
  EXPECT_FLOAT_EQ(plane->ForwardSpeed(), 0.0f);
  EXPECT_NEAR(PlaneT().LocalScale().x, 0.4f, 1e-5f);
}

TEST_F(FlightWorldTest, EachFlightChoosesPointsByQuotaFarFromTheAirportsEquatorAndFromEachOther) {
  MakeFlight(9);
  struct Case {
    int quota;
    int points;
  };
  for (const Case c : {Case{3, 1}, Case{5, 1}, Case{8, 2}, Case{9, 2}, Case{12, 3}}) {
    SCOPED_TRACE("quota " + std::to_string(c.quota));
    level->SetPlanePaseengerQuota(c.quota);
    for (int flight = 0; flight < 40; ++flight) {
      manager->InitializeRandomPreset();
      const auto& chosen = manager->ActiveList()->Active();
      ASSERT_EQ(static_cast<int>(chosen.size()), c.points);
      EXPECT_EQ(manager->ActiveTarget(), &chosen.front()->GetGameObject());
      float last = 0.0f;
      for (const auto& p : chosen) {
        EXPECT_GT(std::fabs(p->PointDatum().Distance), 100.0f);
        EXPECT_GE(std::fabs(p->PointDatum().Distance), last);
        last = std::fabs(p->PointDatum().Distance);
      }
      if (chosen.size() >= 2) {
        // The second chosen is the one the spacing rule tests against the first: find them by choice order.
        const auto& firstTwo = manager->ActiveList()->ChoiceOrder();
        EXPECT_GT(
            engine::Vector3::Distance(firstTwo[0]->GetTransform().Position(), firstTwo[1]->GetTransform().Position()),
            100.0f);
      }
      for (const auto& p : manager->Points())
        EXPECT_EQ(p->GetGameObject().ActiveSelf(), std::find(chosen.begin(), chosen.end(), p) != chosen.end());
    }
  }
}

TEST_F(FlightWorldTest, TheTargetMovesFromPointToPointAndThenToTheAirportWithItsMarker) {
  MakeFlight(12);
  engine::GameObject& marker = sim()->CreateGameObject("Marker", &airport->GetTransform());
  marker.SetActive(false);
  airport->_landingParticle = &marker;
  std::vector<std::pair<engine::GameObject*, bool>> raised;
  DropOffPointManager::TargetUpdated.Add(
      [&](engine::GameObject* t, bool isAirport) { raised.emplace_back(t, isAirport); });
  std::vector<engine::GameObject*> order;
  for (const auto& p : manager->ActiveList()->Active()) order.push_back(&p->GetGameObject());
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(manager->GetPointCount(), 3);
  manager->UpdateActiveTarget();
  manager->UpdateActiveTarget();
  EXPECT_EQ(manager->GetPointCount(), 1);
  EXPECT_FALSE(marker.ActiveSelf());
  manager->UpdateActiveTarget();
  EXPECT_TRUE(marker.ActiveSelf());
  EXPECT_EQ(manager->ActiveTarget(), &airport->GetGameObject());
  ASSERT_EQ(raised.size(), 3u);
  EXPECT_EQ(raised[0], std::make_pair(order[1], false));
  EXPECT_EQ(raised[1], std::make_pair(order[2], false));
  EXPECT_EQ(raised[2], std::make_pair(&airport->GetGameObject(), true));
  // The plane's arrow follows.
  EXPECT_EQ(arrow->Target(), &airport->GetGameObject());
}

TEST_F(FlightWorldTest, TheLandingPathStepsOnAndStaysAtItsLastPoint) {
  MakeFlight(9);
  engine::GameObject& a = sim()->CreateGameObject("L1", &airport->GetTransform());
  engine::GameObject& b = sim()->CreateGameObject("L2", &airport->GetTransform());
  airport->_landingPath = {&a, &b};
  EXPECT_EQ(airport->GetCurrentPointOnLanding(), &airport->GetGameObject());
  EXPECT_EQ(airport->GetNextPointOnLanding(), &a);
  EXPECT_EQ(airport->GetNextPointOnLanding(), &b);
  EXPECT_EQ(airport->GetNextPointOnLanding(), &b);
  EXPECT_EQ(airport->GetCurrentPointOnLanding(), &b);
}

TEST_F(FlightWorldTest, EachPointDropsItsShareWithTheFirstFlightsCarryAndTheLastPointTheRest) {
  struct Case {
    int quota;
    std::vector<int> firstFlight;
    std::vector<int> nextFlight;
  };
  MakeFlight(9);
  engine::GameObject* previous = nullptr;
  for (const Case& c : {Case{9, {3, 6}, {4, 5}}, Case{12, {3, 5, 4}, {4, 4, 4}}, Case{5, {5}, {5}}}) {
    SCOPED_TRACE("quota " + std::to_string(c.quota));
    // A new drop-off handler for each case: the carry lives as long as the handler.
    if (previous != nullptr) previous->SetActive(false);
    previous = &sim()->CreateGameObject("Trigger", &PlaneT());
    PlaneTrigger& trigger = previous->AddComponent<PlaneTrigger>();
    for (const std::vector<int>* expected : {&c.firstFlight, &c.nextFlight}) {
      level->SetPlanePaseengerQuota(c.quota);
      manager->InitializeRandomPreset();
      trigger.SetEnabled(false);
      trigger.SetEnabled(true);
      std::vector<int> dropped;
      while (manager->ActiveTarget() != &airport->GetGameObject() && dropped.size() < 5) {
        trigger.DropOffPassenger();
        dropped.push_back(trigger.LastDropped());
        sim().RunForScaled(0.2 * trigger.LastDropped() + 0.1, 50);
      }
      EXPECT_EQ(dropped, *expected);
      EXPECT_EQ(level->PlanePassengerQuota(), 0);
    }
  }
}

TEST_F(FlightWorldTest, ACloudPartsOnceAndAgainOnlyAfterItWasShownAgain) {
  MakeFlight(9);
  engine::World& w = sim().world();
  (void)engine::PhysicsSystem::Of(w);
  engine::GameObject& planeObject = plane->GetGameObject();
  planeObject.AddComponent<engine::SphereCollider>().SetTrigger(true);
  planeObject.AddComponent<PlaneTrigger>();
  engine::GameObject& cloud = w.CreateGameObject("Cloud");
  auto& puff = cloud.AddComponent<engine::SphereCollider>();
  puff.SetTrigger(true);
  puff.SetRadius(15.0f);
  auto& contact = cloud.AddComponent<CloudTrigger>();
  plane->SetForwardSpeed(0.0f);
  // Each pass: the cloud put on the plane, then how far it was moved in the next second.
  const auto pass = [&] {
    const engine::Vector3 at = PlaneT().Position() + PlaneT().Right() * 2.0f;
    cloud.GetTransform().SetPosition(at);
    Fly(50, [](int) {});
    const float moved = engine::Vector3::Distance(cloud.GetTransform().Position(), at);
    cloud.GetTransform().SetPosition(at + engine::Vector3{0, 500, 0});  // out of the plane's way
    sim().Step(kStep);
    return moved;
  };
  EXPECT_NEAR(pass(), CloudTrigger::PushDistance, 0.01f);
  EXPECT_TRUE(contact.IsTriggered());
  EXPECT_FLOAT_EQ(pass(), 0.0f) << "flown through a second time";
  cloud.SetActive(false);
  cloud.SetActive(true);
  EXPECT_NEAR(pass(), CloudTrigger::PushDistance, 0.01f) << "shown again, it parts again";
}

}  // namespace
}  // namespace airport
