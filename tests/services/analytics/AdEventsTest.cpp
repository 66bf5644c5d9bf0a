// Ads driven through the simulated ads SDK: the exact events each analytics destination receives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/ads/QorAdController.h"
#include "tests/support/gamerun/GameRun.h"

namespace airport {
namespace {

using Lines = std::vector<std::string>;

class AdEventsTest : public ::testing::Test {
 protected:
  test::TempFolder install;

  /// The game's start: controller, hub, attribution, revenue tracker, static connectors, ads;
  /// then the handshake and full ads.
  static void Boot(test::GameRun& run) {
    run.AddGm();
    run.AddHub();
    run.AddAttribution();
    run.AddRevenueTracker();
    test::GameRun::StartStaticConnectors();
    run.StartAds();
    run.Handshake();
    ASSERT_TRUE(run.RunUntil(
        [&] { return run.controller().IsInterstitialReady() && run.controller().IsRewardedVideoReady(); }, 5));
    run.RunFor(1);
    run.ClearCalls();
  }
};

TEST_F(AdEventsTest, AnInterstitialAndARewardedVideoGiveTheEventsOfEachDestination) {
  test::GameServer server;
  test::GameRun run(install, server.Def());
  Boot(run);

  QorAdController& ads = run.controller();
  ads.RemoveInterstitialCooldown();
  ASSERT_EQ(ads.StartInterstitial(), "AdStarted");
  ASSERT_TRUE(run.RunUntil([&] { return run.trace().Count("AdFinished(Interstitial,Watched)") == 1; }, 5));
  ASSERT_TRUE(run.RunUntil([&] { return ads.IsRewardedVideoReady(); }, 5));
  ads.StartRewarded("coins");
  ASSERT_TRUE(run.RunUntil([&] { return run.trace().Count("AdFinished(RewardedVideo,Watched)") == 1; }, 5));
  run.RunFor(1);

  // The engine's analytics service, through the hub: attempts, shows, impressions (revenue in
  // ten-thousandths of a dollar), and the rewarded video's details with its numeric result.
  EXPECT_EQ(run.Lines("engineAnalytics"),
            (Lines{"recordEvent(InterstitialAttempt, )", "recordEvent(InterstitialShow, )",
                   "recordEvent(mobile_content_view, content_type=interstitial;currency_type=USD;valueToSum=20)",
                   "recordEvent(RewardedShow, )",
                   "recordEvent(mobile_content_view, content_type=rewarded_video;currency_type=USD;valueToSum=20)",
                   "recordEvent(RewardedVideoDetails, Reason=coins;Result=0)"}));
  // The social network: the two shows and each impression's unscaled revenue as a purchase.
  const std::string purchase = "logPurchase(" + engine::SdkArg(static_cast<double>(0.002f)) + ", USD, null)";
  EXPECT_EQ(run.Lines("social"), (Lines{"logAppEvent(InterstitialShow, null, null)", purchase,
                                        "logAppEvent(RewardedShow, null, null)", purchase}));
  // The analytics backend: the shows, and two events per impression.
  const auto impression = [](const std::string& event, const std::string& unit) {
    return "logEvent(" + event + ", ad_platform=ironSource, ad_source=ironSource, ad_unit_name=" + unit +
           ", ad_format=Bidding, currency=USD, value=0.002)";
  };
  EXPECT_EQ(run.Lines("analytics"), (Lines{"logEvent(InterstitialShow)", impression("ad_impression", "interstitial"),
                                           impression("custom_ad_impression", "interstitial"), "logEvent(RewardedShow)",
                                           impression("ad_impression", "rewarded_video"),
                                           impression("custom_ad_impression", "rewarded_video")}));
  // The attribution SDK: attempts and shows as events, impressions as ad revenue only, and the
  // rewarded details with the result's name.
  const auto revenue = [](const std::string& unit, const std::string& placement) {
    return "logAdRevenue(ironSource, 1, 0.002, USD, ad_format=Bidding;ad_network=ironSource;ad_unit=" + unit +
           ";country=US;currency=USD;ecpmPayload=;placement=" + placement + ";revenue=0.002)";
  };
  EXPECT_EQ(run.Lines("attribution"),
            (Lines{"sendEvent(InterstitialAttempt, null)", "sendEvent(InterstitialShow, null)",
                   revenue("interstitial", "DefaultInterstitial"), "sendEvent(RewardedAttempt, null)",
                   "sendEvent(RewardedShow, null)", revenue("rewarded_video", "DefaultRewardedVideo"),
                   "sendEvent(RewardedVideoDetails, Reason=coins;Result=Watched)"}));
}

TEST_F(AdEventsTest, ABannerFillIsWatchedOnTheHubAndTheAttributionOnly) {
  test::GameRun run(install);
  run.AddHub();
  run.AddAttribution();
  test::GameRun::StartStaticConnectors();
  run.StartAds();
  ASSERT_TRUE(run.RunUntil([&] { return run.ad().IsBannerReady(); }, 5));
  run.RunFor(1);
  EXPECT_EQ(run.trace().Count("AdRequestResult(Banner,Fill)"), 1);
  EXPECT_EQ(run.EventCount("engineAnalytics", "BannerWatched"), 1);
  EXPECT_EQ(run.EventCount("attribution", "BannerWatched"), 1);
  EXPECT_EQ(run.Count("social", "logAppEvent"), 0);
  EXPECT_EQ(run.EventCount("analytics", "BannerWatched"), 0);
}

TEST_F(AdEventsTest, ARewardedVideoThatNeverFillsIsNotReadyOnTheAttributionAndDetailsNowhere) {
  test::GameRun run(install);
  run.AddHub();
  run.AddAttribution();
  test::GameRun::StartStaticConnectors();
  run.ads().ScriptRewardedAvailability({false, 0.1});
  run.ads().ScriptRewardedAvailability({false, 1000});
  run.StartAds();
  run.RunFor(1);
  run.ClearCalls();
  run.controller().StartRewarded("coins");
  ASSERT_TRUE(run.RunUntil([&] { return run.trace().Count("AdFinished(RewardedVideo,NotAvailable)") == 1; }, 8));
  run.RunFor(1);
  EXPECT_EQ(run.Lines("attribution"), (Lines{"sendEvent(RewardedAttempt, null)", "sendEvent(RewardedNotReady, null)"}));
  EXPECT_EQ(run.Lines("engineAnalytics"), Lines{});
  EXPECT_EQ(run.Lines("social"), Lines{});
}

}  // namespace
}  // namespace airport
