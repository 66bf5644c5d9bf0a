// List helpers: identity search, random picks with and without a predicate, shuffle, sub-ranges.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/StaticReset.h"
#include "foundation/helpers/BoundRandomizer.h"
#include "foundation/helpers/ListExtensions.h"
#include "foundation/helpers/RandomWaitForSeconds.h"
#include "tests/support/SimWorld.h"

namespace airport {
namespace {

namespace LE = ListExtensions;

// Picks and shuffles are checked by replay: a second engine::Random with the same seed makes the
// draws the helper should have made, and comparing the next raw value of both streams shows that
// the helper took exactly that many. Calls that pass no Random draw from the running SimWorld, or
// from a process stream when there is no world. Searches and sub-ranges need no stream and are
// compared directly.
TEST(ListExtensionsTest, IndexOfFindsTheVeryObjectNotAnEqualOne) {
  auto a = std::make_shared<std::string>("x");
  auto b = std::make_shared<std::string>("x");
  // The vector holds copies of the pointers, so finding a at 0 means the pointed-to objects are
  // compared. The strings are equal, yet b is found at 1.
  const std::vector<std::shared_ptr<std::string>> shared = {a, b, a};
  EXPECT_EQ(LE::IndexOf(shared, b), 1);
  EXPECT_EQ(LE::IndexOf(shared, a), 0);
  EXPECT_EQ(LE::IndexOf(shared, std::make_shared<std::string>("x")), -1);

  // Both elements are 5, so a search by value would give 0 for either call. Passing values[1]
  // gives 1 because the argument refers to the second element itself.
  const std::vector<int> values = {5, 5};
  const int five = 5;
  EXPECT_EQ(LE::IndexOf(values, values[1]), 1);
  EXPECT_EQ(LE::IndexOf(values, five), -1);  // equal but another object
}

TEST(ListExtensionsTest, PredicateNothingSatisfiesGivesAnElementAfter101Draws) {
  const std::vector<int> list = {1, 2, 3, 4, 5, 6, 7};
  engine::Random random(42);
  // Counts the predicate calls apart from the draws, which tells a tested pick from the untested
  // one made at the end.
  int tests = 0;
  const int picked = LE::GetRandomElement<int>(
      list, 0, 7,
      [&](const int&) {
        ++tests;
        return false;
      },
      random);
  // There are 101 draws but 100 tests: once the tries are used up, the last draw is returned
  // without asking the predicate. Callers must therefore not assume that the result satisfies it.
  EXPECT_EQ(tests, 100);

  engine::Random replay(42);
  for (int i = 0; i < 100; ++i) (void)replay.Range(0, 7);
  EXPECT_EQ(picked, list[static_cast<std::size_t>(replay.Range(0, 7))]);  // the 101st draw
  EXPECT_EQ(random.NextU64(), replay.NextU64());                          // and nothing more
}

TEST(ListExtensionsTest, PredicateReturnsTheFirstDrawThatSatisfiesIt) {
  const std::vector<int> list = {1, 2, 3, 4, 5, 6, 7, 8};
  engine::Random random(7);
  // Half of the list is even, so running out of 100 tries has a chance of about one in 2 to the
  // power 100, and an odd result would mean the predicate was ignored.
  for (int i = 0; i < 50; ++i) {
    const int even = LE::GetRandomElement<int>(
        list, 0, 8, [](const int& v) { return v % 2 == 0; }, random);
    EXPECT_EQ(even % 2, 0);
  }
}

TEST(ListExtensionsTest, PredicateCanBeAPlainLambda) {
  engine::test::SimWorld sim;
  const std::vector<int> list = {1, 2, 3, 4};
  // One element in four matches, which makes 100 misses in a row practically impossible.
  EXPECT_EQ(LE::GetRandomElement(list, [](const int& v) { return v == 3; }), 3);
  // The end index is left out, so the range from 3 to 4 holds index 3 alone and the result is 4
  // whatever is drawn.
  EXPECT_EQ(LE::GetRandomElement(list, 3, 4), 4);
}

TEST(ListExtensionsTest, RandomElementStaysInsideTheRange) {
  const std::vector<int> list = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  engine::Random random(3);
  std::vector<int> seen(10, 0);
  // The empty braces pass no predicate, so the first draw is taken. With three indices and 2000
  // draws, an index that never shows up points to a wrong range.
  for (int i = 0; i < 2000; ++i) ++seen[static_cast<std::size_t>(LE::GetRandomElement<int>(list, 2, 5, {}, random))];
  for (int v = 0; v < 10; ++v) EXPECT_EQ(seen[static_cast<std::size_t>(v)] > 0, v >= 2 && v < 5) << v;
}

TEST(ListExtensionsTest, RandomElementOfAnEmptyListIsTheDefault) {
  engine::test::SimWorld sim;
  // There is no index to draw from, so a value-initialised element comes back: 0 for int and an
  // empty string for std::string.
  EXPECT_EQ(LE::GetRandomElement(std::vector<int>{}), 0);
  EXPECT_EQ(LE::GetRandomElement(std::vector<std::string>{}), "");
}

TEST(ListExtensionsTest, ShuffleSwapsFromTheFrontWithOneDrawPerIndex) {
  std::vector<int> list = {0, 1, 2, 3, 4};
  engine::Random random(11);
  LE::Shuffle(list, random);

  std::vector<int> expected = {0, 1, 2, 3, 4};
  engine::Random replay(11);
  // Index i swaps with a partner from i to the end, itself included. The last index could only
  // meet itself, so five elements take four draws.
  for (int i = 0; i < 4; ++i)
    std::swap(expected[static_cast<std::size_t>(i)], expected[static_cast<std::size_t>(replay.Range(i, 5))]);
  EXPECT_EQ(list, expected);
  EXPECT_EQ(random.NextU64(), replay.NextU64());
}

TEST(ListExtensionsTest, ShuffleOfOneElementDrawsNothing) {
  std::vector<int> list = {9};
  engine::Random random(5);
  engine::Random untouched(5);
  LE::Shuffle(list, random);
  EXPECT_EQ(list, std::vector<int>{9});
  // The untouched stream has the same seed, so equal next values prove that no draw was spent on a
  // single element.
  EXPECT_EQ(random.NextU64(), untouched.NextU64());
}

TEST(ListExtensionsTest, ShuffleUsesTheWorldsStreamAndKeepsTheElements) {
  engine::test::SimWorld sim;
  std::vector<int> list(20);
  for (int i = 0; i < 20; ++i) list[static_cast<std::size_t>(i)] = i;
  LE::Shuffle(list);
  // Sorting a copy brings back 0 to 19 only if the shuffle neither lost nor doubled an element;
  // the shuffled order itself is left unchecked.
  std::vector<int> sorted = list;
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < 20; ++i) EXPECT_EQ(sorted[static_cast<std::size_t>(i)], i);
}

// With no world running, every helper draws from one process stream: successive calls differ,
// and the stream starts over (seeded) when the statics are reset.
TEST(ListExtensionsTest, WithNoWorldTheHelpersShareOneSeededProcessStream) {
  // A world still running here would supply its own stream, and the process stream would not be
  // tested at all.
  ASSERT_EQ(engine::World::Current(), nullptr);
  const std::vector<int> hundred = [] {
    std::vector<int> v(100);
    for (int i = 0; i < 100; ++i) v[static_cast<std::size_t>(i)] = i;
    return v;
  }();
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing. Their results
    // are turned into float so one loop can compare all the helpers.
    float (*draw)(const std::vector<int>&);
  };
  const Case cases[] = {
      {"pick", [](const std::vector<int>& l) { return static_cast<float>(LE::GetRandomElement(l)); }},
      {"shuffle",
       [](const std::vector<int>& l) {
         std::vector<int> copy = l;
         LE::Shuffle(copy);
         return static_cast<float>(copy.front());
       }},
      {"bounded randomizer", [](const std::vector<int>&) { return BoundRandomizer::GetUpperBoundRandom(0, 100); }},
      {"random wait",
       [](const std::vector<int>&) {
         // A new wait object is made for each draw, so differing lengths must come from the shared
         // stream and not from state kept in the object.
         RandomWaitForSeconds wait(0);
         return wait.WaitRandomTime(0, 100).WaitTime();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::ResetAllStatics();
    std::vector<float> first;
    for (int i = 0; i < 6; ++i) first.push_back(c.draw(hundred));
    // Six equal values would mean that the stream is seeded again on each call.
    EXPECT_NE(std::count(first.begin(), first.end(), first.front()), 6);
    // The second reset must bring back the same start, so the six draws repeat in the same order.
    engine::ResetAllStatics();
    std::vector<float> again;
    for (int i = 0; i < 6; ++i) again.push_back(c.draw(hundred));
    EXPECT_EQ(again, first);
  }
}

TEST(ListExtensionsTest, SubsetTakesAnEndIndexNotALength) {
  const std::vector<int> list = {0, 1, 2, 3, 4, 5};
  EXPECT_EQ(LE::Subset(list, 2, 4), (std::vector<int>{2, 3}));
  EXPECT_EQ(LE::Subset(list, 0, 6), list);
  EXPECT_EQ(LE::Subset(list, 4, 2), std::vector<int>{});            // end before start: nothing
  EXPECT_EQ(LE::Subset(list, 3, 99), (std::vector<int>{3, 4, 5}));  // limited to the list
}

}  // namespace
}  // namespace airport
