// The reward multiplier gauge: the area under the arrow by the borders, the arrow's back-and-forth
// path, the callback's multiplier and a re-enabled gauge starting again from its start marker.
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "tests/ui/hud/HudWorld.h"
#include "ui/hud/MultiplyElement.h"

namespace airport {
namespace {

/// A gauge on a bar from -190 to 160 with its borders at the given local x.
struct GaugeBar {
  // Builds the parts and fills the gauge's fields before the first step. Borders are stored in the
  // order given, and the tests pass them from left to right.
  GaugeBar(test::HudWorld& hudWorld, std::initializer_list<float> borders) : hud(hudWorld) {
    engine::World& w = hud.world();
    root = &w.CreateGameObject("Gauge");
    root->AddComponent<engine::RectTransform>();
    // Arrow, markers and borders become children of the same root, so their local x values can be
    // compared directly.
    auto part = [&](const char* name, float x) -> engine::RectTransform& {
      engine::GameObject& go = w.CreateGameObject(name);
      go.GetTransform().SetParent(&root->GetTransform());
      go.GetTransform().SetLocalPosition({x, 0, 0});
      return go.AddComponent<engine::RectTransform>();
    };
    gauge = &root->AddComponent<MultiplyElement>();
    gauge->_gauge = &part("Arrow", 0);
    gauge->_gaugeStartPos = &part("Start", -190);
    gauge->_gaugeEndPos = &part("End", 160);
    background = &w.CreateGameObject("Background");
    background->GetTransform().SetParent(&root->GetTransform());
    gauge->_background = background;
    blocker = &w.CreateGameObject("Blocker");
    gauge->_inputBlocker = blocker;
    for (float x : borders) gauge->_adventureMultiplyerBorders.emplace_back(&part("Border", x));
    hud.sim().Step(1.0 / 60);
  }
  // Stops the movement first; a running one would carry the arrow away again on the next step.
  void ArrowAt(float x) {
    gauge->Stop();
    gauge->_gauge->GetTransform().SetLocalPosition({x, 0, 0});
  }
  [[nodiscard]] float ArrowX() const { return gauge->_gauge->GetTransform().LocalPosition().x; }
  [[nodiscard]] bool ArrowShown() const { return gauge->_gauge->GetGameObject().ActiveSelf(); }

  test::HudWorld& hud;
  engine::GameObject* root = nullptr;
  engine::GameObject* background = nullptr;
  engine::GameObject* blocker = nullptr;
  MultiplyElement* gauge = nullptr;
};

// The number of borders left of the arrow selects the area. At x = 0 the borders -120 and -50 lie
// to the left, so the third area applies and gives 1.5. An arrow exactly on -50 has just -120 to
// its left and gets 1.3.
TEST(MultiplyElementTest, TheAreaUnderTheArrowComesFromTheBordersLeftOfIt) {
  struct Case {
    const char* what;
    std::vector<float> borders;
    float arrowX;
    float multiplier;
  };
  // Four borders split the bar into five areas. The longer list in the table has seven, so the
  // count exceeds the last area and the outer multiplier 1.1 is expected.
  const std::vector<float> four{-120, -50, 20, 90};
  const Case cases[] = {
      {"left of every border", four, -150, 1.1f},
      {"between the first and second border", four, -100, 1.3f},
      {"between the second and third border", four, 0, 1.5f},
      {"between the third and fourth border", four, 50, 1.3f},
      {"right of every border", four, 150, 1.1f},
      {"on a border counts as left of it", four, -50, 1.3f},
      {"right of every border with more borders than areas", {-150, -120, -90, -50, 20, 90, 120}, 150, 1.1f},
      {"no borders", {}, 0, 1.1f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::HudWorld hud;
    // Built without borders because the table holds vectors, which do not convert to the
    // constructor's initializer list; they are added below, before Open.
    GaugeBar bar(hud, {});
    for (float x : c.borders) {
      engine::GameObject& go = hud.world().CreateGameObject("Border");
      go.GetTransform().SetParent(&bar.root->GetTransform());
      go.GetTransform().SetLocalPosition({x, 0, 0});
      bar.gauge->_adventureMultiplyerBorders.emplace_back(&go.AddComponent<engine::RectTransform>());
    }
    // Opening puts the arrow on the start marker and sets it moving, so it has to come before the
    // arrow is placed.
    bar.gauge->Open(100);
    bar.ArrowAt(c.arrowX);
    EXPECT_FLOAT_EQ(bar.gauge->SetMultiplierValue(), c.multiplier);
  }
}

// The multipliers are symmetrical but the bonus types are not: the last area differs from the
// first in type although both give 1.1.
TEST(MultiplyElementTest, TheFiveAreasRunFromTheOuterLowestToTheMiddleHighest) {
  test::HudWorld hud;
  GaugeBar bar(hud, {-120, -50, 20, 90});
  bar.gauge->Open(100);
  const std::vector<BonusArea>& areas = bar.gauge->BonusAreas();
  ASSERT_EQ(areas.size(), 5u);
  const float multipliers[] = {1.1f, 1.3f, 1.5f, 1.3f, 1.1f};
  for (std::size_t i = 0; i < areas.size(); ++i) {
    EXPECT_FLOAT_EQ(areas[i].RewardAmount, multipliers[i]) << i;
    EXPECT_EQ(areas[i].BonusType, i == 4 ? BonusType::BallReward : BonusType::PointsBonus) << i;
  }
  // The record's own test is end <= angle <= start, so the gauge's areas (start below end) hold no
  // angle: the gauge goes by the borders.
  EXPECT_FALSE(areas[2].IsArrowInArea(0));
  // With start 20 and end -50 the test -50 <= angle <= 20 can hold. The end itself counts as
  // inside, while 20.5 is just past the start.
  const BonusArea reversed{20, -50, BonusType::PointsBonus, 1.5f};
  EXPECT_TRUE(reversed.IsArrowInArea(0));
  EXPECT_TRUE(reversed.IsArrowInArea(-50));
  EXPECT_FALSE(reversed.IsArrowInArea(20.5f));
}

TEST(MultiplyElementTest, TheArrowGoesFromTheStartToTheEndMarkerIn08SecondsAndBackUntilStopped) {
  test::HudWorld hud;
  GaugeBar bar(hud, {-120, -50, 20, 90});
  // Switched on explicitly, so finding it off afterwards is the effect of Open.
  bar.blocker->SetActive(true);
  bar.gauge->Open(100);
  EXPECT_FALSE(bar.blocker->ActiveSelf()) << "the input blocker hides";
  EXPECT_TRUE(bar.ArrowShown());
  EXPECT_TRUE(bar.background->ActiveSelf());
  EXPECT_FLOAT_EQ(bar.ArrowX(), -190);
  hud.sim().RunFor(0.4);
  // The path is 350 units long with its middle at -15. Cubic easing has covered 0.5 * 0.5 * 0.5 =
  // 0.125 of it at half time, which puts the arrow near -146.
  EXPECT_LT(bar.ArrowX(), -190 + 350 * 0.5f) << "InCubic: slow at the start";
  // The extra millisecond gets past the end of the 0.8 s leg, and the tolerance of one unit
  // absorbs what little the arrow has moved back by then.
  hud.sim().RunFor(0.4 + 1e-3);
  EXPECT_NEAR(bar.ArrowX(), 160, 1.0f);
  hud.sim().RunFor(0.8);
  EXPECT_NEAR(bar.ArrowX(), -190, 1.0f) << "and back";

  // Stops the arrow partway, so the restart below can be told apart from resuming at the held
  // position.
  hud.sim().RunFor(0.3);
  bar.gauge->Stop();
  const float held = bar.ArrowX();
  hud.sim().RunFor(1.0);
  EXPECT_EQ(bar.ArrowX(), held);
  EXPECT_FALSE(bar.gauge->IsMoving());
  bar.gauge->ArrowMovement();
  EXPECT_FLOAT_EQ(bar.ArrowX(), -190) << "moving again from the start marker";
  EXPECT_TRUE(bar.gauge->IsMoving());
}

TEST(MultiplyElementTest, CloseHidesTheArrowAndReportsItsMultiplierNoThanksReportsOne) {
  struct Case {
    const char* what;
    bool noThanks;
    float expected;
  };
  const Case cases[] = {{"close with the arrow's multiplier", false, 1.5f}, {"no thanks", true, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::HudWorld hud;
    GaugeBar bar(hud, {-120, -50, 20, 90});
    // Empty until the callback runs, which separates a callback that was not called from one that
    // reported some value.
    std::optional<float> reported;
    bar.gauge->Open(100, [&reported](float m) { reported = m; });
    // At 0 the arrow stands for 1.5 in both cases, so the 1.0 reported by NoThanks cannot have
    // come from its position.
    bar.ArrowAt(0);
    if (c.noThanks)
      bar.gauge->NoThanks();
    else
      bar.gauge->Close(true, bar.gauge->SetMultiplierValue());
    ASSERT_TRUE(reported.has_value());
    EXPECT_FLOAT_EQ(*reported, c.expected);
    EXPECT_FALSE(bar.ArrowShown());
    EXPECT_FALSE(bar.background->ActiveSelf());
  }
}

TEST(MultiplyElementTest, ReEnablingTheElementRestartsTheArrowFromTheStartWithTheLastPoints) {
  test::HudWorld hud;
  GaugeBar bar(hud, {-120, -50, 20, 90});
  int calls = 0;
  bar.gauge->Open(250, [&calls](float) { ++calls; });
  // Moves the arrow off the start marker first; otherwise finding it there after the restart would
  // prove nothing.
  hud.sim().RunFor(0.5);
  // No step runs between switching off, switching on and the checks, so the restart has to happen
  // within the activation itself.
  bar.root->SetActive(false);
  bar.root->SetActive(true);
  EXPECT_FLOAT_EQ(bar.ArrowX(), -190);
  EXPECT_TRUE(bar.gauge->IsMoving());
  EXPECT_EQ(bar.gauge->Points(), ScientificFloat(250));
  // NoThanks reports to a callback when there is one, so a count of zero shows that the one given
  // to Open was dropped, while the 250 points were kept.
  bar.gauge->NoThanks();
  EXPECT_EQ(calls, 0) << "the re-enabled gauge has no callback";
}

}  // namespace
}  // namespace airport
