// The social-network, analytics-backend (with crash reporting), attribution and game-analytics connectors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ContentLoader.h"
#include "engine/json/JsonValue.h"
#include "engine/sdk/SimulatedSdks.h"
#include "foundation/time/TimeScaleArbiter.h"
#include "playerdata/stats/PlayerStats.h"
#include "services/ads/QorAd.h"
#include "services/ads/QorAdController.h"
#include "services/analytics/AnalyticsComponents.h"
#include "services/analytics/ConnectorSdks.h"
#include "services/analytics/DevtodevController.h"
#include "services/analytics/QorAnalyticsController.h"
#include "services/analytics/QorCrashlyticsController.h"
#include "services/analytics/QorFirebaseController.h"
#include "services/attribution/AttributionSettings.h"
#include "services/attribution/QorGMAppsFlyerController.h"
#include "services/gm/QorGm.h"
#include "services/gm/QorGmConfig.h"
#include "services/revenue/QorvaneRevenueTrackerController.h"
#include "services/social/QorFacebookController.h"
#include "tests/support/gamerun/GameRun.h"
#include "ui/navigation/ContentManagerBase.h"

namespace airport {
namespace {

using Lines = std::vector<std::string>;

// Tests vary the unit and the revenue and share the rest: USD, the network, the format, the
// country and the placement. The placement stays DefaultInterstitial even when the unit is a
// banner, so no expectation should depend on the two agreeing.
QorImpressionData Paid(const std::string& unit, double revenue) {
  return QorImpressionData(unit, "ironSource", revenue, "USD", "Bidding", "US", "DefaultInterstitial", "cpm");
}

class ConnectorsTest : public ::testing::Test {
 protected:
  // It outlives the runs declared in a test body. Two runs opened on it one after the other
  // therefore behave like two launches of the same installed game.
  test::TempFolder install;
};

// ---- social network ---------------------------------------------------------------------------

TEST_F(ConnectorsTest, TheSocialSdkStartsOnceThenTracksAndActivates) {
  // One way the SDK can answer at start, with the exact calls that must follow. In the script the
  // first flag means the SDK is already initialised and the second is the outcome of init().
  struct Case {
    engine::SocialScript script;
    Lines calls;
  };
  // With {false, true} the connector asks, calls init(), asks again and then turns tracking on and
  // activates. With {true, true} the first answer is yes, so init() is skipped. With {false,
  // false} the second answer is no, and the connector stops before tracking and activation.
  const std::vector<Case> cases = {
      {{false, true, 0.3},
       {"isInitialized()", "init()", "onInitComplete(true)", "isInitialized()", "setAdvertiserTrackingEnabled(true)",
        "activateApp()"}},
      {{true, true, 0.3}, {"isInitialized()", "setAdvertiserTrackingEnabled(true)", "activateApp()"}},
      {{false, false, 0.3}, {"isInitialized()", "init()", "onInitComplete(false)", "isInitialized()"}},
  };
  for (const Case& c : cases) {
    // A new folder and a new run for each case keep saved data and recorded calls from carrying
    // over into the next one.
    test::TempFolder fresh;
    test::GameRun run(fresh);
    run.sdks().Social().Script(c.script);
    QorFacebookController::Initialize();
    // The repeated start must leave no trace: the expected lists hold the calls of a single start.
    QorFacebookController::Initialize();
    run.RunFor(1);
    EXPECT_EQ(run.Lines("social"), c.calls);
    EXPECT_EQ(run.Logged("[QorFacebookController] : The social network SDK failed to initialize."),
              !c.script.initSucceeds);
  }
}

TEST_F(ConnectorsTest, TheSocialSdkSendsShowsPurchasesAndLevels) {
  test::GameRun run(install);
  QorFacebookController::Initialize();
  run.RunFor(1);
  run.ClearCalls();
  // A banner start sends nothing to the social network, which is why the expected lines begin with
  // the interstitial.
  QorAdController::AdStarted.Raise(AdFormat::Banner);
  QorAdController::AdStarted.Raise(AdFormat::Interstitial);
  QorAd::ImpressionTracked.Raise(Paid("interstitial", 0.0005));
  QorFacebookController::SendLevelReachedEvent(3);
  // The revenue passes through a float before it is sent. The expected text takes the same route,
  // float first and then double, because 0.0005 as a plain double could print with different
  // digits.
  EXPECT_EQ(run.Lines("social"), (Lines{"logAppEvent(InterstitialShow, null, null)",
                                        "logPurchase(" + engine::SdkArg(static_cast<double>(0.0005f)) + ", USD, null)",
                                        "logAppEvent(level_reached_3, null, null)"}));
}

TEST_F(ConnectorsTest, TheSocialSdksCoverSetsTheTimeScale) {
  test::GameRun run(install);
  QorFacebookController::Initialize();
  run.RunFor(1);
  // The flag says whether the game is showing: false stops time and true lets it run again. Each
  // callback is followed by a frame before the scale is read.
  run.sdks().Social().FireHideGame(false);
  run.Step();
  EXPECT_EQ(run.world().Time().timeScale, 0.0f);
  run.sdks().Social().FireHideGame(true);
  run.Step();
  EXPECT_EQ(run.world().Time().timeScale, 1.0f);
}

TEST_F(ConnectorsTest, TheSocialSdksCoverEndingLeavesTheGameStillUnderAnotherHolder) {
  test::GameRun run(install);
  QorFacebookController::Initialize();
  run.RunFor(1);
  run.sdks().Social().FireHideGame(false);
  run.Step();
  // The second hold is taken while the cover still has its own. When the cover ends, the scale
  // must stay at 0 until this holder lets go as well, and the release then shows at once, without
  // a frame in between.
  TimeScaleArbiter::Hold("ad");
  run.sdks().Social().FireHideGame(true);
  run.Step();
  EXPECT_EQ(run.world().Time().timeScale, 0.0f);
  TimeScaleArbiter::Release("ad");
  EXPECT_EQ(run.world().Time().timeScale, 1.0f);
}

// ---- analytics backend and crash reporting ----------------------------------------------------

TEST_F(ConnectorsTest, ImpressionsDuringTheDependencyCheckAreSentAndAfterAFailedOneDropped) {
  // sentAfter tells whether impressions still go out once the check has ended with this status.
  // The initialised event and crash reporting depend on the same outcome.
  struct Case {
    engine::DependencyStatus status;
    bool sentAfter;
  };
  for (const Case c :
       {Case{engine::DependencyStatus::Available, true}, Case{engine::DependencyStatus::UnavailableMissing, false}}) {
    test::TempFolder fresh;
    test::GameRun run(fresh);
    // The check lasts half a second, so the first impression below falls inside it, and the one
    // after RunFor(1) comes when the result is known.
    run.sdks().AnalyticsBackend().Script({c.status, 0.5});
    int initialized = 0;
    // The probe is connected before Initialize so that it cannot miss the event. Being declared
    // after the run and the counter, it is also destroyed before them.
    engine::ScopedConnection probe =
        QorFirebaseController::Initialized.Add(engine::World::CurrentOwner(), [&] { ++initialized; });
    QorFirebaseController::Initialize();
    QorAd::ImpressionTracked.Raise(Paid("interstitial", 0.01));
    EXPECT_EQ(run.EventCount("analytics", "ad_impression"), 1);
    EXPECT_EQ(run.EventCount("analytics", "custom_ad_impression"), 1);
    run.RunFor(1);
    QorAd::ImpressionTracked.Raise(Paid("interstitial", 0.01));
    // Custom events are not held back by a failed check. This one is counted once in both cases,
    // while the impression count stays at 1 after the failure.
    QorFirebaseController::SendCustomEvent("revenue_reached_03");
    EXPECT_EQ(run.EventCount("analytics", "ad_impression"), c.sentAfter ? 2 : 1);
    EXPECT_EQ(run.EventCount("analytics", "revenue_reached_03"), 1);
    EXPECT_EQ(initialized, c.sentAfter ? 1 : 0);
    EXPECT_EQ(QorCrashlyticsController::IsInitialized(), c.sentAfter);
    EXPECT_EQ(run.sim().Logged(engine::LogType::Error,
                               "Could not resolve all analytics backend dependencies: UnavailableMissing"),
              !c.sentAfter);
  }
}

TEST_F(ConnectorsTest, CrashReportingGetsTheEnvironmentThePlayerIdAndEveryLogLineWithoutSecrets) {
  test::GameServer server;
  test::GameRunDef def = server.Def();
  // A recognisable key goes into the run's server settings, so the test can log it later and look
  // for its replacement.
  def.server->secretKey = "s3cret-value-123";
  test::GameRun run(install, def);
  QorFirebaseController::Initialize();
  // Crash reporting starts when the dependency check ends, so this line comes too early to be
  // forwarded. The last loop of the test confirms that it isn't replayed afterwards either.
  run.world().GetLog().Info("a line before the start");
  run.RunFor(1);
  ASSERT_TRUE(QorCrashlyticsController::IsInitialized());
  // The start has a fixed order: fatal reporting is call 0 and the environment key is call 1. The
  // indexes used here rely on it.
  EXPECT_EQ(run.Lines("crash")[0], "reportUncaughtExceptionsAsFatal(true)");
  EXPECT_EQ(run.Count("crash", "setCustomKey"), 1);
  EXPECT_EQ(run.sdks().Calls().Calls("crash")[1].args, (std::vector<std::string>{"environment", "Production"}));
  // The player id is known after the handshake, so none may be set before it. Afterwards it must
  // be set exactly once.
  EXPECT_EQ(run.Count("crash", "setUserId"), 0);
  run.AddGm();
  run.Handshake();
  run.Step();
  // Keeps the whole calls rather than their text, so the id can be compared as an argument of its
  // own.
  const std::vector<engine::SdkCall> ids = [&] {
    std::vector<engine::SdkCall> out;
    for (const engine::SdkCall& c : run.sdks().Calls().Calls("crash"))
      if (c.name == "setUserId") out.push_back(c);
    return out;
  }();
  ASSERT_EQ(ids.size(), 1u);
  EXPECT_EQ(ids[0].args[0], std::to_string(QorGm::PlayerId()));

  const std::string deviceId = QorGm::Config()->DeviceId();
  // One line carries the secret key, the device id and the advertising id. Each must come out as
  // <redacted> with the words around them unchanged.
  run.world().GetLog().Warning("key " + def.server->secretKey + " device " + deviceId + " ad " +
                               QorGm::Config()->AdvertisingId());
  const std::vector<engine::SdkCall> lines = run.sdks().Calls().Calls("crash");
  // No frame runs between logging and this check, so the line has to reach the crash log within
  // the logging call itself.
  EXPECT_EQ(lines.back().name, "log");
  EXPECT_EQ(lines.back().args[0], "key <redacted> device <redacted> ad <redacted>");
  // Nothing logged before the start reached the crash log.
  for (const engine::SdkCall& c : lines) EXPECT_FALSE(c.name == "log" && c.args[0] == "a line before the start");
}

TEST_F(ConnectorsTest, TheNavigationTrailKeepsTheLastFiveScreens) {
  test::GameRun run(install);
  QorFirebaseController::Initialize();
  // Screens before crash reporting started are not recorded.
  ContentManagerBase::ActiveContentTypeChanged.Raise("LoadingPanel");
  run.RunFor(1);
  ASSERT_TRUE(QorCrashlyticsController::IsInitialized());
  // Six screens go into a trail of five, so the first InGamePanel drops out. The later InGamePanel
  // is an entry of its own, and the indexes are renumbered from 1 to 5.
  for (const char* screen : {"InGamePanel", "UpgradePopUp", "SettingsPopup", "StorePopup", "SkinPopup", "InGamePanel"})
    ContentManagerBase::ActiveContentTypeChanged.Raise(screen);
  EXPECT_EQ(QorCrashlyticsController::NavigationText(),
            R"([{"Name":"UpgradePopUp","Index":1},{"Name":"SettingsPopup","Index":2},{"Name":"StorePopup","Index":3},)"
            R"({"Name":"SkinPopup","Index":4},{"Name":"InGamePanel","Index":5}])");
  // Each pass overwrites the previous match, which leaves the latest key that was set. It holds
  // the full trail as text, not just the newest screen.
  const engine::SdkCall last = [&] {
    engine::SdkCall found;
    for (const engine::SdkCall& c : run.sdks().Calls().Calls("crash"))
      if (c.name == "setCustomKey") found = c;
    return found;
  }();
  EXPECT_EQ(last.args, (std::vector<std::string>{"navigation", QorCrashlyticsController::NavigationText()}));
  // One call sets the environment and six set the trail, one for each screen raised after the
  // start. The early LoadingPanel adds none.
  EXPECT_EQ(run.Count("crash", "setCustomKey"), 7);
}

TEST_F(ConnectorsTest, TheBackendSendsLevelsAndShowsAndRunsItsActionsOnceReady) {
  test::GameRun run(install);
  int ran = 0;
  // An action given before the backend is ready is kept until the check ends. One given afterwards
  // runs inside the call, so the count goes from 1 to 2 without a frame.
  QorFirebaseController::DoAfterInitialized([&] { ++ran; });
  QorFirebaseController::Initialize();
  // Level and show events don't wait for the check: both appear in the expected lines before
  // onDependencies(0). The banner start is missing from them because it sends nothing.
  QorFirebaseController::SendLevelReachedEvent(1);
  QorAdController::AdStarted.Raise(AdFormat::RewardedVideo);
  QorAdController::AdStarted.Raise(AdFormat::Banner);
  EXPECT_EQ(ran, 0);
  run.RunFor(1);
  EXPECT_EQ(ran, 1);
  QorFirebaseController::DoAfterInitialized([&] { ++ran; });
  EXPECT_EQ(ran, 2);
  QorFirebaseController::SendCustomEventWithParameter("Upgrade", "level", 4);
  EXPECT_EQ(run.Lines("analytics"),
            (Lines{"checkAndFixDependenciesAsync()", "logEvent(level_reached_1)", "logEvent(RewardedShow)",
                   "onDependencies(0)", "logEvent(Upgrade, level=4)"}));
}

// ---- attribution ------------------------------------------------------------------------------

class AttributionTest : public ConnectorsTest {
 protected:
  // The settings, the expected initSDK line and the log search share this constant, so the search
  // looks for exactly the key the SDK was given.
  static constexpr const char* kDevKey = "Tq7LnWvX2pHs9dKe4RbJ3Z";

  // Tests call this before adding the attribution component, so the key and the script are in
  // place when it starts. Without a conversion text the SDK has no conversion data to deliver.
  static void Configure(test::GameRun& run, const std::optional<std::string>& conversion) {
    run.world().AddSystem<AttributionSettingsSystem>(AttributionSettings{kDevKey});
    engine::AttributionScript script;
    script.conversionData = conversion;
    // Conversion data arrives after half a second, so the tests that wait a full second read the
    // state after it was handled.
    script.conversionSeconds = 0.5;
    run.sdks().Attribution().Script(script);
  }
  // Reads the saved conversion text, which is empty when a launch stored nothing.
  static std::string Stored(test::GameRun& run) { return run.prefs().GetString("gmConversionData"); }
};

TEST_F(AttributionTest, TheSdkStartsWithTheDevicesIdAndTheConfiguredKeyNeitherOfThemLogged) {
  test::GameRun run(install);
  Configure(run, std::nullopt);
  run.AddAttribution();
  // A single frame is enough for the whole start sequence, from the debug flag to startSDK().
  run.Step();
  EXPECT_EQ(
      run.Lines("attribution"),
      (Lines{"setIsDebug(false)", "startAdRevenue()", "setCustomerUserId(android-id-0001)",
             std::string("initSDK(") + kDevKey + ", com.qorvane.airport)", "setCollectDeviceId(true)", "startSDK()"}));
  // Goes through each log entry of the run rather than looking for one known message, so a new log
  // line that prints the id or the key fails here too.
  for (const engine::LogEntry& e : run.sim().Logs()) {
    EXPECT_EQ(e.text.find("android-id-0001"), std::string::npos) << e.text;
    EXPECT_EQ(e.text.find(kDevKey), std::string::npos) << e.text;
  }
}

TEST_F(AttributionTest, FirstLaunchConversionDataIsCleanedStoredAndReportedOnce) {
  test::GameServer server;
  test::GameRun run(install, server.Def());
  // is_first_launch and click_time must be gone from the stored text, and the SDK's own id is
  // added as appsFlyerId. The keys are stored in alphabetical order, so the comparison is on exact
  // text.
  Configure(run, R"({"af_status":"Organic","is_first_launch":true,"click_time":"2026-01-01","campaign":"spring"})");
  std::vector<bool> completed;
  run.AddGm();
  QorGMAppsFlyerController& attribution = run.AddAttribution();
  engine::ScopedConnection probe = attribution.DeeplinkCheckCompleted.Add([&](bool has) { completed.push_back(has); });
  ASSERT_TRUE(run.RunUntil([&] { return attribution.IsDeeplinkCheckCompleted(); }, 3));
  EXPECT_EQ(Stored(run), R"({"af_status":"Organic","appsFlyerId":"1700000000000-1234567","campaign":"spring"})");
  EXPECT_FALSE(attribution.IsDeeplinkSession());
  // The argument says whether the data had an af_status, not whether a deeplink was found. Here it
  // is true although the session is organic.
  EXPECT_EQ(completed, std::vector<bool>{true});
  // The configuration may not exist yet when the waiting begins, hence the null check before
  // asking it.
  ASSERT_TRUE(run.RunUntil([&] { return QorGm::Config() != nullptr && QorGm::Config()->IsAttributionUpdated(); }, 10));
  const std::vector<loopback::LoggedRequest> posts = server.server().Requests("updatePlayerAppsFlyerAttributes");
  ASSERT_EQ(posts.size(), 1u);
  // The server gets the same cleaned text that was saved, not the raw data of the SDK.
  EXPECT_EQ(posts[0].Field("conversionData"), Stored(run));
}

TEST_F(AttributionTest, LaterLaunchesKeepTheStoredDataAndStillSetTheStatus) {
  struct Case {
    std::string conversion;
    std::string stored;
    bool deeplink;
    bool hasStatus;
  };
  // Data that isn't from a first launch is not stored, but its status still marks the session as a
  // deeplink. Data without af_status is stored, counts as a deeplink and completes with false. The
  // text "true" works as a first-launch flag just like the boolean, and an appsFlyerId already in
  // the data is not overwritten.
  const std::vector<Case> cases = {
      {R"({"af_status":"Non-organic","is_first_launch":false})", "", true, true},
      {R"({"is_first_launch":true,"media_source":"net"})",
       R"({"appsFlyerId":"1700000000000-1234567","media_source":"net"})", true, false},
      {R"({"af_status":"Organic","is_first_launch":"true","appsFlyerId":"kept"})",
       R"({"af_status":"Organic","appsFlyerId":"kept"})", false, true},
  };
  for (const Case& c : cases) {
    test::TempFolder fresh;
    test::GameRun run(fresh);
    Configure(run, c.conversion);
    std::vector<bool> completed;
    run.AddGm();
    QorGMAppsFlyerController& attribution = run.AddAttribution();
    engine::ScopedConnection probe =
        attribution.DeeplinkCheckCompleted.Add([&](bool has) { completed.push_back(has); });
    run.RunFor(1);
    EXPECT_EQ(Stored(run), c.stored) << c.conversion;
    EXPECT_EQ(attribution.IsDeeplinkSession(), c.deeplink) << c.conversion;
    // One entry means the event was raised once, and its value must match the presence of
    // af_status.
    EXPECT_EQ(completed, std::vector<bool>{c.hasStatus}) << c.conversion;
    EXPECT_EQ(run.Logged("Valid Deeplink is FOUND!"), c.deeplink);
  }
}

TEST_F(AttributionTest, TheFirstSessionIsReportedOnTheInstallsFirstRunOnly) {
  {
    // The inner block ends this run before the next one opens the same folder, so the second run
    // sees what the first one saved.
    test::GameRun run(install);
    Configure(run, std::nullopt);
    run.AddGm();
    run.AddAttribution();
    run.RunFor(1);
    EXPECT_EQ(run.EventCount("attribution", "FirstSession"), 1);
    const std::vector<engine::SdkCall> calls = run.sdks().Calls().Calls("attribution");
    bool found = false;
    // The source is Organic even though no conversion data was delivered. The name is tested first
    // because some other calls have fewer than two arguments.
    for (const engine::SdkCall& c : calls) found = found || (c.name == "sendEvent" && c.args[1] == "Source=Organic");
    EXPECT_TRUE(found);
  }
  test::GameRun run(install);
  Configure(run, std::nullopt);
  run.AddGm();
  run.AddAttribution();
  run.RunFor(1);
  EXPECT_EQ(run.EventCount("attribution", "FirstSession"), 0);
}

TEST_F(AttributionTest, RewardedAndLevelEvents) {
  test::GameRun run(install);
  Configure(run, std::nullopt);
  QorGMAppsFlyerController& attribution = run.AddAttribution();
  run.Step();
  run.ClearCalls();
  // Neither of these finishes sends an event, since the details come from RewardedVideoFinished.
  // There an empty source is logged and dropped, while an error with a source is still reported,
  // with the result's name.
  QorAdController::AdFinished.Raise(AdFormat::RewardedVideo, AdUserResult::Aborted);
  QorAdController::AdFinished.Raise(AdFormat::Interstitial, AdUserResult::NotAvailable);
  QorAdController::RewardedVideoFinished.Raise("", AdUserResult::Watched, {});
  QorAdController::RewardedVideoFinished.Raise("revive", AdUserResult::Error, {});
  attribution.SendLevelReachedEvent(5);
  EXPECT_EQ(run.Lines("attribution"),
            (Lines{"sendEvent(RewardedVideoDetails, Reason=revive;Result=Error)", "sendEvent(level_reached_5, null)"}));
  EXPECT_TRUE(run.Logged("[QorGMAppsFlyerController] : Video source is EMPTY!"));
}

// ---- second game analytics --------------------------------------------------------------------

TEST_F(ConnectorsTest, TheGameAnalyticsComponentHoldsItsSubscriptionsOnlyWhileEnabledAndCallsNothing) {
  test::GameRun run(install);
  // The other subscribers are counted before the component exists, so the checks compare with this
  // baseline instead of assuming zero.
  const std::size_t impressions = QorAd::ImpressionTracked.SubscriberCount();
  const std::size_t rewarded = QorAdController::RewardedVideoFinished.SubscriberCount();
  auto& component = run.world().CreateGameObject("Devtodev").AddComponent<DevtodevController>();
  // Repeating the cycle would expose subscriptions that pile up: each enabling must give three
  // again, and each disabling must return both events to their baseline.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(component.SubscriptionCount(), 3u);
    QorAd::ImpressionTracked.Raise(Paid("banner", 0.01));
    QorAdController::RewardedVideoFinished.Raise("coins", AdUserResult::Watched, {});
    PlayerStats::PlayerStatsInitialized.Raise();
    component.SetEnabled(false);
    EXPECT_EQ(component.SubscriptionCount(), 0u);
    EXPECT_EQ(QorAd::ImpressionTracked.SubscriberCount(), impressions);
    EXPECT_EQ(QorAdController::RewardedVideoFinished.SubscriberCount(), rewarded);
    component.SetEnabled(true);
  }
  EXPECT_EQ(run.Lines("gameAnalytics"), Lines{});
}

}  // namespace
}  // namespace airport

namespace airport {
namespace {

TEST_F(ConnectorsTest, LevelContentPlacesTheComponentsWithTheirFields) {
  test::GameRun run(install);
  engine::ComponentRegistry registry;
  RegisterAnalyticsComponents(registry);
  engine::ContentDef def;
  // Serves the one scene from memory and reports any other path as absent, so the test needs no
  // content files on disk.
  def.readFile = [](const std::string& path) -> std::optional<std::string> {
    if (path != "Scenes/Master.json") return std::nullopt;
    return R"({"objects":[{"name":"Analytics","components":[{"type":"QorAnalyticsController"}]},)"
           R"({"name":"AppsFlyer","components":[{"type":"QorGMAppsFlyerController"}]},)"
           R"({"name":"Devtodev","components":[{"type":"DevtodevController","fields":{"_androidAppKey":"k"}}]},)"
           R"({"name":"Revenue","components":[{"type":"QorvaneRevenueTrackerController",)"
           R"("fields":{"_revenueFlushIntervalInSeconds":3,"_sendFacebook":false}}]}]})";
  };
  // The registry is moved into the loader, so the component types have to be registered before
  // this line.
  engine::ContentLoader loader(std::move(registry), def);
  loader.Install(run.world());
  ASSERT_TRUE(run.world().LoadScene("Master"));
  run.Step();
  auto* revenue = run.world().FindObjectOfType<QorvaneRevenueTrackerController>();
  ASSERT_NE(revenue, nullptr);
  EXPECT_EQ(revenue->_revenueFlushIntervalInSeconds, 3);
  // The false from the scene's field must reach the static switch. The Firebase switch isn't
  // mentioned in the scene and keeps its value of true.
  EXPECT_FALSE(QorvaneRevenueTracker::SendFacebook);
  EXPECT_TRUE(QorvaneRevenueTracker::SendFirebase);
  EXPECT_EQ(revenue->Trackers().size(), 10u);
  EXPECT_NE(QorGMAppsFlyerController::InstanceIfAny(), nullptr);
  ASSERT_NE(run.world().FindObjectOfType<DevtodevController>(), nullptr);
  EXPECT_EQ(run.world().FindObjectOfType<DevtodevController>()->_androidAppKey, "k");
  // One subscriber shows that the placed hub connected its engine-analytics connector once.
  EXPECT_EQ(QorAnalyticsController::ReportSent.SubscriberCount(), 1u);
}

// The simulated SDKs the connectors add to a world keep its calls only when the world records
// them: a game's run would pile up every event it sends.
TEST(ConnectorSdksTest, TheAddedSdksRecordAsTheirWorldDoes) {
  for (const bool records : {false, true}) {
    engine::test::SimWorld sim;
    // The choice is made before the connectors first ask for a backend, because the SDKs added at
    // that point take over the world's setting.
    sim->SetRecordCalls(records);
    ASSERT_NE(ConnectorSdks::AnalyticsBackend(), nullptr);
    ConnectorSdks::AnalyticsBackend()->LogEvent("level_start");
    auto* sdks = sim->GetSystem<engine::SimulatedSdks>();
    ASSERT_NE(sdks, nullptr);
    EXPECT_EQ(sdks->Calls().Count("analytics", "logEvent"), records ? 1 : 0) << records;
  }
}

}  // namespace
}  // namespace airport
