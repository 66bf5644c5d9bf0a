// The coin flights: a burst of coins into a target with the first and last arrivals, and the one-sprite flight.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "tests/ui/hud/HudWorld.h"
#include "ui/hud/MovingCoinAnimator.h"
#include "ui/hud/UnlockedSpriteCoinAnimator.h"

namespace airport {
namespace {

// The frame by which the worlds below are stepped by hand, and the unit of the timing tolerance.
constexpr double kFlightFrame = 1.0 / 60.0;
// Each leg of a flight starts in the frame the one before ended: one frame of slack per leg.
constexpr double kFlightSlack = 2 * kFlightFrame + 1e-6;

/// An animator with `coins` coins, a start rectangle and a target far from it.
template <class Animator>
struct CoinFlight {
  // Wires the parts before the first step, so the animator's first frame finds its coins, start
  // and target. The world is held by reference and has to outlive this object.
  CoinFlight(test::HudWorld& hudWorld, int coins) : hud(hudWorld) {
    engine::World& w = hud.world();
    engine::GameObject& root = w.CreateGameObject("Coins");
    animator = &root.AddComponent<Animator>();
    for (int i = 0; i < coins; ++i) {
      engine::GameObject& coin = w.CreateGameObject("Coin");
      coin.GetTransform().SetParent(&root.GetTransform());
      animator->_coins.emplace_back(&coin);
    }
    engine::GameObject& start = w.CreateGameObject("Start");
    start.GetTransform().SetPosition({100, 200, 0});
    target = &w.CreateGameObject("Target");
    target->GetTransform().SetPosition({900, 2000, 0});
    animator->SetInitialTransform(&start.AddComponent<engine::RectTransform>());
    animator->SetTargetPosition(target);
    // After this step the tests rely on the coins being hidden.
    hud.sim().Step(kFlightFrame);
  }
  [[nodiscard]] double Now() const { return hud.world().Time().time; }
  [[nodiscard]] int ActiveCoins() const {
    int n = 0;
    for (const auto& coin : animator->_coins) n += coin->ActiveSelf() ? 1 : 0;
    return n;
  }
  // Records arrival times relative to this call; a null vector passes an empty function instead.
  // The callbacks keep `this` and the vector pointers, so both must stay in place until the flight
  // ends. Lists are used because a callback that ran twice would show as two entries.
  void Move(std::vector<double>* first, std::vector<double>* last) {
    const double at = Now();
    animator->Move(
        first ? std::function<void()>([this, first, at] { first->push_back(Now() - at); }) : std::function<void()>(),
        last ? std::function<void()>([this, last, at] { last->push_back(Now() - at); }) : std::function<void()>());
  }

  test::HudWorld& hud;
  Animator* animator = nullptr;
  engine::GameObject* target = nullptr;
};

// The last arrival depends on the number of coins: with 0.05 s between coins, ten of them end at
// 1.75 + 9 * 0.05 = 2.2 s.
TEST(MovingCoinAnimatorTest, CoinsStartHiddenAndTenCoinsArriveFirstAt175AndLastAt220Seconds) {
  test::HudWorld hud;
  CoinFlight<MovingCoinAnimator> flight(hud, 10);
  EXPECT_EQ(flight.ActiveCoins(), 0);
  EXPECT_EQ(flight.animator->GetDuration(), 0.0f);
  std::vector<double> first, last;
  flight.Move(&first, &last);
  EXPECT_EQ(flight.animator->GetTransform().Position().x, 100.0f) << "the burst starts at the start rectangle";
  EXPECT_EQ(flight.ActiveCoins(), 10);
  // The duration still reads 0 before the flight and is 1 by now, while the coins are spread
  // around the animator and have not left for the target.
  hud.sim().RunFor(0.6);
  EXPECT_EQ(flight.animator->GetDuration(), 1.0f);
  for (const auto& coin : flight.animator->_coins) {
    const engine::Vector3 p = coin->GetTransform().LocalPosition();
    EXPECT_TRUE(p.x >= -150 && p.x <= 149 && p.y >= -150 && p.y <= 149) << "burst within 150 units";
  }
  hud.sim().RunFor(2.0);
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(last.size(), 1u);
  EXPECT_NEAR(first[0], 1.75, kFlightSlack);
  EXPECT_NEAR(last[0], 2.2, kFlightSlack);
  EXPECT_EQ(flight.ActiveCoins(), 0) << "each coin is hidden when it arrives";
}

// The expected last arrivals follow the same spacing: one coin gives 1.75 s for both callbacks,
// and four give 1.75 + 3 * 0.05 = 1.9 s.
TEST(MovingCoinAnimatorTest, FlightsWithoutCallbacksOneCoinOrAnOverlapEachEndAsTheirOwn) {
  struct Case {
    const char* name;
    int coins;
    bool callbacks;
    bool overlap;  // a second Move 1 s after the first
    // Counted from the first Move; the zeros of the case without callbacks are not compared with
    // anything.
    double firstAt, lastAt;
  };
  const Case cases[] = {
      {"no callbacks: the coins fly all the same", 3, false, false, 0, 0},
      {"one coin raises first, then last", 1, true, false, 1.75, 1.75},
      {"a second Move stops the first flight", 4, true, true, 1.0 + 1.75, 1.0 + 1.9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::HudWorld hud;
    CoinFlight<MovingCoinAnimator> flight(hud, c.coins);
    std::vector<double> first, last;
    const double start = flight.Now();
    flight.Move(c.callbacks ? &first : nullptr, c.callbacks ? &last : nullptr);
    if (c.overlap) {
      hud.sim().RunFor(1.0);
      // These vectors live in this block alone, so the second flight has to finish inside it: the
      // 2.5 s run below exceeds its 1.9 s.
      std::vector<double> lateFirst, lateLast;
      flight.Move(&lateFirst, &lateLast);
      hud.sim().RunFor(2.5);
      // By now 3.5 s have passed since the first Move, well beyond the time its own arrivals would
      // have taken.
      EXPECT_TRUE(first.empty() && last.empty()) << "the first flight's callbacks never run";
      ASSERT_EQ(lateFirst.size(), 1u);
      ASSERT_EQ(lateLast.size(), 1u);
      // The recorded time starts at the second Move; adding 1.0 brings it onto the table's clock,
      // 1.75 + 1.0 = 2.75 s.
      EXPECT_NEAR(lateFirst[0] + 1.0, c.firstAt, kFlightSlack + kFlightFrame);
      EXPECT_NEAR(lateLast[0] + 1.0, c.lastAt, kFlightSlack + kFlightFrame);
    } else {
      // At 1 s no coin has arrived yet, as the first is due at 1.75 s. The next run ends at 2.5 s,
      // after the last one.
      hud.sim().RunFor(1.0);
      EXPECT_EQ(flight.ActiveCoins(), c.coins) << "under way";
      hud.sim().RunFor(1.5);
      if (c.callbacks) {
        ASSERT_EQ(first.size(), 1u);
        ASSERT_EQ(last.size(), 1u);
        EXPECT_NEAR(first[0], c.firstAt, kFlightSlack);
        EXPECT_NEAR(last[0], c.lastAt, kFlightSlack);
      }
    }
    EXPECT_EQ(flight.ActiveCoins(), 0);
    // Confirms that simulated time really passed, which the case without callbacks does not show
    // otherwise.
    EXPECT_GT(flight.Now() - start, 2.0);
  }
}

// The checks fall at 0.1 s, inside the 0.2 s wait, then at 1.1 s and 1.3 s, on both sides of the
// arrival at 1.2 s. Two coins are supplied to show that the second stays hidden.
TEST(UnlockedSpriteCoinAnimatorTest, OnlyTheFirstCoinFliesStraightToTheTargetAndArrives12SecondsLater) {
  test::HudWorld hud;
  CoinFlight<UnlockedSpriteCoinAnimator> flight(hud, 2);
  std::vector<double> first, last;
  flight.Move(&first, &last);
  EXPECT_EQ(flight.ActiveCoins(), 1);
  hud.sim().RunFor(0.1);
  EXPECT_EQ(flight.animator->_coins[0]->GetTransform().Position().x, 100.0f) << "waits 0.2 s at the start";
  hud.sim().RunFor(1.0);
  EXPECT_TRUE(first.empty());
  hud.sim().RunFor(0.2);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_NEAR(first[0], 1.2, kFlightFrame + 1e-6);
  EXPECT_TRUE(last.empty()) << "the second callback is not used";
  EXPECT_EQ(flight.ActiveCoins(), 0);
}

}  // namespace
}  // namespace airport
