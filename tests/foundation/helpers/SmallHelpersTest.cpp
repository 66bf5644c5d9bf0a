// Rounding, clamping, colour, bound randomizer, iteration time and the random real-time wait.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "engine/tween/TweenSystem.h"
#include "engine/ui/Text.h"
#include "foundation/helpers/BoundRandomizer.h"
#include "foundation/helpers/ColorExtensions.h"
#include "foundation/helpers/CoroutineTimeHelper.h"
#include "foundation/helpers/MathHelper.h"
#include "foundation/helpers/NumberExtensions.h"
#include "foundation/helpers/RandomWaitForSeconds.h"
#include "tests/support/SimWorld.h"

namespace airport {
namespace {

// Arithmetic helpers are checked by tables and direct calls, while the colour and waiting helpers
// run on a SimWorld whose clock the test steps by hand. The gradient tests read the text's colour
// between steps, and the wait test starts a coroutine that notes the real time at which each wait
// ended. Random lengths and bounds are checked against their range, since the drawn value is not
// known in advance.
TEST(MathHelperTest, RoundToUpRoundsTowardZero) {
  struct Case {
    int value, roundVal, result;
  };
  // The result is a whole multiple of roundVal with the rest cut off: 149 by 50 holds two steps
  // and gives 100, and -149 gives -100, not -150. A roundVal of 0 gives 0 instead of dividing. The
  // lowest int divided by -1 does not fit an int, so that pair must come back unchanged without
  // the division overflowing.
  const std::vector<Case> cases = {
      {149, 50, 100},
      {150, 50, 150},
      {49, 50, 0},
      {-149, 50, -100},
      {7, 0, 0},
      {1234, 1, 1234},
      {std::numeric_limits<int>::min(), -1, std::numeric_limits<int>::min()},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MathHelper::RoundToUp(c.value, c.roundVal), c.result) << c.value << "/" << c.roundVal;
}

// The smaller edge acts as the minimum wherever it stands: with edges 1 and 0, 5 gives 1 and -5
// gives 0.
TEST(NumberExtensionsTest, ClampTakesTheEdgesInEitherOrder) {
  EXPECT_EQ(NumberExtensions::Clamp(5, 0, 1), 1);
  EXPECT_EQ(NumberExtensions::Clamp(5, 1, 0), 1);
  EXPECT_EQ(NumberExtensions::Clamp(-5, 1, 0), 0);
  EXPECT_EQ(NumberExtensions::Clamp(0.5f, 1, 0), 0.5f);
  EXPECT_EQ(NumberExtensions::Clamp(9, 2, 2), 2);
}

// The tolerance allows for float error in blended channels, where values such as 2/3 have no exact
// form.
void ExpectColor(engine::Color actual, engine::Color expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-4f);
  EXPECT_NEAR(actual.g, expected.g, 1e-4f);
  EXPECT_NEAR(actual.b, expected.b, 1e-4f);
  EXPECT_NEAR(actual.a, expected.a, 1e-4f);
}

// The text's colour at each quarter second of a gradient run, for gradients whose first key is at
// the start or later; the last key takes what remains of the duration.
TEST(ColorExtensionsTest, GradientColorRunsThroughTheKeysInOrder) {
  const engine::Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1}, white = engine::Color::White();
  struct Case {
    const char* name;
    std::vector<engine::GradientColorKey> keys;
    float duration;
    engine::Color atStart;
    std::vector<engine::Color> everyQuarterSecond;
  };
  // In the third case blue is reached at 1 and not at its own key time 0.5, so its tween lasts
  // 0.75 seconds from green at 0.25. At 0.5 a third of it has passed, which leaves 2/3 green and
  // 1/3 blue.
  const Case cases[] = {
      {"first key at 0 is set at once",
       {{red, 0}, {green, 0.5f}, {blue, 1}},
       1,
       red,
       {{0.5f, 0.5f, 0, 1}, green, {0, 0.5f, 0.5f, 1}, blue, blue}},
      {"first key later than 0 is tweened to",
       {{red, 0.5f}, {blue, 1}},
       1,
       white,
       {{1, 0.5f, 0.5f, 1}, red, {0.5f, 0, 0.5f, 1}, blue}},
      {"the last key takes the rest of the duration",
       {{red, 0}, {green, 0.25f}, {blue, 0.5f}},
       1,
       red,
       {green, {0, 2.0f / 3, 1.0f / 3, 1}, {0, 1.0f / 3, 2.0f / 3, 1}, blue}},
      {"one key at 0", {{green, 0}}, 1, green, {green}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each case gives a new text that starts white, which the second case blends
    // from.
    engine::test::SimWorld sim;
    auto& text = sim->CreateGameObject("Label").AddComponent<engine::Text>();
    engine::Gradient gradient;
    gradient.colorKeys = c.keys;
    (void)ColorExtensions::DOGradientColor(text, gradient, c.duration);
    // Read before any step, so a first key at 0 must already have been applied by the call itself.
    ExpectColor(text.GetColor(), c.atStart);
    for (const engine::Color& expected : c.everyQuarterSecond) {
      // The first case takes five steps, one past its duration, to show that the last colour
      // stays.
      sim.Step(0.25);
      ExpectColor(text.GetColor(), expected);
    }
  }
}

TEST(ColorExtensionsTest, GradientSequenceLastsTheDurationAndDiesWithItsText) {
  engine::test::SimWorld sim;
  engine::GameObject& label = sim->CreateGameObject("Label");
  auto& text = label.AddComponent<engine::Text>();
  engine::Gradient gradient;
  gradient.colorKeys = {{{1, 0, 0, 1}, 0.2f}, {{0, 1, 0, 1}, 0.6f}, {{0, 0, 1, 1}, 1}};
  engine::Sequence run = ColorExtensions::DOGradientColor(text, gradient, 3);
  EXPECT_FLOAT_EQ(run.Duration(), 3);
  EXPECT_TRUE(engine::TweenSystem::Of(sim.world()).IsTweening(text));
  sim.Step(0.5);
  // The text goes after 0.5 of 3 seconds, so the sequence cannot have ended by running out. The
  // step that follows lets the tween system process a frame before the check.
  sim->Destroy(label);
  sim.Step(0.5);
  EXPECT_FALSE(run.IsActive());
}

TEST(ColorExtensionsTest, AlphaReplacesOnlyTheAlpha) {
  EXPECT_EQ(ColorExtensions::Alpha({0.1f, 0.2f, 0.3f, 1}, 0.5f), (engine::Color{0.1f, 0.2f, 0.3f, 0.5f}));
}

// The range from 2 to 6 splits at its middle, 4, which belongs to both halves.
TEST(BoundRandomizerTest, HalvesOfTheRangeBothEndsIncluded) {
  engine::Random random(9);
  for (int i = 0; i < 500; ++i) {
    const float up = BoundRandomizer::GetUpperBoundRandom(2, 6, random);
    EXPECT_GE(up, 4);
    EXPECT_LE(up, 6);
    const float low = BoundRandomizer::GetLowerBoundRandom(2, 6, random);
    EXPECT_GE(low, 2);
    EXPECT_LE(low, 4);
  }
  // A range of no width has one possible value, so the result is exact.
  EXPECT_EQ(BoundRandomizer::GetUpperBoundRandom(3, 3, random), 3);
}

TEST(CoroutineTimeHelperTest, SpreadsTimeOverIterations) {
  EXPECT_FLOAT_EQ(CoroutineTimeHelper::GetTimeForOneIteration(1, 40), 0.025f);
}

// The shared pointers are taken by value, so the coroutine frame keeps both objects alive across
// its waits. The world is a plain pointer and must outlive the routine.
engine::Routine WaitTwice(std::shared_ptr<RandomWaitForSeconds> wait, std::shared_ptr<std::vector<double>> at,
                          const engine::World* world) {
  for (int i = 0; i < 2; ++i) {
    co_yield wait->WaitRandomTime(0.5f, 1.5f);
    // Runs after the wait has ended, on unscaled time, because scaled time stands still in this
    // test.
    at->push_back(world->Time().unscaledTime);
  }
}

TEST(RandomWaitForSecondsTest, OneObjectWaitsAgainWithANewLengthInRealTime) {
  engine::test::SimWorld sim;
  sim.SetTimeScale(0);  // real time runs on
  auto wait = std::make_shared<RandomWaitForSeconds>(0);
  auto at = std::make_shared<std::vector<double>>();
  sim->Routines().Start(WaitTwice(wait, at, &sim.world()));
  // Start has already run the routine to its first yield, so the length is drawn and no longer the
  // 0 given at construction. It is saved now because the second wait overwrites it in the same
  // object.
  const float first = wait->WaitTime();
  EXPECT_GE(first, 0.5f);
  EXPECT_LE(first, 1.5f);
  // Two waits take at most 3 seconds together, so both have ended within this run.
  sim.RunFor(5, 100);
  ASSERT_EQ(at->size(), 2u);
  // A wait ends on a frame, so the noted time may lie up to about one frame past the drawn length.
  EXPECT_NEAR((*at)[0], first, 0.011);
  EXPECT_NEAR((*at)[1] - (*at)[0], wait->WaitTime(), 0.011);
  EXPECT_NE(wait->WaitTime(), first);
}

TEST(RandomWaitForSecondsTest, WaitRandomTimeReturnsTheSameObject) {
  RandomWaitForSeconds wait(2);
  engine::Random random(1);
  // Equal bounds fix the length at 1 whatever is drawn, which replaces the 2 given at
  // construction.
  EXPECT_EQ(&wait.WaitRandomTime(1, 1, random), &wait);
  EXPECT_EQ(wait.WaitTime(), 1);
  // The object converts to an engine::Wait, which is what lets a routine yield it directly.
  const engine::Wait w = wait;
  EXPECT_EQ(w.kind, engine::WaitKind::RealSeconds);
  EXPECT_DOUBLE_EQ(w.seconds, 1);
}

}  // namespace
}  // namespace airport
