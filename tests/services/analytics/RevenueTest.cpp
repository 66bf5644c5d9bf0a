// Ad revenue milestones: cached impression revenue, flushes on focus loss and by period, once per install.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/ads/QorAd.h"
#include "services/ads/QorAdController.h"
#include "services/revenue/QorvaneRevenueTracker.h"
#include "services/revenue/QorvaneRevenueTrackerController.h"
#include "tests/support/gamerun/GameRun.h"

namespace airport {
namespace {

using Lines = std::vector<std::string>;

// Builds the ad SDK's own impression record, for tests that show a scripted ad. The tests vary the
// unit and the revenue; the other fields are fixed filler.
engine::AdImpressionData Impression(const char* unit, double revenue) {
  engine::AdImpressionData d;
  d.adUnit = unit;
  d.adNetwork = "ironSource";
  d.instanceName = "Bidding";
  d.country = "US";
  d.revenue = revenue;
  return d;
}

// Builds the game's impression record, which tests raise on QorAd::ImpressionTracked directly, so
// no ad has to load or play. The revenue is in dollars: 0.02 is two cents.
QorImpressionData Paid(double revenue) {
  return QorImpressionData("interstitial", "ironSource", revenue, "USD", "Bidding", "US", "DefaultInterstitial", "");
}

// Impressions are cached in the tracker, a flush adds them to sums in the preferences, and a
// milestone event goes out when its sum is high enough. Each milestone has its own sum and its own
// sent flag, keyed by a suffix such as "_03" for 0.03 dollars.
class RevenueTest : public ::testing::Test {
 protected:
  test::TempFolder install;

  /// Controller, attribution, revenue tracker (flushing every `period` s) and the static connectors.
  static QorvaneRevenueTrackerController& Boot(test::GameRun& run, int period = 600, bool sendFacebook = true) {
    run.AddGm();
    run.AddAttribution();
    auto& tracker = run.AddRevenueTracker([&](QorvaneRevenueTrackerController& t) {
      // The default of 600 s is longer than any test here runs, so a periodic flush happens only
      // where a test passes a shorter period.
      t._revenueFlushIntervalInSeconds = period;
      t._sendFacebook = sendFacebook;
    });
    test::GameRun::StartStaticConnectors();
    return tracker;
  }
  /// How many times `event` reached each destination: attribution, social network, analytics backend.
  static std::vector<int> Sent(test::GameRun& run, const std::string& event) {
    return {run.EventCount("attribution", event), run.EventCount("social", event), run.EventCount("analytics", event)};
  }
  static float Stored(test::GameRun& run, const std::string& suffix) {
    // The fallback of -1 tells a sum that was never stored from one that was reset to 0 after its
    // milestone was sent.
    return run.prefs().GetFloat(std::string(QorvaneRevenueTracker::AmountKeyPrefix) + suffix, -1);
  }
  static int SentFlag(test::GameRun& run, const std::string& suffix) {
    return run.prefs().GetInt(std::string(QorvaneRevenueTracker::SentKeyPrefix) + suffix, -1);
  }
  static const std::vector<int> kOnEach;
  static const std::vector<int> kNowhere;
};
// Comparing with exact counts also catches an event that reaches a destination twice.
const std::vector<int> RevenueTest::kOnEach = {1, 1, 1};
const std::vector<int> RevenueTest::kNowhere = {0, 0, 0};

TEST_F(RevenueTest, ThreeAndAHalfCentsThenAFocusLossReachTheFirstMilestoneOnceAcrossRestarts) {
  test::GameServer server;
  {
    test::GameRun run(install, server.Def());
    Boot(run);
    run.StartAds();
    run.Handshake();
    QorAdController& ads = run.controller();
    // Together the two ads earn 0.02 + 0.015 = 0.035, which is past the 0.03 milestone and short
    // of the 0.05 one.
    run.ads().ScriptImpression(engine::AdUnitType::Interstitial, Impression("interstitial", 0.02));
    run.ads().ScriptImpression(engine::AdUnitType::RewardedVideo, Impression("rewarded_video", 0.015));
    ASSERT_TRUE(run.RunUntil([&] { return ads.IsInterstitialReady() && ads.IsRewardedVideoReady(); }, 5));
    // Without this the cooldown could hold the interstitial back, and StartInterstitial has to
    // answer "AdStarted" at once.
    ads.RemoveInterstitialCooldown();
    ASSERT_EQ(ads.StartInterstitial(), "AdStarted");
    ASSERT_TRUE(run.RunUntil([&] { return run.trace().Count("AdFinished(Interstitial,Watched)") == 1; }, 5));
    // Readiness is awaited again because the interstitial has played since the first wait.
    ASSERT_TRUE(run.RunUntil([&] { return ads.IsRewardedVideoReady(); }, 5));
    ads.StartRewarded("coins");
    ASSERT_TRUE(run.RunUntil([&] { return run.trace().Count("AdFinished(RewardedVideo,Watched)") == 1; }, 5));

    // Cached only: nothing is added or sent before a flush.
    EXPECT_EQ(Sent(run, "revenue_reached_03"), kNowhere);
    EXPECT_EQ(Stored(run, "_03"), -1);
    run.world().SendApplicationFocus(false);
    EXPECT_EQ(Sent(run, "revenue_reached_03"), kOnEach);
    // Sending a milestone clears its own sum and sets its flag; the 0.05 milestone keeps the full
    // 0.035 for later.
    EXPECT_EQ(Stored(run, "_03"), 0.0f);
    EXPECT_EQ(SentFlag(run, "_03"), 1);
    EXPECT_FLOAT_EQ(Stored(run, "_05"), 0.02f + 0.015f);
    EXPECT_EQ(Sent(run, "revenue_reached_05"), kNowhere);
    // A second focus loss with nothing cached sends nothing more.
    run.world().SendApplicationFocus(true);
    run.world().SendApplicationFocus(false);
    EXPECT_EQ(Sent(run, "revenue_reached_03"), kOnEach);
  }
  // The new run opens the same install with empty event logs, so a count of zero for 0.03 shows
  // that the stored flag stopped a second send.
  test::GameRun run(install, server.Def());
  auto& tracker = Boot(run);
  run.Handshake();
  run.RunFor(0.5);
  EXPECT_EQ(Sent(run, "revenue_reached_03"), kNowhere);
  // The next two cents cross the second milestone with the sum kept from the first run.
  QorAd::ImpressionTracked.Raise(Paid(0.02));
  run.world().SendApplicationFocus(false);
  EXPECT_EQ(Sent(run, "revenue_reached_03"), kNowhere);
  EXPECT_EQ(Sent(run, "revenue_reached_05"), kOnEach);
  EXPECT_EQ(tracker.TrackedRevenues()->size(), 0u);
}

TEST_F(RevenueTest, ASumLeftByAnEarlierRunIsSentAfterTheNextHandshake) {
  test::GameServer server;
  {
    test::GameRun earlier(install);
    (void)earlier.prefs().SetFloat("QorGMRevenueTrackerAmount_10", 0.12f);
  }
  test::GameRun run(install, server.Def());
  Boot(run);
  run.Handshake();
  // Sent by the handshake's action, without any impression.
  EXPECT_EQ(Sent(run, "revenue_reached_10"), kOnEach);
  EXPECT_EQ(Stored(run, "_10"), 0.0f);
  EXPECT_EQ(SentFlag(run, "_10"), 1);
  // The 0.12 was stored under "_10" alone. The sums are independent, so the lower milestones do
  // not see it.
  EXPECT_EQ(Sent(run, "revenue_reached_03"), kNowhere);
}

TEST_F(RevenueTest, WithTheSocialNetworkSwitchedOffMilestonesReachTheOtherTwo) {
  test::GameRun run(install);
  Boot(run, 600, /*sendFacebook=*/false);
  run.RunFor(0.1);
  // One impression of 0.06 crosses two milestones in a single flush, and both are sent. No
  // handshake is made: a flush on focus loss does not depend on it.
  QorAd::ImpressionTracked.Raise(Paid(0.06));
  run.world().SendApplicationFocus(false);
  EXPECT_EQ(Sent(run, "revenue_reached_03"), (std::vector<int>{1, 0, 1}));
  EXPECT_EQ(Sent(run, "revenue_reached_05"), (std::vector<int>{1, 0, 1}));
  EXPECT_EQ(Sent(run, "revenue_reached_10"), kNowhere);
}

TEST_F(RevenueTest, WithoutTheAttributionConnectorTheOthersStillHearTheMilestone) {
  test::GameRun run(install);
  run.AddRevenueTracker();
  test::GameRun::StartStaticConnectors();
  run.RunFor(0.1);
  // Exactly 0.03 is enough, so a milestone counts as reached at its amount and not only above it.
  QorAd::ImpressionTracked.Raise(Paid(0.03));
  run.world().SendApplicationFocus(false);
  EXPECT_EQ(Sent(run, "revenue_reached_03"), (std::vector<int>{0, 1, 1}));
}

TEST_F(RevenueTest, ThePeriodicFlushStartsWithTheHandshakeAndFollowsScaledTime) {
  test::GameServer server;
  test::GameRun run(install, server.Def());
  Boot(run, /*period=*/5);
  run.Step();
  // Earned before the handshake and still part of the sum: 0.01 + 0.025 = 0.035 crosses 0.03 at
  // the first periodic flush.
  QorAd::ImpressionTracked.Raise(Paid(0.01));
  run.Handshake();
  const double start = run.world().Time().unscaledTime;
  QorAd::ImpressionTracked.Raise(Paid(0.025));
  ASSERT_TRUE(run.RunUntil([&] { return Sent(run, "revenue_reached_03") == kOnEach; }, 7));
  // The send comes one full period after the handshake, which also rules out that the handshake
  // itself or the impression triggered it.
  EXPECT_NEAR(run.world().Time().unscaledTime - start, 5, 0.1);
  // At time scale 0 the period stands still.
  QorAd::ImpressionTracked.Raise(Paid(0.02));
  run.world().SetTimeScale(0);
  // Six seconds exceed the 5 s period, so a timer on unscaled time would have flushed by now. The
  // sum would be 0.035 + 0.02 = 0.055, past the milestone.
  run.RunFor(6);
  EXPECT_EQ(Sent(run, "revenue_reached_05"), kNowhere);
  run.world().SetTimeScale(1);
  // The period resumes where it stopped, so what is left of it fits within the 6 s limit.
  ASSERT_TRUE(run.RunUntil([&] { return Sent(run, "revenue_reached_05") == kOnEach; }, 6));
}

}  // namespace
}  // namespace airport
