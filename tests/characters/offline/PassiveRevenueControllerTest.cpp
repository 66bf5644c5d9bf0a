// Offline income: one period's amount per airport from its opened buildings, the welcome-back
// popup and its rows on the wall clock (a jump forward and a clock set back), and payments that
// lose nothing and cannot overflow.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "airport/game/InGameController.h"
#include "characters/offline/PassiveRevenueController.h"
#include "economy/records/AirportDataRecorder.h"
#include "engine/core/DateTime.h"
#include "tests/characters/support/TicketLevel.h"
#include "tests/support/NavigationViews.h"
#include "ui/navigation/PopupManager.h"

namespace airport {
namespace {

// The ids come from rows 0 and 1 of the recorder's airport map, so the tests use whatever airports
// that map lists first.
const std::string kA1{AirportDataRecorder::_airportMap[0].id};
const std::string kA2{AirportDataRecorder::_airportMap[1].id};
// Clock jumps are counted in ticks. The default period of 10800 seconds is 3 * kHour.
constexpr engine::Ticks kHour = 3600 * engine::DateTime::kTicksPerSecond;

// Tests follow one order: MakeWorld, then Open to add buildings, Quit to stamp the time of
// leaving, Jump to move the wall clock, and a raised GameStarted to let the controller decide on
// the popup. Amounts are read through static calls that work on the shared PlayerData, so Open
// also works without a level, as the first test shows.
class PassiveRevenueTest : public test::TicketLevelTest {
 protected:
  /// The feature on, the level with its managers, the popup manager and the offline controller.
  void MakeWorld(const std::string& remote = R"({"newAirportsEnabled":true})") {
    // The remote values go in before the level and the controller are created, so both start with
    // the settings under test.
    DeliverRemote(remote);
    MakeLevel();
    engine::World& w = sim().world();
    popups = &w.CreateGameObject("UI").AddComponent<PopupManager>();
    test::AddViews<PopupView>(*popups, {PassiveRevenueController::WelcomeBackPopUp});
    offline = &w.CreateGameObject("Offline").AddComponent<PassiveRevenueController>();
    // Each airport in the map gets a reward record dated now with both flags false, before the
    // level starts.
    for (const auto& entry : AirportDataRecorder::_airportMap)
      PlayerData::Instance().AirportPassiveRewardData()->Add(
          AirportPassiveRewardData{std::string(entry.id), false, false, Now()});
    StartLevel();
  }
  /// The airport's three stages with `opened` buildings of `total` each.
  static void Open(const std::string& airportId, int checkIn, int security, int gate, int total = 4) {
    // Nothing here removes earlier records, so a test that changes an airport's counts clears the
    // metadata first. A count of 0 still adds a record, which gives an airport that is known but
    // has no opened building.
    const auto records = PlayerData::Instance().AirportMetadata();
    for (const auto& [stage, opened] : {std::pair{0, checkIn}, {1, security}, {2, gate}})
      records->Add(AirportMetadata{
          airportId, std::string(AirportDataRecorder::_stageMap[static_cast<std::size_t>(stage)].id), total, opened});
  }
  engine::Ticks Now() { return sim().Clock().LocalNow(); }
  // Moves the wall clock without running a frame. A negative value sets the clock back.
  void Jump(engine::Ticks by) { sim().Clock().SetUtcNow(sim().Clock().UtcNow() + by); }
  // Only the exit date is stored and the world stays up. A test that skips this call stands for a
  // game that was never left.
  void Quit() { PlayerData::Instance().SetDateOfExitGame(Date{Now(), DateKind::Local}); }
  static AirportIncomeRow Row(const std::string& id) {
    // An id without a row gives a default-constructed row, not a failure, so tests check isActive
    // before they rely on an amount.
    for (const AirportIncomeRow& row : PassiveRevenueController::WelcomeBackData())
      if (row.airportId == id) return row;
    return {};
  }
  // The popup may be on screen already or still behind another one, so both the active content and
  // the waiting entries are searched.
  [[nodiscard]] bool WelcomeBackQueued() const {
    if (popups->ActiveContentType() == PassiveRevenueController::WelcomeBackPopUp) return true;
    for (const ViewInfo& entry : popups->Waiting())
      if (entry.Params->ContentType == PassiveRevenueController::WelcomeBackPopUp) return true;
    return false;
  }

  PopupManager* popups = nullptr;
  PassiveRevenueController* offline = nullptr;
};

TEST_F(PassiveRevenueTest, OnePeriodsAmountFollowsTheOpenedBuildingsAndTheTunables) {
  struct Case {
    const char* name;
    const char* remote;
    float expected;
  };
  // With 4 + 3 + 3 = 10 opened buildings and a ticket value of 1, the defaults give 2 x 10 / 8.5 x
  // 10800, about 25411.8. Modifier 50 gives about 12705.9, and a period of 3600 seconds about
  // 8470.6. The last case sends modifier 100 explicitly, so the 50 of the case before cannot carry
  // over.
  const Case cases[] = {
      {"defaults", R"({"newAirportsEnabled":true})", 2.0f * 10.0f * 1.0f / 8.5f * 10800.0f},
      {"modifier 50 halves it", R"({"newAirportsEnabled":true,"passiveIncomeModifier":50})",
       2.0f * 10.0f / 8.5f * 0.5f * 10800.0f},
      {"a one-hour period", R"({"newAirportsEnabled":true,"passiveIncomeModifier":100,"incomeAirportTimer":3600})",
       2.0f * 10.0f / 8.5f * 3600.0f},
  };
  // TicketValue is static and a factor of the amount. Setting it to 1 keeps the expected values
  // independent of the economy.
  CollectibleManager::TicketValue = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DeliverRemote(c.remote);
    PlayerData::Instance().AirportMetadata()->Clear();
    Open(kA1, 4, 3, 3);
    // The tolerance is relative, about 0.025 on 25411.8, because the float result may differ in
    // its last digits with the order of the factors.
    EXPECT_NEAR(PassiveRevenueController::CalculatePassiveRevenue(kA1), c.expected, c.expected * 1e-6f);
  }
  // One building at check-in alone is compared with ten spread over three stages, so a weight per
  // stage would break the factor of ten.
  Open(kA2, 1, 0, 0);
  const float one = PassiveRevenueController::CalculatePassiveRevenue(kA2);
  PlayerData::Instance().AirportMetadata()->Clear();
  Open(kA2, 4, 3, 3);
  EXPECT_NEAR(PassiveRevenueController::CalculatePassiveRevenue(kA2), 10.0f * one, one * 1e-4f)
      << "ten buildings earn ten times one, however they are spread";
  // An empty id is told apart from an unknown one: -1 for no airport given, 0 for an airport
  // without records.
  EXPECT_EQ(PassiveRevenueController::CalculatePassiveRevenue(""), -1.0f);
  EXPECT_EQ(PassiveRevenueController::CalculatePassiveRevenue("unknown-airport"), 0.0f);
}

TEST_F(PassiveRevenueTest, ACollectPaysTheAmountShownToTheTicket) {
  MakeWorld(R"({"newAirportsEnabled":true,"incomeValuePercentage":100})");
  // The figures below depend on a ticket value of 5, so the test stops here if the remote
  // percentage leads to another one.
  ASSERT_EQ(CollectibleManager::TicketValue, 5);
  Open(kA1, 4, 3, 3);
  const AirportIncomeRow row = Row(kA1);
  ASSERT_TRUE(row.isActive);
  EXPECT_EQ(row.amount, 127059) << "2 x 10 x 5 / 8.5 x 10800, rounded half to even";
  // The bonus is half the amount in integer arithmetic: 127059 * 50 / 100 is 63529, with the half
  // dropped, which makes 190588.
  EXPECT_EQ(row.rewardedAmount, 127059 + 127059 * 50 / 100);
  EXPECT_NEAR(row.completion, 10.0f / 12.0f, 1e-6f);
  EXPECT_EQ(PassiveRevenueController::CollectAirportMoney(kA1), 127059);
  // Whole tickets of 5 would cover 25411 x 5 = 127055 and lose the last 4.
  EXPECT_EQ(Balance(), 127059) << "not 127,055: the remainder below one ticket value is paid too";
  EXPECT_EQ(SavedBalance(), 127059);
  EXPECT_EQ(PassiveRevenueController::CollectAirportMoney(kA1), 0) << "once per period";
  EXPECT_EQ(Balance(), 127059);
}

TEST_F(PassiveRevenueTest, HugeRemoteInputsAreClampedAndNothingOverflows) {
  MakeWorld(R"({"newAirportsEnabled":true,"incomeValuePercentage":2147483647,"passiveIncomeModifier":2147483647,)"
            R"("incomeAirportTimer":2147483647,"passengerIdleDuration":-2147483647})");
  // All three stages have 40 of 40 buildings opened, so the building count adds to the pressure of
  // the remote values. The period is cut to 30 days, which is 2592000 seconds.
  Open(kA1, 40, 40, 40, 40);
  EXPECT_EQ(PassiveRevenueController::IncomeAirportTimer(), 30 * 24 * 3600);
  const AirportIncomeRow row = Row(kA1);
  EXPECT_EQ(row.amount, INT_MAX);
  // Half as much again on top of INT_MAX does not fit in 32 bits, so the rewarded amount has to
  // stop at the same limit.
  EXPECT_EQ(row.rewardedAmount, INT_MAX);
  EXPECT_EQ(PassiveRevenueController::CollectAirportMoney(kA1, true), INT_MAX);
  EXPECT_EQ(Balance(), INT_MAX);
  DeliverRemote(R"({"incomeAirportTimer":-5})");
  EXPECT_EQ(PassiveRevenueController::IncomeAirportTimer(), 60) << "a period is never shorter than a minute";
}

TEST_F(PassiveRevenueTest, TwoHoursAwayPaysEachAirportsPeriodAndAClockSetBackPaysNothing) {
  MakeWorld();
  Open(kA1, 4, 3, 3);
  Open(kA2, 1, 1, 0);
  Quit();
  // Two hours is shorter than the three-hour period, yet each airport pays one whole period's
  // amount, not two thirds of it.
  Jump(2 * kHour);
  InGameController::GameStarted.Raise();
  EXPECT_TRUE(WelcomeBackQueued());
  EXPECT_NEAR(PassiveRevenueController::CalculateTimeDifference(), 7200.0, 1e-6);
  std::int32_t expected = 0;
  for (const std::string& id : {kA1, kA2}) {
    const AirportIncomeRow row = Row(id);
    EXPECT_TRUE(row.isActive && !row.isCollected) << id;
    EXPECT_EQ(row.amount,
              static_cast<std::int32_t>(std::lround(PassiveRevenueController::CalculatePassiveRevenue(id))));
    expected += row.amount;
    EXPECT_EQ(PassiveRevenueController::CollectAirportMoney(id), row.amount);
  }
  EXPECT_EQ(Balance(), expected);
  EXPECT_FALSE(Row(std::string(AirportDataRecorder::_airportMap[2].id)).isActive)
      << "an airport never built earns nothing";

  // Collected, then the game is left and the clock goes back two hours.
  popups->CloseNow();
  // The popup of the first return is removed from the screen and the queue. Otherwise
  // WelcomeBackQueued would still find it after the second GameStarted.
  popups->EmptyQueue();
  Quit();
  // The exit and the collection now lie two hours in the future. The time away has to come out as
  // 0, not -7200 seconds.
  Jump(-2 * kHour);
  InGameController::GameStarted.Raise();
  EXPECT_FALSE(WelcomeBackQueued()) << "no time away";
  EXPECT_EQ(PassiveRevenueController::CalculateTimeDifference(), 0.0);
  EXPECT_EQ(PassiveRevenueController::CollectAirportMoney(kA1), 0);
  EXPECT_EQ(Balance(), expected);
  const AirportIncomeRow back = Row(kA1);
  EXPECT_TRUE(back.isCollected);
  // Measured from the old collection time, the wait would be 10800 + 7200 = 18000 seconds.
  EXPECT_NEAR(back.secondsLeft, 10800.0, 1.0) << "the collection counts as made now: at most one period to wait";

  // One minute short of three hours after the set-back. The next jump adds two minutes and so ends
  // one minute past the period.
  Jump(3 * kHour - kHour / 60);
  EXPECT_TRUE(Row(kA1).isCollected);
  Jump(kHour / 30);
  EXPECT_FALSE(Row(kA1).isCollected) << "more than one period since the collection";
  EXPECT_GT(PassiveRevenueController::CollectAirportMoney(kA1), 0);
}

TEST_F(PassiveRevenueTest, APeriodIsOverOnceItsSecondsHavePassed) {
  MakeWorld();
  Open(kA1, 1, 1, 1);
  ASSERT_TRUE(Row(kA1).isActive);
  ASSERT_GT(PassiveRevenueController::CollectAirportMoney(kA1), 0);
  // Tests the exact boundary: after 10799 seconds one is left, and at 10800 the period counts as
  // over, so equality is enough.
  Jump(3 * kHour - engine::DateTime::kTicksPerSecond);
  const AirportIncomeRow waiting = Row(kA1);
  EXPECT_TRUE(waiting.isCollected);
  EXPECT_NEAR(waiting.secondsLeft, 1.0, 1e-6);
  Jump(engine::DateTime::kTicksPerSecond);
  EXPECT_FALSE(Row(kA1).isCollected) << "three hours since the collection: the next period can be collected";
}

TEST_F(PassiveRevenueTest, NoPopupOnAFirstRunWithoutBuildingsOrWithTheFeatureOff) {
  MakeWorld();
  Open(kA1, 1, 0, 0);
  // Time passes and a building is open, but Quit was not called, so there is no exit to measure
  // from.
  Jump(kHour);
  InGameController::GameStarted.Raise();
  EXPECT_FALSE(WelcomeBackQueued()) << "the game was never left";

  PlayerData::Instance().AirportMetadata()->Clear();
  Open(kA1, 0, 0, 0);
  // This time the game is left for an hour, so the missing buildings are what holds the popup
  // back.
  Quit();
  Jump(kHour);
  InGameController::GameStarted.Raise();
  EXPECT_FALSE(WelcomeBackQueued()) << "no airport has an opened building";
  EXPECT_FALSE(Row(kA1).isActive);
}

TEST_F(PassiveRevenueTest, SwitchedOffNothingOpensAndNothingPays) {
  MakeWorld(R"({"newAirportsEnabled":false})");
  // Ten buildings and two hours away would pay with the feature on, so the switch is what makes
  // the difference.
  Open(kA1, 4, 3, 3);
  Quit();
  Jump(2 * kHour);
  InGameController::GameStarted.Raise();
  EXPECT_FALSE(WelcomeBackQueued());
  EXPECT_TRUE(PassiveRevenueController::WelcomeBackData().empty());
  EXPECT_EQ(PassiveRevenueController::CollectAirportMoney(kA1), 0);
  EXPECT_EQ(Balance(), 0);
}

}  // namespace
}  // namespace airport
