// The ticket balance: the value of a piece, payments that report whether they paid, the spend gate,
// grants, the mission signal of gains, saturation and saving.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "progression/missions/QuestPropagation.h"
#include "tests/characters/support/TicketLevel.h"

namespace airport {
namespace {

// Checks the balance through its two entrances: the static AutoSaveManager calls that set, gain or
// spend, and the CollectibleManager calls that first ask the spend gate. Listeners for gains and
// for ended ticket animations are connected before a level exists, so they also hear what loading
// the saved balance raises. Most tests need StartLevel before they touch the balance, because the
// first start loads the saved value over it. One ticket is worth 1 unless a test delivers a remote
// percentage before MakeLevel.
class BalanceTest : public test::TicketLevelTest {
 protected:
  BalanceTest() {
    signal = QuestPropagation::TicketCollectedPropagation.Add([this](std::int32_t gain) { gains.push_back(gain); });
    animationEnded = TicketStackBehaviour::TicketAnimationEnded.Add([this] { ++ended; });
  }
  std::vector<std::int32_t> gains;
  int ended = 0;
  // Declared after the values the callbacks write to, so the connections are destroyed first and
  // no callback can reach a destroyed member.
  engine::ScopedConnection signal;
  engine::ScopedConnection animationEnded;
};

// Halves show the rounding: 50 gives 2.5 and becomes 2, 70 gives 3.5 and becomes 4. At the edges
// 10 gives 0.5, rounds to 0 and is raised to 1, while 30000 gives 1500 and is held to 1000. The
// two int limits show that the calculation does not wrap.
TEST(TicketValue, IsFivePercentOfTheIncomeTunableRoundedToEvenWithinOneToAThousand) {
  const struct {
    std::int32_t percentage;
    std::int32_t value;
  } cases[] = {{20, 1}, {100, 5}, {50, 2},       {70, 4},         {30, 2},     {10, 1},
               {0, 1},  {-40, 1}, {30000, 1000}, {INT_MAX, 1000}, {INT_MIN, 1}};
  for (const auto& c : cases) EXPECT_EQ(CollectibleManager::TicketValueFor(c.percentage), c.value) << c.percentage;
}

TEST_F(BalanceTest, TheManagerTakesTheTicketValueFromTheRemoteTunable) {
  // Has to come before MakeLevel, since the collect manager created there takes the value: 70
  // percent gives 3.5, rounded to 4.
  DeliverRemote(R"({"incomeValuePercentage":70})");
  MakeLevel();
  EXPECT_EQ(CollectibleManager::TicketValue, 4);
}

TEST_F(BalanceTest, ASpendReportsWhetherItPaidAndChangesNothingWhenItCannot) {
  MakeLevel();
  StartLevel();
  struct Case {
    const char* name;
    std::int32_t balance;
    bool gateOpen;
    std::int32_t price;
    bool paid;
    std::int32_t after;
  };
  const Case cases[] = {
      {"affordable", 100, true, 40, true, 60},
      {"exactly the balance", 40, true, 40, true, 0},
      {"short of the price", 30, true, 40, false, 30},  // would have been free before
      {"balance below one ticket value", 0, true, 40, false, 0},
      {"gate shut by a collect", 100, false, 40, false, 100},
      {"free purchase", 0, true, 0, true, 0},
  };
  // The balance is set afresh for each row and the gate reopened at its end, so rows do not depend
  // on each other. A refused payment must leave both the live and the saved balance as they were.
  for (const Case& c : cases) {
    AutoSaveManager::SetAndSave(c.balance);
    collect->IsReadyToSpend = c.gateOpen;
    EXPECT_EQ(collect->SpendTicket(c.price), c.paid) << c.name;
    EXPECT_EQ(Balance(), c.after) << c.name;
    EXPECT_EQ(SavedBalance(), c.after) << c.name << ": a payment saves at once";
    collect->IsReadyToSpend = true;
  }
  AutoSaveManager::SetAndSave(10);
  EXPECT_FALSE(AutoSaveManager::SpendAndSave(11));
  EXPECT_EQ(Balance(), 10);
  // In this overload the fourth argument is the amount to pay and the fifth the number of pieces
  // to fly. 11 exceeds the balance of 10 and a negative amount is refused, so only the 4 is taken.
  EXPECT_FALSE(collect->SpendTicket(nullptr, {}, 0.01f, 11, 1)) << "a buy-zone step beyond the balance";
  EXPECT_FALSE(collect->SpendTicket(nullptr, {}, 0.01f, -3, 1));
  EXPECT_TRUE(collect->SpendTicket(nullptr, {}, 0.01f, 4, 1));
  EXPECT_EQ(Balance(), 6);
  EXPECT_EQ(SavedBalance(), 10) << "a buy-zone step leaves saving to the buy zone and the auto-save";
}

TEST_F(BalanceTest, TheSpendGateStaysShutForOneSecondAfterTheLastCollect) {
  MakeLevel();
  StartLevel();
  AutoSaveManager::SetAndSave(100);
  collect->OnCollected();
  sim().RunFor(0.6);
  // Without a restart the gate would open 1.0 s after the first collect, before the check at 1.5
  // s. Restarted at 0.6 s it opens at 1.6 s, between the checks at 1.5 s and 1.7 s.
  collect->OnCollected();  // restarts the delay
  sim().RunFor(0.9);
  EXPECT_FALSE(collect->SpendTicket(10));
  sim().RunFor(0.2);
  EXPECT_TRUE(collect->SpendTicket(10));
  EXPECT_EQ(Balance(), 90);
}

TEST_F(BalanceTest, GainsRaiseTheMissionSignalWithTheDifferenceAndLossesRaiseNothing) {
  PlayerData::Instance().SetCollectedTicketAmount(25);
  MakeLevel();
  StartLevel();
  EXPECT_EQ(gains, (std::vector<std::int32_t>{25})) << "loading the saved balance at the first start";
  gains.clear();
  // A gain counts by its magnitude, so -7 raises 7. The spend of 12 and the drop to 3 are losses
  // and stay silent.
  AutoSaveManager::GainAndSave(-7);
  ASSERT_TRUE(collect->SpendTicket(12));
  AutoSaveManager::SetAndSave(3);
  EXPECT_EQ(gains, (std::vector<std::int32_t>{7}));
  EXPECT_EQ(Balance(), 3);

  // A second manager of the same run loads the same saved value: nothing is raised.
  gains.clear();
  // The balance is static and outlives its manager. The new one loads 3 over a balance of 3, a
  // difference of 0.
  sim()->Destroy(save->GetGameObject());
  sim().Step();
  sim()->CreateGameObject("AutoSave2", &level->GetTransform()).AddComponent<AutoSaveManager>();
  sim().Step();
  EXPECT_TRUE(gains.empty());
}

TEST_F(BalanceTest, TheBalanceSaturatesAndABalanceBelowZeroIsSavedAsZero) {
  MakeLevel();
  StartLevel();
  AutoSaveManager::SetAndSave(INT_MAX - 5);
  AutoSaveManager::GainAndSave(100);
  EXPECT_EQ(Balance(), INT_MAX);
  collect->OnTicketCollectedWithPlane();
  EXPECT_EQ(Balance(), INT_MAX);
  AutoSaveManager::SetAndSave(INT_MIN);
  EXPECT_EQ(Balance(), INT_MAX) << "the magnitude of the lowest int is held to the highest";
  // This setter neither takes the magnitude nor saves. The saved value is still INT_MAX from the
  // line above, so reading 0 proves that SaveAllData wrote the clamped amount.
  AutoSaveManager::SetCollectedTicketAmount(-40);
  AutoSaveManager::SaveAllData();
  EXPECT_EQ(SavedBalance(), 0);
}

TEST_F(BalanceTest, PopupGrantsPayWholeTicketValuesAndAlwaysSave) {
  DeliverRemote(R"({"incomeValuePercentage":100})");
  MakeLevel();
  StartLevel();
  ASSERT_EQ(CollectibleManager::TicketValue, 5);
  // 7 holds one whole ticket value of 5 and the remaining 2 are not paid. 3 holds none, so the
  // second grant leaves the balance at 5.
  collect->OnChestPopUpTicketCollected(7);
  EXPECT_EQ(Balance(), 5);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(collect->IsReadyToSpend);
  collect->OnChestPopUpTicketCollected(3);
  EXPECT_EQ(Balance(), 5);
  EXPECT_EQ(SavedBalance(), 5);
  EXPECT_EQ(ended, 2) << "a grant below one ticket value still ends its animation";
}

TEST_F(BalanceTest, TheProfitBoostMultipliesGainsWithoutAPile) {
  MakeLevel();
  StartLevel();
  CollectibleManager::IsProfitActive = true;
  // One ticket of value 1 counts three times under the boost, giving 3; the next one without it
  // adds 1.
  collect->OnTicketCollectedWithPlane();
  EXPECT_EQ(Balance(), 3);
  CollectibleManager::IsProfitActive = false;
  collect->OnTicketCollectedWithPlane();
  EXPECT_EQ(Balance(), 4);
  EXPECT_EQ(SavedBalance(), 0) << "saved by the next auto-save";
  sim().RunForScaled(1.05);
  EXPECT_EQ(SavedBalance(), 4);
}

}  // namespace
}  // namespace airport
