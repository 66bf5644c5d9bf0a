// The analytics hub and its engine-analytics connector: first-time reports, filters, event building, failures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/ads/QorAd.h"
#include "services/ads/QorAdController.h"
#include "services/analytics/QorAnalyticsController.h"
#include "tests/support/gamerun/GameRun.h"

namespace airport {
namespace {

using Lines = std::vector<std::string>;
using Hub = QorAnalyticsController;

class HubTest : public ::testing::Test {
 protected:
  // Shared by the runs of one test, which the once-per-install tests rely on: the second run finds
  // the preferences of the first.
  test::TempFolder install;

  // Counts what arrived at the engine's analytics service, which can be less than what the hub
  // raised.
  static int Recorded(test::GameRun& run, const std::string& event) { return run.EventCount("engineAnalytics", event); }
};

TEST_F(HubTest, FirstOpenIsReportedOnceAfterTheInstallsFirstHandshake) {
  test::GameServer server;
  {
    test::GameRun run(install, server.Def());
    run.AddGm();
    run.AddHub();
    // Gives the hub time to start and connect its connector before the handshake is awaited.
    // Otherwise FirstOpen could be raised with no connector listening, as the next test shows.
    run.RunFor(0.05);
    run.Handshake();
    run.Step();
    EXPECT_EQ(Recorded(run, "FirstOpen"), 1);
  }
  test::GameRun later(install, server.Def());
  later.AddGm();
  later.AddHub();
  later.Handshake();
  later.RunFor(0.5);
  // The first run marked the install as opened, so a second handshake on the same folder reports
  // nothing.
  EXPECT_EQ(Recorded(later, "FirstOpen"), 0);
}

TEST_F(HubTest, AHandshakeBeforeTheHubStartsRaisesFirstOpenBeforeAnyConnectorListens) {
  test::GameServer server;
  test::GameRun run(install, server.Def());
  run.AddGm();
  run.Handshake();
  std::vector<std::string> heard;
  // The probe listens from before the hub exists, so it hears the report that the connector
  // misses. The two expectations together tell a report that was raised and lost from one that was
  // never raised.
  engine::ScopedConnection probe = Hub::ReportSent.Add(
      engine::World::CurrentOwner(),
      [&](const std::string& name, std::optional<float>, const AnalyticsParameters&) { heard.push_back(name); });
  run.AddHub();
  run.RunFor(0.5);
  EXPECT_EQ(heard, Lines{"FirstOpen"});
  EXPECT_EQ(Recorded(run, "FirstOpen"), 0);
}

TEST_F(HubTest, FirstLevelCompletedIsReportedOncePerInstall) {
  {
    test::GameRun run(install);
    run.AddHub();
    EXPECT_FALSE(Hub::IsFirstLevelCompleted());
    Hub::ReportFirstLevelCompleted();
    // The second report must be ignored within the same run. The saved flag of 1 is what extends
    // this to later runs on the install.
    Hub::ReportFirstLevelCompleted();
    EXPECT_EQ(Recorded(run, "FirstLevelCompleted"), 1);
    EXPECT_EQ(run.prefs().GetInt("gmFirstLevelCompleted"), 1);
  }
  test::GameRun run(install);
  run.AddHub();
  Hub::ReportFirstLevelCompleted();
  EXPECT_EQ(Recorded(run, "FirstLevelCompleted"), 0);
}

TEST_F(HubTest, TheLegacyFirstLevelKeyMeansTheLevelWasAlreadyReported) {
  test::GameRun run(install);
  (void)run.prefs().SetInt("facebookFirstLevelCompleted", 0);  // only its presence counts
  run.AddHub();
  EXPECT_TRUE(Hub::IsFirstLevelCompleted());
  // The old key is read but not removed.
  EXPECT_TRUE(run.prefs().HasKey("facebookFirstLevelCompleted"));
  Hub::ReportFirstLevelCompleted();
  EXPECT_EQ(Recorded(run, "FirstLevelCompleted"), 0);
}

TEST_F(HubTest, ReportsBeforeTheHubStartedReachNoConnector) {
  test::GameRun run(install);
  Hub::Report("Early");
  run.AddHub();
  // Sent right after the hub is added, with no frame between, so the connector must be listening
  // by the time AddHub returns. The earlier report is lost, not queued for later.
  Hub::Report("ActivatedBuilding");
  EXPECT_EQ(Recorded(run, "Early"), 0);
  EXPECT_EQ(Recorded(run, "ActivatedBuilding"), 1);
}

TEST_F(HubTest, OnlyBannerFillsRewardedFinishesWithASourceAndValidImpressionsPassOn) {
  test::GameRun run(install);
  run.AddHub();
  // Removes the calls made while starting, so the empty list expected below speaks for the events
  // raised here.
  run.ClearCalls();
  QorAdController::AdRequestResult.Raise(AdFormat::Banner, AdNetworkResult::NoFill);
  QorAdController::AdRequestResult.Raise(AdFormat::Interstitial, AdNetworkResult::Fill);
  QorAdController::AdRequestResult.Raise(AdFormat::RewardedVideo, AdNetworkResult::Fill);
  QorAdController::RewardedVideoFinished.Raise("", AdUserResult::Watched, {});
  // Two ways to be invalid: this impression has no currency and the next one has no ad unit.
  QorAd::ImpressionTracked.Raise(QorImpressionData("interstitial", "net", 0.1, "", "", "", "", ""));
  QorAd::ImpressionTracked.Raise(QorImpressionData("", "net", 0.1, "USD", "", "", "", ""));
  QorAdController::AdStarted.Raise(AdFormat::Banner);
  EXPECT_EQ(run.Lines("engineAnalytics"), Lines{});
  EXPECT_TRUE(run.Logged("[QorAnalyticsController] : Video source is EMPTY!"));
  EXPECT_TRUE(run.Logged("[QorAnalyticsController] [OnImpressionTrackedEvent]: ImpressionData is invalid."));

  // The accepted counterparts show that the silence above came from the filters and not from a hub
  // that hears nothing.
  QorAdController::AdRequestResult.Raise(AdFormat::Banner, AdNetworkResult::Fill);
  QorAdController::InterstitialStartAttempted.Raise();
  EXPECT_EQ(run.Lines("engineAnalytics"),
            (Lines{"recordEvent(BannerWatched, )", "recordEvent(InterstitialAttempt, )"}));
}

TEST_F(HubTest, AFullscreenImpressionIsAnInterstitialContentViewInTenThousandthsOfADollar) {
  test::GameRun run(install);
  run.AddHub();
  run.ClearCalls();
  QorAd::ImpressionTracked.Raise(QorImpressionData("Fullscreen", "net", 0.0012, "USD", "", "", "", ""));
  // The unit Fullscreen is reported as Interstitial. The revenue becomes a float and is then
  // multiplied by 10000, so 0.0012 gives 12.000001 and not 12; the check after this one pins that
  // arithmetic.
  EXPECT_EQ(
      run.Lines("engineAnalytics"),
      Lines{"recordEvent(mobile_content_view, content_type=Interstitial;currency_type=USD;valueToSum=12.000001)"});
  EXPECT_EQ(static_cast<float>(0.0012) * 10000.0f, 12.000001f);
  EXPECT_TRUE(run.Logged("[QorAnalyticsController] [OnImpressionTracked]: Publisher Revenue: 0.0012"));
}

TEST_F(HubTest, ParametersPassAsTextWithoutNullsAndAGivenValueToSumWins) {
  test::GameRun run(install);
  run.AddHub();
  run.ClearCalls();
  AnalyticsParameters parameters;
  parameters["level"] = 3;
  parameters["zone"] = "B";
  parameters["ratio"] = 0.5;
  // A null parameter is left out of the event instead of being sent as text.
  parameters["missing"] = nullptr;
  Hub::Report("ChangedZone", std::nullopt, parameters);
  Hub::Report("Upgrade", 1.5f);
  // The report below also passes 2.0 as its value, but the entry already in the map is kept and
  // valueToSum stays "given". Without such an entry the value fills it, as 1.5 does for Upgrade.
  parameters["valueToSum"] = "given";
  Hub::Report("HiredEmployee", 2.0f, parameters);
  EXPECT_EQ(run.Lines("engineAnalytics"),
            (Lines{"recordEvent(ChangedZone, level=3;ratio=0.5;zone=B)", "recordEvent(Upgrade, valueToSum=1.5)",
                   "recordEvent(HiredEmployee, level=3;ratio=0.5;valueToSum=given;zone=B)"}));
}

TEST_F(HubTest, RewardedDetailsCarryReasonAndResultWhileOtherListenersKeepTheRequestsParameters) {
  test::GameRun run(install);
  run.AddHub();
  run.ClearCalls();
  std::vector<std::size_t> sizes;
  engine::ScopedConnection probe = Hub::RewardedVideoFinished.Add(
      engine::World::CurrentOwner(),
      [&](const std::string&, AdUserResult, const AnalyticsParameters& p) { sizes.push_back(p.size()); });
  RewardedVideoParameters parameters;
  parameters["slot"] = "a";
  QorAdController::RewardedVideoFinished.Raise("free_chest", AdUserResult::Aborted, parameters);
  // Result is the number of the enum value, 1 for Aborted, whereas the attribution connector sends
  // the name.
  EXPECT_EQ(run.Lines("engineAnalytics"),
            Lines{"recordEvent(RewardedVideoDetails, Reason=free_chest;Result=1;slot=a)"});
  // The listener sees one parameter, the slot. Reason and Result must therefore not be added to
  // the map the listeners share.
  EXPECT_EQ(sizes, std::vector<std::size_t>{1});
}

TEST_F(HubTest, FailuresOfTheEngineAnalyticsServiceAreLoggedAndReportsGoOn) {
  struct Case {
    engine::EngineAnalyticsScript script;
    std::vector<std::string> warnings;
  };
  // A refused consent gives two warnings, one for the consent and one for the service that never
  // became ready. The other failure gives a single one, whose text has a space before the comma,
  // so the two messages are not interchangeable.
  const std::vector<Case> cases = {
      {{std::string("no consent"), std::nullopt, std::nullopt, 0.2},
       {"[QorAnalyticsConnectorBase] : Consent was not available, reason: no consent",
        "[QorAnalyticsConnectorBase] : Umbrin Services is not initialized yet."}},
      {{std::nullopt, std::nullopt, std::string("refused"), 0.2},
       {"[QorAnalyticsConnectorBase] : Consent was not available , reason: refused"}},
  };
  for (const Case& c : cases) {
    test::TempFolder fresh;
    test::GameRun run(fresh);
    run.sdks().EngineAnalytics().Script(c.script);
    run.AddHub();
    run.RunFor(0.5);
    // Two reports show that the first failure doesn't stop the next: both must still reach the
    // service.
    Hub::Report("MissionSet");
    Hub::Report("MissionSet");
    for (const std::string& w : c.warnings) EXPECT_TRUE(run.Logged(w)) << w;
    EXPECT_EQ(Recorded(run, "MissionSet"), 2);
    // The connector still listens after the failed start.
    EXPECT_EQ(Hub::ReportSent.SubscriberCount(), 1u);
    // When recording throws, the line that confirms a sent event must not be logged. For the other
    // case this check asks nothing.
    EXPECT_FALSE(run.Logged("Umbrin Services custom event sent: MissionSet") && c.script.recordThrows);
  }
}

}  // namespace
}  // namespace airport
