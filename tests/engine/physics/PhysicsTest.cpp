// Physics: trigger enter / stay / exit rules, queries with masks, closest point, mover, bodies.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "tests/support/SimWorld.h"

namespace engine::test {
namespace {

constexpr double kStep = 0.02;  // one physics step per frame

using Log = std::vector<std::string>;

/// Writes "<object> <Event> <other object>" for every trigger event it gets.
class Recorder final : public Component {
  ENGINE_COMPONENT(Recorder, "Test.Recorder")
  std::shared_ptr<Log> log;
  // Runs after the event is noted, so a handler that throws or switches something off still leaves
  // its own line in the log.
  std::function<void(Collider&)> onEnter;
  void OnTriggerEnter(Collider& other) override {
    Note("Enter", other);
    if (onEnter) onEnter(other);
  }
  void OnTriggerStay(Collider& other) override { Note("Stay", other); }
  void OnTriggerExit(Collider& other) override { Note("Exit", other); }

 private:
  void Note(const char* what, Collider& other) {
    // Without a log the recorder stays silent, but onEnter still runs.
    if (log) log->push_back(GetGameObject().Name() + " " + what + " " + other.GetGameObject().Name());
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  // Members are built in the order they are declared, so the world has to stand before the physics
  // system that is added to it.
  SimWorld sim;
  PhysicsSystem& physics = sim->AddSystem<PhysicsSystem>(sim.world());
  std::shared_ptr<Log> log = std::make_shared<Log>();

  // The default size of 2 reaches 1 unit from the centre on each axis. The tests count on that
  // reach when they move walkers in and out.
  GameObject& Zone(const std::string& name, Vector3 at, Vector3 size = {2, 2, 2}) {
    GameObject& go = sim->CreateGameObject(name);
    go.GetTransform().SetPosition(at);
    auto& box = go.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetTrigger(true);
    go.AddComponent<Recorder>().log = log;
    return go;
  }
  /// A character root with a trigger child, as the game's characters carry them.
  GameObject& Walker(const std::string& name, Vector3 at) {
    // The root holds the position, and the child holds the collider and the recorder. The child is
    // returned, so events carry the plain name, and a test moves the whole walker through the
    // child's parent.
    GameObject& root = sim->CreateGameObject(name + "Root");
    root.GetTransform().SetPosition(at);
    GameObject& child = sim->CreateGameObject(name, &root.GetTransform());
    auto& sphere = child.AddComponent<SphereCollider>();
    sphere.SetRadius(0.4f);
    sphere.SetTrigger(true);
    child.AddComponent<Recorder>().log = log;
    return child;
  }
  // Empties the log as it reads it, so each check sees only the events since the last call. Tests
  // also call it just to throw away the events of their set-up.
  Log Take() {
    Log out = *log;
    log->clear();
    return out;
  }
};

// ---- trigger rules -----------------------------------------------------------------------------

struct TriggerCase {
  const char* name;
  // The simulation is passed in as well, because a case may have to run a frame of its own before
  // the measured step.
  std::function<void(SimWorld&, GameObject& walker, GameObject& zone)> act;
  Log expected;  // events of the step after `act`
};

class TriggerRules : public PhysicsTest, public ::testing::WithParamInterface<TriggerCase> {};

// Each case starts from a pair that has already entered and stayed, so the expected events can
// come only from the change and the one step after it.
TEST_P(TriggerRules, OneStepAfterTheChange) {
  GameObject& zone = Zone("zone", {0, 0, 0});
  GameObject& walker = Walker("walker", {0, 0, 0});
  sim.Step(kStep);
  // Both sides are told, and the one created first comes first: the zone is made before the
  // walker.
  ASSERT_EQ(Take(), (Log{"zone Enter walker", "walker Enter zone"}));
  sim.Step(kStep);
  ASSERT_EQ(Take(), (Log{"zone Stay walker", "walker Stay zone"}));
  GetParam().act(sim, walker, zone);
  sim.Step(kStep);
  EXPECT_EQ(Take(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerRules,
    ::testing::Values(
        TriggerCase{"WalkOut",
                    [](SimWorld&, GameObject& w, GameObject&) {
                      // The zone reaches 1 and the sphere 0.4, so they part beyond 1.4; at 5 they
                      // are well clear.
                      w.GetTransform().Parent()->SetPosition({5, 0, 0});
                    },
                    {"zone Exit walker", "walker Exit zone"}},
        TriggerCase{"ParkTheTriggerFarAway",
                    [](SimWorld&, GameObject& w, GameObject&) {
                      // Only the trigger child moves while its root stays in the zone, so the
                      // child's own world position has to decide.
                      w.GetTransform().SetLocalPosition({0, 1000, 0});
                    },
                    {"zone Exit walker", "walker Exit zone"}},
        TriggerCase{"ScaleToZero",
                    [](SimWorld&, GameObject& w, GameObject&) {
                      // The sphere's centre is still inside the zone, yet an exit is expected: a
                      // collider scaled to nothing counts as gone from the zone, not as a point
                      // within it.
                      w.GetTransform().Parent()->SetLocalScale({0, 0, 0});
                    },
                    {"zone Exit walker", "walker Exit zone"}},
        TriggerCase{"DisableTheCollider",
                    [](SimWorld&, GameObject& w, GameObject&) { w.GetComponent<SphereCollider>()->SetEnabled(false); },
                    {}},
        TriggerCase{"DeactivateTheZone", [](SimWorld&, GameObject&, GameObject& z) { z.SetActive(false); }, {}},
        TriggerCase{"DestroyTheWalker",
                    [](SimWorld& s, GameObject& w, GameObject&) {
                      // A collider that is destroyed, disabled or deactivated drops its pairs
                      // without any event. Exit is sent only when two live colliders stop
                      // touching, by a move, a scale or a new size.
                      s->Destroy(w);
                      s.Step(0);  // a frame without physics steps reaches the destroy point
                    },
                    {}},
        TriggerCase{"ShrinkTheZoneAway",
                    [](SimWorld&, GameObject& w, GameObject& z) {
                      // At 0.9 the sphere spans 0.5 to 1.3 and would still touch the zone, which
                      // reaches 1. The new size pulls the zone's face back to 0.1, so the exit
                      // comes from the resize and not from the move.
                      w.GetTransform().Parent()->SetPosition({0.9f, 0, 0});
                      z.GetComponent<BoxCollider>()->SetSize({0.2f, 2, 2});
                    },
                    {"zone Exit walker", "walker Exit zone"}},
        TriggerCase{
            "StayInside", [](SimWorld&, GameObject&, GameObject&) {}, {"zone Stay walker", "walker Stay zone"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(PhysicsTest, ReEnablingOverAZoneEntersAfresh) {
  Zone("zone", {0, 0, 0});
  GameObject& walker = Walker("walker", {0, 0, 0});
  // Two steps take the pair past Enter to Stay, so an Enter seen later has to be a new one.
  sim.RunFrames(2, kStep);
  Take();
  auto* c = walker.GetComponent<SphereCollider>();
  // Switching off forgets the pair at once, not at the next step. If the step only compared
  // touching pairs, it would find no change here and report Stay.
  c->SetEnabled(false);
  c->SetEnabled(true);  // within one step: still a fresh pair
  sim.Step(kStep);
  EXPECT_EQ(Take(), (Log{"zone Enter walker", "walker Enter zone"}));
  // Deactivating the root takes the child's collider out as well, and again no exit is sent.
  walker.GetTransform().Parent()->GetGameObject().SetActive(false);
  sim.Step(kStep);
  EXPECT_EQ(Take(), Log{});
  walker.GetTransform().Parent()->GetGameObject().SetActive(true);
  sim.Step(kStep);
  EXPECT_EQ(Take(), (Log{"zone Enter walker", "walker Enter zone"}));
}

TEST_F(PhysicsTest, ZoneActivatedOverAStandingPlayerEnters) {
  Walker("player", {0, 0, 0});
  GameObject& pile = Zone("pile", {0, 0, 0});
  // Put away before any step has run, so the three frames below must stay silent although the two
  // overlap.
  pile.SetActive(false);
  sim.RunFrames(3, kStep);
  EXPECT_EQ(Take(), Log{});
  pile.SetActive(true);
  sim.Step(kStep);
  // The player is named first because it was created first; that the pile became active last does
  // not matter.
  EXPECT_EQ(Take(), (Log{"player Enter pile", "pile Enter player"}));
}

TEST_F(PhysicsTest, WhichPairsReport) {
  // Solid against trigger reports; solid against solid, ignored layers and one object's own
  // colliders do not.
  Zone("zone", {0, 0, 0});
  GameObject& solid = sim->CreateGameObject("solid");
  // This box, the wall and both zones all sit at the origin, so every pair overlaps and only the
  // rules decide which of them report.
  solid.AddComponent<BoxCollider>();
  solid.AddComponent<Recorder>().log = log;
  GameObject& wall = sim->CreateGameObject("wall");
  wall.AddComponent<BoxCollider>();
  wall.AddComponent<Recorder>().log = log;
  GameObject& ghost = Zone("ghost", {0, 0, 0});
  ghost.SetLayer(7);
  // It overlaps the ghost's own box, and both are triggers, so only the rule about one object's
  // colliders keeps this pair quiet.
  ghost.AddComponent<SphereCollider>().SetTrigger(true);  // a second collider of the same object
  // The other objects keep layer 0, so this silences the ghost against all of them.
  physics.IgnoreLayerCollision(7, 0);
  sim.Step(kStep);
  // Pairs are sorted by their first collider and then by their second, so the zone's pair with the
  // solid comes before its pair with the wall.
  EXPECT_EQ(Take(), (Log{"zone Enter solid", "solid Enter zone", "zone Enter wall", "wall Enter zone"}));
}

TEST_F(PhysicsTest, ExitsThenEntersThenStaysInPairOrder) {
  GameObject& a = Zone("a", {0, 0, 0});
  GameObject& b = Zone("b", {10, 0, 0});
  GameObject& w1 = Walker("w1", {0, 0, 0});
  GameObject& w2 = Walker("w2", {10, 0, 0});
  (void)a;
  (void)b;
  // After two steps the pairs of a with w1 and of b with w2 are both staying, so the move below
  // gives one step with all three kinds of event.
  sim.RunFrames(2, kStep);
  Take();
  w1.GetTransform().Parent()->SetPosition({10, 0, 0});  // leaves a, enters b
  (void)w2;
  // The order of creation is a, b, w1, w2. The lost pair of a and w1 comes first, then the new
  // pairs b with w1 and w1 with w2, and last b with w2, which was touching all along.
  sim.Step(kStep);
  // Trigger against trigger counts too: the walkers now meet.
  EXPECT_EQ(Take(), (Log{"a Exit w1", "w1 Exit a", "b Enter w1", "w1 Enter b", "w1 Enter w2", "w2 Enter w1",
                         "b Stay w2", "w2 Stay b"}));
}

TEST_F(PhysicsTest, HandlersChangeThingsSafely) {
  GameObject& zone = Zone("zone", {0, 0, 0});
  GameObject& w1 = Walker("w1", {0, 0, 0});
  GameObject& w2 = Walker("w2", {0, 0, 0});
  // On its first enter the zone switches the second walker's collider off: w2 gets no event.
  zone.GetComponent<Recorder>()->onEnter = [&](Collider& other) {
    // Three pairs enter in this step: the zone with w1, the zone with w2, and w1 with w2. The
    // first delivery disables w2, so the two later pairs have to be checked again when their turn
    // comes, not just when they were found.
    if (&other.GetGameObject() == &w1) w2.GetComponent<SphereCollider>()->SetEnabled(false);
  };
  w1.AddComponent<Recorder>().log = log;  // a second recorder, disabled: still told
  // Being enabled matters for a collider but not for the component that listens. Both recorders
  // share the log, so w1's line is expected twice.
  w1.GetComponents<Recorder>()[1]->SetEnabled(false);
  sim.Step(kStep);
  EXPECT_EQ(Take(), (Log{"zone Enter w1", "w1 Enter zone", "w1 Enter zone"}));
}

TEST_F(PhysicsTest, ThrowingHandlerIsLoggedAndThePassGoesOn) {
  GameObject& zone = Zone("zone", {0, 0, 0});
  Walker("w", {0, 0, 0});
  // The recorder notes the event before it calls this, so the zone's line is in the log although
  // its handler throws.
  zone.GetComponent<Recorder>()->onEnter = [](Collider&) { throw std::runtime_error("bad handler"); };
  sim.Step(kStep);
  EXPECT_EQ(Take(), (Log{"zone Enter w", "w Enter zone"}));
  // The exception is caught for each handler and logged with its message, so the walker still gets
  // its own event.
  EXPECT_TRUE(sim.Logged(LogType::Exception, "bad handler"));
}

TEST_F(PhysicsTest, NoStepsNoEventsAtTimeScaleZero) {
  Zone("zone", {0, 0, 0});
  Walker("w", {0, 0, 0});
  // Frames still run at scale 0 but no physics step does, so the overlap is not noticed until time
  // moves again. It then counts as new and gives an Enter.
  sim.SetTimeScale(0);
  sim.RunFrames(5, kStep);
  EXPECT_EQ(Take(), Log{});
  sim.SetTimeScale(1);
  sim.Step(kStep);
  EXPECT_EQ(Take(), (Log{"zone Enter w", "w Enter zone"}));
}

TEST(PhysicsOrder, PhysicsStepTweensMoveCollidersBeforeTheTriggerPass) {
  // Systems added on demand, physics first: the tween system still runs before the trigger pass.
  SimWorld sim;
  // Asking for the physics system adds it before any tween exists, which is the harder order for
  // this test.
  PhysicsSystem& physics = PhysicsSystem::Of(sim.world());
  (void)physics;
  auto log = std::make_shared<Log>();
  GameObject& zone = sim->CreateGameObject("zone");
  zone.GetTransform().SetPosition({10, 0, 0});
  zone.AddComponent<BoxCollider>().SetTrigger(true);
  zone.AddComponent<Recorder>().log = log;
  GameObject& walker = sim->CreateGameObject("walker");
  walker.AddComponent<SphereCollider>().SetTrigger(true);
  int stepOfArrival = -1;
  int steps = 0;
  // The zone goes from 10 to 0 in 0.1 s, which is five steps of 2 units: 8, 6, 4, 2, 0. At 2 it is
  // still clear of the walker, so it can enter only in the fifth step. The fixed clock ties the
  // tween to physics steps.
  TweenMoveX(zone.GetTransform(), 0, 0.1f).SetClock(TweenClock::Fixed).SetEase(Ease::Linear).OnComplete([&] {
    // The loop's counter is captured by reference, so this stores the number of the step that is
    // running.
    stepOfArrival = steps;
  });
  // Leaves on the first event with the number of that step. Without any event the counter would
  // end at 6 and the check below would fail.
  for (steps = 1; steps <= 5; ++steps) {
    sim.Step(kStep);
    if (!log->empty()) break;
  }
  EXPECT_EQ(stepOfArrival, 5);
  EXPECT_EQ(steps, 5);  // entered in the very step the tween arrived
  ASSERT_FALSE(log->empty());
  EXPECT_EQ(log->front(), "zone Enter walker");
}

// ---- queries -----------------------------------------------------------------------------------

class QueryTest : public PhysicsTest {
 protected:
  // The box keeps its default size of 1, so its faces lie half a unit from the given position.
  BoxCollider& Box(const std::string& name, Vector3 at, int layer, bool trigger = false) {
    GameObject& go = sim->CreateGameObject(name);
    go.GetTransform().SetPosition(at);
    go.SetLayer(layer);
    auto& b = go.AddComponent<BoxCollider>();
    b.SetTrigger(trigger);
    return b;
  }
};

TEST_F(QueryTest, RayHitsTheNearestInTheMask) {
  Box("near", {0, 0, 5}, 1);
  Box("far", {0, 0, 10}, 3);
  Box("zone", {0, 0, 3}, 4, true);
  // Nearest of all, but on the layer that the default raycast mask leaves out. Only a mask with
  // every layer finds it.
  Box("hidden", {0, 0, 2}, Layers::kIgnoreRaycast);
  struct Case {
    std::int32_t mask;
    QueryTriggers triggers;
    float maxDistance;
    const char* expected;
    float distance;
  };
  // The near faces lie half a unit before the centres: hidden at 1.5, zone at 2.5, near at 4.5,
  // far at 9.5. The last case stops at 9.0, so it falls short of the far box although the mask
  // allows it.
  const std::array<Case, 6> cases = {{
      {Layers::kDefaultRaycastLayers, QueryTriggers::Collide, 100, "zone", 2.5f},
      {Layers::kDefaultRaycastLayers, QueryTriggers::Ignore, 100, "near", 4.5f},
      {Layers::kAll, QueryTriggers::Collide, 100, "hidden", 1.5f},
      {Layers::Mask(3), QueryTriggers::Collide, 100, "far", 9.5f},
      {~Layers::Mask(1) & ~Layers::Mask(4) & Layers::kDefaultRaycastLayers, QueryTriggers::Collide, 100, "far", 9.5f},
      {Layers::Mask(3), QueryTriggers::Collide, 9.0f, nullptr, 0},
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected ? c.expected : "none");
    auto hit = physics.Raycast({0, 0, 0}, {0, 0, 1}, c.maxDistance, c.mask, c.triggers);
    // A null name stands for a case in which the ray must hit nothing.
    if (!c.expected) {
      EXPECT_FALSE(hit.has_value());
      continue;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->GetGameObject().Name(), c.expected);
    EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
    // The ray travels along +z, so the face it meets looks back along -z.
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);
  }
}

TEST_F(QueryTest, RaysMeetRotatedBoxesSpheresAndCapsulesAndStartInside) {
  BoxCollider& box = Box("box", {0, 0, 0}, 0);
  // Turned by 45 degrees, the box points an edge at the ray. That edge lies half a diagonal from
  // the centre, at x = -0.707, where an unturned box would be met at -0.5.
  box.GetTransform().SetRotation(Quaternion::Euler(0, 45, 0));
  auto hit = physics.Raycast({-5, 0, 0}, {1, 0, 0});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.x, -std::sqrt(0.5f), 1e-4f);
  // A ray that starts inside a collider reports it at distance 0, where it starts, and not at the
  // far wall.
  auto inside = physics.Raycast({0, 0, 0}, {0, 1, 0});
  ASSERT_TRUE(inside);
  EXPECT_EQ(inside->distance, 0.0f);
  GameObject& ball = sim->CreateGameObject("ball");
  ball.GetTransform().SetPosition({0, 10, 0});
  ball.AddComponent<SphereCollider>().SetRadius(1);
  GameObject& pill = sim->CreateGameObject("pill");
  pill.GetTransform().SetPosition({0, 20, 0});
  auto& capsule = pill.AddComponent<CapsuleCollider>();
  // Lying on its side, the capsule shows the ray only its radius of 0.5, so the hit comes at 30 -
  // 20 - 0.5 = 9.5.
  capsule.SetDirection(0);
  auto down = physics.Raycast({0, 30, 0}, {0, -1, 0});
  ASSERT_TRUE(down);
  EXPECT_EQ(down->collider, &capsule);
  EXPECT_NEAR(down->distance, 9.5f, 1e-4f);
  // Starts above the box's top at 0.5, so the box cannot answer as a collider around the origin.
  // The ball's underside is at 10 - 1 = 9.
  auto up = physics.Raycast({0, 2, 0}, {0, 1, 0}, 500);
  ASSERT_TRUE(up);
  EXPECT_EQ(up->collider->GetGameObject().Name(), "ball");
  EXPECT_NEAR(up->point.y, 9.0f, 1e-4f);
}

TEST_F(QueryTest, OverlapSphereFillsTheBufferInIdOrder) {
  std::vector<Collider*> made;
  // The boxes share the places x = 0, 1 and 2. The first six are on layer 5 and the seventh is on
  // layer 6.
  for (int i = 0; i < 7; ++i)
    made.push_back(&Box("b" + std::to_string(i), {static_cast<float>(i % 3), 0, 0}, i < 6 ? 5 : 6));
  Box("away", {20, 0, 0}, 5);
  std::array<Collider*, 5> buffer{};
  // Six boxes match but the buffer holds five, so the result is the number written and not the
  // number found. The box at 20 lies outside the sphere, which ends at x = 4.
  const int n = physics.OverlapSphere({1, 0, 0}, 3, buffer, Layers::Mask(5));
  ASSERT_EQ(n, 5);
  // The order is that of creation and not of distance: the first box is at x = 0, although the
  // sphere's centre is at 1.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(buffer[static_cast<std::size_t>(i)], made[static_cast<std::size_t>(i)]);
  EXPECT_EQ(physics.OverlapSphere({1, 0, 0}, 3, buffer, Layers::Mask(6)), 1);
  // This sphere covers x from 9 to 11, between the row that ends at 2.5 and the lone box that
  // starts at 19.5.
  EXPECT_EQ(physics.OverlapSphere({10, 0, 0}, 1, buffer), 0);
}

TEST_F(QueryTest, ClosestPointOnARotatedBox) {
  BoxCollider& table = Box("table", {10, 0, 0}, 0, true);
  table.SetSize({4, 1, 2});
  // The box now covers x from 9 to 11 and z from -2 to 2, and the expected points below are
  // clamped to these ranges.
  table.GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));  // long side along z now
  const Vector3 outside = table.ClosestPoint({10, 0, 10});
  EXPECT_NEAR(outside.z, 2.0f, 1e-4f);
  EXPECT_NEAR(outside.x, 10.0f, 1e-4f);
  const Vector3 side = table.ClosestPoint({0, 0, 0.5f});
  EXPECT_NEAR(side.x, 9.0f, 1e-4f);
  // A point inside the box comes back as it was given and is not pushed out to the surface.
  EXPECT_EQ(table.ClosestPoint({10.2f, 0.1f, 0.3f}), (Vector3{10.2f, 0.1f, 0.3f}));
  // Bounds follow the world's axes, so the quarter turn swaps the half sizes 2 and 1.
  const Bounds b = table.GetBounds();
  EXPECT_NEAR(b.extents.x, 1.0f, 1e-4f);
  EXPECT_NEAR(b.extents.z, 2.0f, 1e-4f);
}

// ---- mover and bodies --------------------------------------------------------------------------

TEST_F(PhysicsTest, CharacterSlidesAlongAWallAndPassesTriggers) {
  GameObject& wall = sim->CreateGameObject("wall");
  wall.GetTransform().SetPosition({0, 1, 5});
  wall.AddComponent<BoxCollider>().SetSize({20, 2, 1});
  // Lies across the start of the diagonal path. The mover has to pass it, as triggers do not
  // block.
  Zone("zone", {0, 1, 2});
  GameObject& player = sim->CreateGameObject("player");
  player.GetTransform().SetPosition({0, 1, 0});
  auto& mover = player.AddComponent<CharacterController>();
  // Each move covers about 0.141 on both axes, so 60 free moves would reach 8.5. The wall takes
  // away the z part only, and x has to go on growing. No simulation step runs here: a move takes
  // effect at once.
  for (int i = 0; i < 60; ++i) mover.Move(Vector3{1, 0, 1}.Normalized() * 0.2f);
  const Vector3 p = player.GetTransform().Position();
  EXPECT_LT(p.z, 5.0f - 0.5f - 0.5f + 0.01f);  // stopped at the wall face, minus its radius
  EXPECT_GT(p.z, 3.8f);
  EXPECT_GT(p.x, 6.0f);  // slid along the wall
  EXPECT_TRUE(mover.Flags() & kCollisionSides);

  // The wall's layer ignored: it walks through.
  wall.SetLayer(9);
  // The player is on layer 0, and the mover has to follow the same layer rules as the triggers.
  // Twenty moves of 0.2 add 4 to z, which carries it from about 4 past the wall's far face at 5.5.
  physics.IgnoreLayerCollision(9, 0);
  for (int i = 0; i < 20; ++i) mover.Move({0, 0, 0.2f});
  EXPECT_GT(player.GetTransform().Position().z, 6.0f);
}

TEST_F(PhysicsTest, BodiesFallRestAndTakeForces) {
  GameObject& floor = sim->CreateGameObject("floor");
  floor.AddComponent<BoxCollider>().SetSize({50, 1, 50});  // top at y = 0.5
  GameObject& crate = sim->CreateGameObject("crate");
  crate.GetTransform().SetPosition({0, 5, 0});
  crate.AddComponent<BoxCollider>();
  auto& body = crate.AddComponent<Rigidbody>();
  // Three seconds give the crate time to drop and settle. Its half height of 0.5 on the floor's
  // top at 0.5 puts its centre at 1.0.
  sim.RunFrames(150, kStep);
  EXPECT_NEAR(crate.GetTransform().Position().y, 1.0f, 0.05f);
  EXPECT_NEAR(body.Velocity().y, 0.0f, 0.05f);

  // Adds 10 to the velocity directly, whatever the mass. One step of gravity takes only a little
  // of it, and the crate rises by about 0.2.
  body.AddForce({0, 10, 0}, ForceMode::VelocityChange);
  sim.Step(kStep);
  EXPECT_GT(body.Velocity().y, 9.0f);
  EXPECT_GT(crate.GetTransform().Position().y, 1.1f);

  body.SetKinematic(true);
  // The target is only stored here; the body goes there in the next physics step, so the transform
  // must not have changed yet.
  body.MovePosition({3, 4, 5});
  EXPECT_NE(crate.GetTransform().Position(), (Vector3{3, 4, 5}));  // at the next step
  sim.Step(kStep);
  EXPECT_EQ(crate.GetTransform().Position(), (Vector3{3, 4, 5}));
  sim.RunFrames(10, kStep);
  EXPECT_EQ(crate.GetTransform().Position(), (Vector3{3, 4, 5}));  // no gravity on a kinematic body
}

TEST(PhysicsContent, ComponentsAreRegisteredByTheirNames) {
  ComponentRegistry registry;
  RegisterPhysicsComponents(registry);
  // The list mixes a full name with short ones, since a lookup has to accept both.
  for (const char* name :
       {"BoxCollider", "Engine.SphereCollider", "CapsuleCollider", "CharacterController", "Rigidbody"})
    EXPECT_EQ(registry.Find(name).lookup, ComponentRegistry::Lookup::Found) << name;
  // Finding a name does not prove that it builds the right type, so one component is created and
  // its type checked.
  auto made = registry.Find("BoxCollider").type->create();
  EXPECT_NE(dynamic_cast<BoxCollider*>(made.get()), nullptr);
}

}  // namespace
}  // namespace engine::test
