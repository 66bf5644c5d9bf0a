// The store review prompt: tries counted per install, requests at the remote intervals after the handshake.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/net/Ping.h"
#include "engine/sdk/StoreReviewSdk.h"
#include "services/gm/QorGm.h"
#include "services/review/QorRateUsController.h"
#include "tests/support/gamerun/GameRun.h"

namespace airport {
namespace {

using Lines = std::vector<std::string>;

// The tests steer the static controller through a GameRun and read the outcome from its counters,
// the run's "review" call log and the preferences. Tries are counted in the install folder, so the
// folder belongs to the fixture and two runs in one test can continue the same count.
class RateUsTest : public ::testing::Test {
 protected:
  test::TempFolder install;

  /// The controller, the review prompt's variables, and the handshake.
  static void Boot(test::GameRun& run) {
    run.AddGm();
    QorRateUsController::Initialize();
    run.Handshake();
  }
  /// One try, then time for the ping, the request and the launch to end.
  static void Try(test::GameRun& run) {
    QorRateUsController::ShowRateUs();
    // ShowRateUs returns before the store flow has ended, so a log or counter read without this
    // wait would show an unfinished attempt.
    run.RunFor(2);
  }
  // Counts requests made, not reviews launched: a request that the store refuses still leaves its
  // line in the log.
  static int Requests(test::GameRun& run) { return run.Count("review", "requestReviewFlow"); }
  static loopback::ServerDef Settings(const std::string& settings) {
    loopback::ServerDef def;
    def.settings = settings;
    return def;
  }
};

// With the default threshold of 2 the first try only counts, and the second asks. The interval of
// 3 then takes over.
TEST_F(RateUsTest, WithTheDefaultsTheSecondTryRequestsThenEveryThird) {
  test::GameServer server;
  test::GameRun run(install, server.Def());
  Boot(run);
  Try(run);
  EXPECT_EQ(Requests(run), 0);
  EXPECT_EQ(QorRateUsController::RateUsTotalTryCount(), 1);
  Try(run);
  // Comparing the whole list also fails on a repeated call or a changed order, which separate
  // counts would miss.
  EXPECT_EQ(run.Lines("review"),
            (Lines{"requestReviewFlow()", "onRequested(1)", "launchReviewFlow(1)", "onLaunched()"}));
  EXPECT_TRUE(QorRateUsController::RateUsInitialShown());
  // The first request sets the count back to zero, so the interval is measured from that request
  // and not from the first try of the install.
  EXPECT_EQ(QorRateUsController::RateUsTotalTryCount(), 0);
  EXPECT_EQ(QorRateUsController::RateUsSuccessfulShownCount(), 1);
  EXPECT_EQ(run.prefs().GetInt("qorvaneRateUsShown"), 1);
  // The review info does not outlive its launch, so the next attempt has to request its own.
  EXPECT_FALSE(QorRateUsController::PlayReviewInfo().has_value());
  std::vector<int> requestsAfter;
  for (int i = 0; i < 6; ++i) {
    Try(run);
    requestsAfter.push_back(Requests(run));
  }
  // After the first request the tries count 1, 2, 3, so the third of these six makes the second
  // request and the sixth makes the third.
  EXPECT_EQ(requestsAfter, (std::vector<int>{1, 1, 2, 2, 2, 3}));
  EXPECT_EQ(run.Count("review", "onLaunched"), 3);
  EXPECT_EQ(QorRateUsController::RateUsSuccessfulShownCount(), 3);
}

TEST_F(RateUsTest, TheRequestAndTheLaunchComeAtTheRemoteIntervals) {
  test::GameServer server(Settings(R"({"rateUsInitialThreshold":3,"rateUsInterval":4})"));
  test::GameRun run(install, server.Def());
  Boot(run);
  // Stops here if the remote values did not arrive; otherwise the loop would run on the defaults
  // of 2 and 3 and fail with misleading lists.
  ASSERT_EQ(QorRateUsController::RateUsInterval()->Value(), 4);
  std::vector<int> requests;
  std::vector<int> launches;
  for (int i = 0; i < 11; ++i) {
    Try(run);
    requests.push_back(Requests(run));
    launches.push_back(run.Count("review", "onLaunched"));
  }
  // The 3rd try asks first; from then on every 4th (the 7th and the 11th).
  EXPECT_EQ(requests, (std::vector<int>{0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3}));
  // Equal lists mean that every request had also reached its launch by the end of the same try.
  EXPECT_EQ(launches, requests);
}

TEST_F(RateUsTest, TriesBeforeTheHandshakeCountToo) {
  test::GameServer server;
  test::GameRun run(install, server.Def());
  run.AddGm();
  QorRateUsController::ShowRateUs();
  QorRateUsController::ShowRateUs();
  // Confirms the premise: the count has reached the default threshold of 2, but no handshake has
  // been made yet. The next try makes it 3, which is no multiple of 2, so the first request comes
  // with the fourth.
  ASSERT_FALSE(QorGm::IsInitialized());
  run.Handshake();
  Try(run);
  EXPECT_EQ(QorRateUsController::RateUsTotalTryCount(), 3);
  EXPECT_EQ(Requests(run), 0);
  Try(run);
  EXPECT_EQ(Requests(run), 1);
  EXPECT_EQ(QorRateUsController::RateUsTotalTryCount(), 0);
}

TEST_F(RateUsTest, SwitchedOffRemotelyTheCountGrowsAndNothingIsRequested) {
  // The switch is sent as the string "false", not as a JSON boolean, and still has to read as off.
  test::GameServer server(Settings(R"({"rateUsEnabled":"false"})"));
  {
    // The inner scope ends this run before the second one opens the same install folder.
    test::GameRun run(install, server.Def());
    Boot(run);
    // Four tries pass the threshold of 2 twice, at 2 and at 4, so zero requests can only come from
    // the switch.
    for (int i = 0; i < 4; ++i) Try(run);
    EXPECT_EQ(QorRateUsController::RateUsTotalTryCount(), 4);
    EXPECT_EQ(Requests(run), 0);
    EXPECT_FALSE(QorRateUsController::RateUsInitialShown());
  }
  // Switched on again: the count kept from before decides (5 is no multiple of 2, 6 is).
  test::GameServer on;
  test::GameRun run(install, on.Def());
  Boot(run);
  Try(run);
  EXPECT_EQ(Requests(run), 0);
  Try(run);
  EXPECT_EQ(Requests(run), 1);
}

TEST_F(RateUsTest, AFailedPingConsumesTheInitialTry) {
  test::GameServer server;
  test::GameRun run(install, server.Def());
  Boot(run);
  // Scripted after the handshake and before the tries, so the second try, which reaches the
  // threshold, meets a failing ping.
  run.pings().Script(engine::PingScript{true, 0});
  Try(run);
  Try(run);
  EXPECT_EQ(Requests(run), 0);
  EXPECT_TRUE(run.Logged("[QorRateUsController] : Ping not successful"));
  // The initial try is marked as used and the count is reset although nothing was requested, so
  // the next chance comes by the interval. The successful count stays at 0.
  EXPECT_TRUE(QorRateUsController::RateUsInitialShown());
  EXPECT_EQ(QorRateUsController::RateUsTotalTryCount(), 0);
  EXPECT_EQ(QorRateUsController::RateUsSuccessfulShownCount(), 0);
}

TEST_F(RateUsTest, StoreErrorsEndTheAttemptWithAWarning) {
  struct Case {
    // The script's first two values are the request's error and the launch's error; nullopt lets
    // that step succeed. The first case therefore ends before any launch, and the second fails in
    // it.
    engine::StoreReviewScript script;
    Lines calls;
    std::string warning;
  };
  const std::vector<Case> cases = {
      {{engine::ReviewErrorCode::ErrorRequestingFlow, std::nullopt, 0.3, 1.0},
       {"requestReviewFlow()", "onRequestFailed(2)"},
       "[QorRateUsController] [RequestReviewInfo]: Request Review Info Error: ErrorRequestingFlow"},
      {{std::nullopt, engine::ReviewErrorCode::ErrorLaunchingFlow, 0.3, 1.0},
       {"requestReviewFlow()", "onRequested(1)", "launchReviewFlow(1)", "onLaunchFailed(3)"},
       "[QorRateUsController] [LaunchReviewFlow]: Launch Review Flow Error: ErrorLaunchingFlow"},
  };
  for (const Case& c : cases) {
    // Each case needs its own install: in a shared one the second case would start with the
    // initial try already used, and two tries would not reach a request.
    test::TempFolder fresh;
    test::GameServer server;
    test::GameRun run(fresh, server.Def());
    run.sdks().StoreReview().Script(c.script);
    Boot(run);
    Try(run);
    Try(run);
    EXPECT_EQ(run.Lines("review"), c.calls);
    EXPECT_TRUE(run.Logged(c.warning)) << c.warning;
    EXPECT_FALSE(QorRateUsController::PlayReviewInfo().has_value());
    // The count rises in spite of the store's error: it follows attempts that got past the ping,
    // not completed reviews.
    EXPECT_EQ(QorRateUsController::RateUsSuccessfulShownCount(), 1);
  }
}

TEST(RateUsIntervalTest, MultiplesFollowTheSignedRemainderWithZeroNeverMatching) {
  // The quotient of the smallest value and -1 does not fit in 32 bits, so C++ leaves that
  // remainder undefined and the pair needs an answer without it. A divisor of 0 likewise has to be
  // answered before dividing.
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  struct Case {
    std::int32_t n;
    std::int32_t divisor;
    bool multiple;
  };
  const std::vector<Case> cases = {
      {6, 3, true},  {7, 3, false}, {0, 3, true},  {6, -3, true},    {-6, 3, true},   {5, 0, false},
      {0, 0, false}, {7, 1, true},  {7, -1, true}, {kMin, -1, true}, {kMin, 2, true}, {kMin, 3, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(QorRateUsController::IsMultiple(c.n, c.divisor), c.multiple) << c.n << " % " << c.divisor;
}

}  // namespace
}  // namespace airport
