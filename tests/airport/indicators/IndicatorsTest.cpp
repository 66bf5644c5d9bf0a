// The objective arrows: the vertical arrow over its objective (on the ground below it or at an
// offset), the horizontal arrow beside the player hiding near the objective, and bobbing.
#include <gtest/gtest.h>

#include "airport/indicators/HorizontalIndicatorBehaviour.h"
#include "airport/indicators/VerticalIndicatorBehaviour.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/SimWorld.h"

namespace airport {
namespace {

// Places the two objective arrows in a small simulated world and checks their position, visibility
// and bobbing. MakeIndicator builds an indicator with a child arrow, and MakePoint supplies the
// player and the objectives. The vertical arrow is placed as soon as its objective is set, while
// the horizontal one is checked after a step has let it follow the player. Both need Initialize
// before they are used, and a null objective hides either one and stops its bobbing.
class IndicatorsTest : public ::testing::Test {
 protected:
  /// An indicator object with its arrow as first child (arrow renderer set).
  template <class T>
  T& MakeIndicator(const char* name) {
    engine::World& w = sim.world();
    engine::GameObject& go = w.CreateGameObject(name);
    engine::GameObject& arrow = w.CreateGameObject("Arrow", &go.GetTransform());
    // This local height of 0.5 is the arrow's resting place; bobbing starts from it and must
    // return to it.
    arrow.GetTransform().SetLocalPosition({0, 0.5f, 0});
    T& indicator = go.AddComponent<T>();
    // The renderer is assigned by hand before Initialize, and the tests later read it back through
    // ArrowRenderer.
    indicator._arrowRenderer = &arrow.AddComponent<engine::MeshRenderer>();
    return indicator;
  }
  engine::Transform& MakePoint(const char* name, engine::Vector3 at) {
    engine::GameObject& go = sim.world().CreateGameObject(name);
    go.GetTransform().SetPosition(at);
    return go.GetTransform();
  }
  engine::test::SimWorld sim;
};

TEST_F(IndicatorsTest, TheVerticalArrowStandsOverItsObjective) {
  engine::GameObject& ground = sim.world().CreateGameObject("Ground");
  // A box 1 high centred at -0.5 has its top at y = 0. It reaches from -50 to 50 in x and z, so
  // the objective at x = 300 has no ground below it.
  ground.GetTransform().SetPosition({0, -0.5f, 0});
  ground.AddComponent<engine::BoxCollider>().SetSize({100, 1, 100});
  VerticalIndicatorBehaviour& arrow = MakeIndicator<VerticalIndicatorBehaviour>("Vertical");
  arrow.Initialize();
  sim.Step();
  struct Case {
    const char* name;
    engine::Vector3 objective;
    engine::Vector3 offset;
    engine::Vector3 expected;
  };
  // Without an offset the arrow stands 1.5 above the ground it finds. With an offset of 2.5 the
  // ground plays no part: the result is 2.5, not 4.
  const Case cases[] = {
      {"on the ground, no offset: 1.5 above it", {3, 0, 4}, {0, 0, 0}, {3, 1.5f, 4}},
      {"nothing below: at the objective", {300, 0, 4}, {0, 0, 0}, {300, 0, 4}},
      {"with an offset: objective + offset", {3, 0, 4}, {0, 2.5f, 0}, {3, 2.5f, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Transform& objective = MakePoint("Objective", c.objective);
    arrow.SetObjective(&objective, c.offset, true);
    const engine::Vector3 p = arrow.GetTransform().Position();
    EXPECT_NEAR(p.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(p.y, c.expected.y, 1e-4f);
    EXPECT_NEAR(p.z, c.expected.z, 1e-4f);
    EXPECT_TRUE(arrow.IsArrowShown());
    EXPECT_TRUE(arrow.ArrowRenderer()->IsEnabled());
    EXPECT_TRUE(arrow.IsBobbing());
  }
  sim.RunForScaled(0.25);
  // A quarter of a second must lift the arrow by more than 0.1 from its rest at 0.5.
  EXPECT_GT(arrow.Arrow()->GetTransform().LocalPosition().y, 0.6f) << "bobbing up along local y";
  arrow.SetObjective(nullptr, {}, true);
  EXPECT_FALSE(arrow.IsArrowShown());
  EXPECT_FALSE(arrow.ArrowRenderer()->IsEnabled());
  EXPECT_FALSE(arrow.IsBobbing()) << "no objective, no bobbing";
  EXPECT_FLOAT_EQ(arrow.Arrow()->GetTransform().LocalPosition().y, 0.5f) << "back at its place";
  // More time passes without an objective, which shows that the bobbing has ended and was not
  // merely reset once.
  sim.RunForScaled(0.3);
  EXPECT_FLOAT_EQ(arrow.Arrow()->GetTransform().LocalPosition().y, 0.5f);
}

TEST_F(IndicatorsTest, TheHorizontalArrowHidesInsideTheBoxAroundTheObjectiveAndKeepsItsMargin) {
  HorizontalIndicatorBehaviour& arrow = MakeIndicator<HorizontalIndicatorBehaviour>("Horizontal");
  engine::Transform& player = MakePoint("Player", {0, 0, 0});
  engine::Transform& objective = MakePoint("Objective", {10, 0, 10});
  arrow.Initialize(&player);
  arrow.SetObjective(&objective, true);
  sim.Step();
  struct Step {
    engine::Vector3 player;
    bool shown;
  };
  // The hiding box reaches 2.5 from the objective along x and along z, so here it covers 7.5 to
  // 12.5 on both axes. The corner (12.5, 12.5) is about 3.5 away yet still hides the arrow, so the
  // test is per axis and not by distance. At 12.6 or 7.4 one axis is 2.6 away and the arrow shows.
  const Step steps[] = {
      {{0, 0, 0}, true},          {{7.5f, 0, 10}, false},  // the edge counts as inside
      {{12.5f, 0, 12.5f}, false}, {{12.6f, 0, 10}, true}, {{10, 0, 7.4f}, true}, {{9, 0, 9}, false}, {{-5, 0, 0}, true},
  };
  for (const Step& s : steps) {
    player.SetPosition(s.player);
    sim.Step();
    EXPECT_EQ(arrow.IsArrowShown(), s.shown) << s.player.x << "," << s.player.z;
    EXPECT_EQ(arrow.ArrowRenderer()->IsEnabled(), s.shown);
    // The arrow keeps its place at the player plus (3, 1.5, 0) even while hidden, so it is already
    // right when it shows again.
    const engine::Vector3 p = arrow.GetTransform().Position();
    EXPECT_NEAR(p.x, s.player.x + 3.0f, 1e-4f);
    EXPECT_NEAR(p.y, s.player.y + 1.5f, 1e-4f);
    EXPECT_NEAR(p.z, s.player.z, 1e-4f);
  }
  // Compares directions by their dot product; 0.999 allows an error of about 2.5 degrees. The
  // direction is taken from the arrow's own position, not from the player's.
  auto pointsAt = [&arrow](engine::Vector3 target) {
    const engine::Vector3 to = (target - arrow.GetTransform().Position()).Normalized();
    return engine::Vector3::Dot(arrow.GetTransform().Forward(), to) > 0.999f;
  };
  EXPECT_TRUE(pointsAt({10, 0, 10})) << "it points at the objective";
  // The objective is reached and the caller moves the arrow on to the next one.
  player.SetPosition({10, 0, 10});
  sim.Step();
  EXPECT_FALSE(arrow.IsArrowShown());
  // The new objective is 20 away in x and 10 in z, well outside the hiding box, so the arrow must
  // come back.
  engine::Transform& next = MakePoint("Next", {-10, 0, 20});
  arrow.SetObjective(&next, true);
  sim.Step();
  EXPECT_TRUE(arrow.IsArrowShown());
  EXPECT_TRUE(pointsAt({-10, 0, 20}));
  arrow.SetObjective(nullptr, true);
  EXPECT_FALSE(arrow.IsArrowShown());
  EXPECT_FALSE(arrow.IsBobbing());
}

TEST_F(IndicatorsTest, NothingMovesBeforeInitialize) {
  HorizontalIndicatorBehaviour& arrow = MakeIndicator<HorizontalIndicatorBehaviour>("Horizontal");
  engine::Transform& objective = MakePoint("Objective", {10, 0, 10});
  arrow.SetObjective(&objective, false);
  // An objective alone is not enough: until Initialize supplies a player there is nothing to
  // follow, and the indicator stays at the origin.
  sim.RunFrames(3);
  const engine::Vector3 p = arrow.GetTransform().Position();
  EXPECT_FLOAT_EQ(p.x, 0.0f);
  EXPECT_FLOAT_EQ(p.z, 0.0f);
}

}  // namespace
}  // namespace airport
