// The mediation wrapper on the simulated SDK: app keys, banner retries, interstitial reloads, impressions, lifetime.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "services/ads/QorAd.h"
#include "services/ads/QorAdKeySettingsSystem.h"
#include "services/reports/QorGmSessionReporting.h"
#include "tests/support/gamerun/GameRun.h"

namespace airport {
namespace {

using engine::AdError;
using engine::AdLoadOutcome;

// One frame at 60 frames a second. Call times are read after a step, so they may lag the true
// moment by a frame; the checks allow two frames, about 0.033 s.
constexpr double kAdFrame = 1.0 / 60.0;

// Must be called before Start so that the answers are queued when the ads come up. The second "no
// video" answer lies 1000 s ahead, far past the end of a test, so a rewarded request stays waiting
// until the test announces a video itself.
void NoVideo(test::GameRun& run) {
  run.ads().ScriptRewardedAvailability({false, 0.1});
  run.ads().ScriptRewardedAvailability({false, 1000});
}

// googletest builds a new fixture for each TEST_F, so every test gets its own install folder.
// Tests that loop over cases create a new GameRun per case but share that folder between them.
class QorAdTest : public ::testing::Test {
 protected:
  test::TempFolder install;

  // Brings up the session reporting, then a saved consent, then the ads, and steps until the
  // wrapper reports itself initialised, at most 1 s. By then the first banner and interstitial
  // loads have been requested but not answered, which is why tests queue their load scripts before
  // calling it.
  static void Start(test::GameRun& run, const std::function<void(QorAd&)>& configure = test::ConfigureKeys,
                    bool legacyMarketing = false) {
    run.AddGm(legacyMarketing);
    run.GiveSavedConsent();
    run.AddAds(configure);
    // A failed ASSERT leaves only this helper, not the test that called it, so the test's own
    // checks still run afterwards.
    ASSERT_TRUE(run.RunUntil([&] { return run.ad().IsInitialized(); }, 1));
  }

  /// Runs frame by frame and notes the time of every new call `name` into the ads SDK.
  static std::vector<double> CallTimes(test::GameRun& run, const std::string& name, double seconds) {
    // Counting starts from the calls already made, so a load issued during Start is not in the
    // result. Two new calls within one frame give two equal times. The loop moves the simulation
    // forward, so everything due in those seconds also happens here.
    std::vector<double> times;
    int seen = run.AdCallCount(name);
    const double end = run.Now() + seconds;
    while (run.Now() < end) {
      run.Step();
      for (int n = run.AdCallCount(name); seen < n; ++seen) times.push_back(run.Now());
    }
    return times;
  }

  // Unlike CallTimes, it looks back over the whole trace and steps nothing. The prefix leaves the
  // result open: "AdRequestResult(Banner" collects Fill, NoFill and Fail alike.
  static std::vector<double> TimesOf(const test::GameRun& run, const std::string& prefix) {
    std::vector<double> times;
    // The cast is there only to reach trace(); the entries are read and nothing is changed. rfind
    // with position 0 matches at the start of the text only, so a prefix found further in does not
    // count.
    for (const auto& e : const_cast<test::GameRun&>(run).trace().Entries())
      if (e.text.rfind(prefix, 0) == 0) times.push_back(e.time);
    return times;
  }
};

// ---- app keys ---------------------------------------------------------------------------------

struct KeyCase {
  const char* name;
  engine::DevicePlatform platform;
  AdEnvironment environment;
  // When false, ConfigureKeys is skipped and the bundle has no entry in the settings at all, which
  // is a different failure from an entry that lacks one environment.
  bool configured;
  // The key that all three init calls must carry. Whether it has any characters also decides what
  // HasAppKey must return.
  std::string expectedKey;
  std::string expectedLog;  // empty: none expected
};

// Each case runs a whole start-up and reads the key from the arguments of the SDK's init calls,
// since the wrapper itself only tells whether it has one.
TEST_F(QorAdTest, TheAppKeyFollowsBundlePlatformAndEnvironmentAndIsNeverLogged) {
  const std::vector<KeyCase> cases = {
      {"android production", engine::DevicePlatform::Android, AdEnvironment::Production, true, test::kAndroidKey, ""},
      {"iphone production", engine::DevicePlatform::IPhone, AdEnvironment::Production, true, test::kIosKey, ""},
      {"android test", engine::DevicePlatform::Android, AdEnvironment::Test, true, "ads-app-key-android-test", ""},
      {"iphone test missing", engine::DevicePlatform::IPhone, AdEnvironment::Test, true, "",
       "[QorAd] [PopulateKeys]: Test environment does NOT exist in IOS for com.qorvane.airport bundle! Check QorvaneAd "
       "settings."},
      {"other platform", engine::DevicePlatform::Other, AdEnvironment::Production, true, "",
       "[QorAd] [PopulateKeys]: The environment of the ad keys is undefined on this platform!"},
      {"bundle missing", engine::DevicePlatform::Android, AdEnvironment::Production, false, "",
       "[QorAd] [PopulateKeys]: Bundle id does NOT exist in Ad Settings! Skip Initialization..."},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::GameRunDef def;
    def.platform = c.platform;
    test::GameRun run(install, def);
    // The environment is set in the same configure step as the keys, before Start waits for
    // initialisation, so the key is chosen with both in place.
    Start(run, [&](QorAd& ad) {
      if (c.configured) test::ConfigureKeys(ad);
      ad._adEnvironment = c.environment;
    });
    EXPECT_EQ(run.ad().HasAppKey(), !c.expectedKey.empty());
    const std::vector<engine::SdkCall> calls = run.sdks().Calls().Calls("ads");
    // Other start-up calls such as setConsent are filtered out, and the exact comparison then
    // fixes the number of init calls and their order: banner, rewarded video, interstitial.
    std::vector<std::vector<std::string>> inits;
    for (const engine::SdkCall& call : calls)
      if (call.name == "init") inits.push_back(call.args);
    // Initialisation goes on without a key.
    EXPECT_EQ(inits,
              (std::vector<std::vector<std::string>>{
                  {c.expectedKey, "banner"}, {c.expectedKey, "rewarded_video"}, {c.expectedKey, "interstitial"}}));
    if (!c.expectedLog.empty()) {
      EXPECT_TRUE(run.Logged(c.expectedLog));
    }
    // Both platforms' keys are searched for in every case, so logging the key of the platform not
    // in use would fail too. The last check covers the Android test key, which begins with that
    // text.
    EXPECT_TRUE(run.NoLineHolds(test::kAndroidKey));
    EXPECT_TRUE(run.NoLineHolds(test::kIosKey));
    EXPECT_TRUE(run.NoLineHolds("ads-app-key"));
  }
}

TEST_F(QorAdTest, KeysFromTheAppsConfigurationWinOverTheScene) {
  test::GameRun run(install);
  AdUnitKeys keys;
  PlatformSettings settings;
  settings.Android.Set(AdEnvironment::Production, AdUnit{"configured-key-5e21"});
  keys.Set(test::kBundle, settings);
  // The system has to be in the world before Start, because the init arguments checked below are
  // already fixed when Start returns.
  run.world().AddSystem<QorAdKeySettingsSystem>(keys);
  Start(run);
  // setConsent and setMetaData come first, so index 2 is the first init call, the banner's.
  EXPECT_EQ(run.sdks().Calls().Calls("ads").at(2).args, (std::vector<std::string>{"configured-key-5e21", "banner"}));
  EXPECT_TRUE(run.NoLineHolds("configured-key-5e21"));
}

// A configuration that names only another environment's key leaves the scene's key of this one.
TEST_F(QorAdTest, TheSceneKeepsTheKeyOfAnEnvironmentTheConfigurationLeavesOut) {
  test::GameRun run(install);
  AdUnitKeys keys;
  PlatformSettings settings;
  // Only the Test environment is configured, while the run uses Production. The lookup must
  // therefore fall back per environment: finding the bundle in the configuration is not enough to
  // drop the scene's keys.
  settings.Android.Set(AdEnvironment::Test, AdUnit{"configured-test-key-5e21"});
  keys.Set(test::kBundle, settings);
  run.world().AddSystem<QorAdKeySettingsSystem>(keys);
  Start(run);
  EXPECT_EQ(run.sdks().Calls().Calls("ads").at(2).args, (std::vector<std::string>{test::kAndroidKey, "banner"}));
}

TEST_F(QorAdTest, StartUpCallsInOrder) {
  test::GameRun run(install);
  Start(run);
  // Long enough for the banner load to be answered, as its callback is the tenth call compared.
  run.RunFor(1.5);
  const std::vector<std::string> calls = run.AdCalls();
  // Only the first ten calls are fixed. Consent comes before the first init, and both loads come
  // after the user id is set; whatever follows the banner callback is left open.
  const std::vector<std::string> start(calls.begin(), calls.begin() + 10);
  EXPECT_EQ(start, (std::vector<std::string>{"setConsent", "setMetaData", "init", "init", "init", "setAdaptersDebug",
                                             "setUserId", "loadBanner", "loadInterstitial", "onBannerAdLoaded"}));
  EXPECT_EQ(run.ads().UserId(), "android-id-0001");
  EXPECT_EQ(run.ads().Consent(), std::optional<bool>(true));
}

// ---- banner -----------------------------------------------------------------------------------

TEST_F(QorAdTest, BannerFailFailFillRetriesAfterTenThenFifteenSecondsOfRealTime) {
  // Start is not used here because it returns only after initialisation, and the banner must be
  // asked for before that.
  test::GameRun run(install);
  // Error 520 is reported as Fail and 509 as NoFill; a load without an error is a Fill.
  run.ads().ScriptBannerLoad({AdError{520, "Internal error"}, 0.5});
  run.ads().ScriptBannerLoad({AdError{509, "No ads to show"}, 0.5});
  run.ads().ScriptBannerLoad({std::nullopt, 0.5});
  run.GiveSavedConsent();
  run.AddAds();
  // The game asks for the banner before the ads are initialised; the retries run in real time.
  run.controller().StartBanner();
  // With game time stopped, a retry timer counting scaled time would never fire and only the first
  // load would be seen.
  run.world().SetTimeScale(0);
  // The three loads take 0.5 s each and the waits 10 s and 15 s, 26.5 s together, so 30 s holds
  // the whole sequence. No step has run since AddAds, so the first load is recorded too.
  const std::vector<double> loads = CallTimes(run, "loadBanner", 30);
  const std::vector<double> results = TimesOf(run, "AdRequestResult(Banner");
  ASSERT_EQ(loads.size(), 3u);
  ASSERT_EQ(results.size(), 3u);
  // BannerVisibility is not among the excluded prefixes, so the exact match also proves that no
  // visibility event was raised.
  EXPECT_EQ(run.trace().Texts(0, {"AdRequestResult(Interstitial", "AdRequestResult(RewardedVideo"}),
            (std::vector<std::string>{"AdRequestResult(Banner,Fail)", "AdRequestResult(Banner,NoFill)",
                                      "AdRequestResult(Banner,Fill)"}));
  // Waits are measured from the failure, not from the load before it: load 1 answers result 0, and
  // load 2 answers result 1.
  EXPECT_NEAR(loads[1] - results[0], 10.0, 2 * kAdFrame);
  EXPECT_NEAR(loads[2] - results[1], 15.0, 2 * kAdFrame);
  // Wanted before it loaded: the load shows it without a visibility event.
  EXPECT_TRUE(run.ad().IsBannerVisible);
  EXPECT_TRUE(run.ads().IsBannerShowing());
  EXPECT_EQ(run.AdCallCount("displayBanner"), 0);
  EXPECT_EQ(run.ad().BannerFailCount(), 0);
  EXPECT_TRUE(run.Logged("[QorAd] [OnBannerFailed]: Warning! Description: Internal error, Code: 520, ErrorCode: 520"));
}

TEST_F(QorAdTest, SixBannerFailuresBackOffToThirtySecondsAndOneLoadResetsTheCount) {
  test::GameRun run(install);
  for (int i = 0; i < 6; ++i) run.ads().ScriptBannerLoad({AdError{520, "Internal error"}, 0.5});
  run.ads().ScriptBannerLoad({std::nullopt, 0.5});
  Start(run);
  // Six waits add up to 130 s and seven loads of 0.5 s to 3.5 s, so the fill comes at about 133.5
  // s, inside the window.
  std::vector<double> loads = CallTimes(run, "loadBanner", 140);
  // The value is only a placeholder that lines the two lists up; the loop below starts reading at
  // loads[1].
  loads.insert(loads.begin(), 0);  // the first load ran at the start, before this record
  std::vector<double> results = TimesOf(run, "AdRequestResult(Banner");
  ASSERT_EQ(results.size(), 7u);
  ASSERT_EQ(loads.size(), 7u);
  // The wait starts at 10 s and grows by 5 s with each failure in a row, up to 30 s. The fifth
  // failure reaches 30, and the sixth stays there instead of going to 35.
  const std::vector<double> expected = {10, 15, 20, 25, 30, 30};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(loads[i + 1] - results[i], expected[i], 2 * kAdFrame);
  }
  EXPECT_EQ(run.trace().Count("AdRequestResult(Banner,Fill)"), 1);
  EXPECT_EQ(run.ad().BannerFailCount(), 0);
  // The loaded banner fails to refresh later: the count started again, so the retry is 10 s away.
  run.ads().BannerLoadFailed.Raise(AdError{520, "Refresh failed"});
  const double failedAt = run.Now();
  // The window tells the two outcomes apart: a reset count retries after 10 s, while a count
  // carried on from the six failures would wait 30 s and leave the list empty.
  const std::vector<double> retry = CallTimes(run, "loadBanner", 12);
  ASSERT_EQ(retry.size(), 1u);
  EXPECT_NEAR(retry[0] - failedAt, 10.0, 2 * kAdFrame);
  EXPECT_TRUE(run.ad().IsBannerReady());  // the retry filled
}

TEST_F(QorAdTest, BannerNotWantedIsHiddenWhenItLoads) {
  test::GameRun run(install);
  Start(run);
  // Start returns with the banner load still open, so the banner is refused before it arrives. The
  // visibility event therefore comes ahead of the fill in the trace.
  run.controller().ToggleBannerVisibility(false);
  run.RunFor(1);
  EXPECT_EQ(run.trace().Texts(0, {"AdRequestResult(Interstitial", "AdRequestResult(RewardedVideo"}),
            (std::vector<std::string>{"BannerVisibility(false)", "AdRequestResult(Banner,Fill)"}));
  EXPECT_FALSE(run.ad().IsBannerVisible);
  EXPECT_FALSE(run.ads().IsBannerShowing());
  // Asked for later, it is shown with the event.
  run.controller().StartBanner();
  // A banner that is already loaded is shown by an explicit displayBanner call with an event,
  // whereas one wanted before its load appears with neither.
  EXPECT_TRUE(run.ad().IsBannerVisible);
  EXPECT_EQ(run.trace().Texts().back(), "BannerVisibility(true)");
  EXPECT_EQ(run.AdCallCount("displayBanner"), 1);
}

TEST_F(QorAdTest, AShowRequestWithoutAConnectionHidesTheBanner) {
  test::GameRun run(install);
  Start(run);
  run.controller().StartBanner();
  run.RunFor(1);
  ASSERT_TRUE(run.ad().IsBannerVisible);
  run.network().Script(engine::NetworkReachability::NotReachable);
  // Gives the wrapper time to notice the lost connection before the next request is made.
  run.RunFor(1.5);
  // The argument asks for the banner to be shown, yet without a connection the request turns into
  // a hide, and the one hideBanner call is the only one of the run.
  run.controller().ToggleBannerVisibility(true);
  EXPECT_FALSE(run.ad().IsBannerVisible);
  EXPECT_EQ(run.AdCallCount("hideBanner"), 1);
}

TEST_F(QorAdTest, DisabledBannerInitialisationLoadsNoBanner) {
  test::GameRun run(install);
  Start(run, [](QorAd& ad) {
    test::ConfigureKeys(ad);
    ad._bannerAdSettings._disableBannerInitialization = true;
  });
  // Much longer than the first retry wait of 10 s, so a load that was merely put off would show up
  // as well.
  run.RunFor(30);
  EXPECT_EQ(run.AdCallCount("loadBanner"), 0);
  // The setting stops more than the loads: the banner unit is never initialised in the SDK.
  EXPECT_FALSE(run.ads().IsInitialized(engine::AdUnitType::Banner));
  EXPECT_EQ(run.trace().Count("AdRequestResult(Banner,Fill)"), 0);
}

// ---- interstitial -----------------------------------------------------------------------------

TEST_F(QorAdTest, InterstitialReloadsFiveSecondsAfterEachFailure) {
  test::GameRun run(install);
  // Two different failures are scripted to show that the wait does not depend on the kind: 520
  // counts as Fail, 606 as NoFill like the banner's 509.
  run.ads().ScriptInterstitialLoad({AdError{520, "Internal error"}, 0.5});
  run.ads().ScriptInterstitialLoad({AdError{606, "No fill"}, 0.5});
  Start(run);
  std::vector<double> loads = CallTimes(run, "loadInterstitial", 15);
  const std::vector<double> results = TimesOf(run, "AdRequestResult(Interstitial");
  // The first load ran inside Start and is not recorded, so there are two loads for three results
  // and loads[i] answers results[i], without the shift of the banner test. The second wait is
  // again 5 s: interstitial waits do not grow.
  ASSERT_EQ(loads.size(), 2u);
  ASSERT_EQ(results.size(), 3u);
  EXPECT_NEAR(loads[0] - results[0], 5.0, 2 * kAdFrame);
  EXPECT_NEAR(loads[1] - results[1], 5.0, 2 * kAdFrame);
  EXPECT_EQ(run.trace().Texts(0, {"AdRequestResult(Banner", "AdRequestResult(RewardedVideo", "BannerVisibility"}),
            (std::vector<std::string>{"AdRequestResult(Interstitial,Fail)", "AdRequestResult(Interstitial,NoFill)",
                                      "AdRequestResult(Interstitial,Fill)"}));
  EXPECT_TRUE(run.ad().IsInterstitialReady());
}

TEST_F(QorAdTest, AShownInterstitialIsWatchedAndReloadedAtOnce) {
  test::GameRun run(install);
  engine::AdShowOutcome show;
  show.watchSeconds = 3;
  run.ads().ScriptInterstitialShow(show);
  Start(run);
  run.RunFor(1);
  // Both marks are taken after the first load has filled, so the lists below hold only what the
  // show and its reload cause.
  const std::size_t from = run.trace().Size();
  const std::size_t callsFrom = run.AdCalls().size();
  ASSERT_TRUE(run.ad().StartInterstitialAd());
  run.RunFor(4);
  EXPECT_EQ(run.trace().Texts(from, {"AdRequestResult(Banner", "AdRequestResult(RewardedVideo", "BannerVisibility"}),
            (std::vector<std::string>{"InterstitialStartAttempted", "AdStarted(Interstitial)",
                                      "AdFinished(Interstitial,Watched)", "AdRequestResult(Interstitial,Fill)"}));
  const std::vector<std::string> calls = run.AdCalls(callsFrom);
  // Readiness is asked twice before the show. loadInterstitial follows the close callback
  // directly, with no 5 s wait, as that delay belongs to failed loads.
  EXPECT_EQ(calls, (std::vector<std::string>{"isInterstitialReady", "isInterstitialReady", "showInterstitial",
                                             "onInterstitialAdShowSucceeded", "onImpressionDataReady",
                                             "onInterstitialAdClosed", "loadInterstitial", "onInterstitialAdReady"}));
  EXPECT_NEAR(run.trace().TimeOf("AdFinished(Interstitial,Watched)", from) -
                  run.trace().TimeOf("AdStarted(Interstitial)", from),
              3.0, 2 * kAdFrame);
}

TEST_F(QorAdTest, AnInterstitialThatFailsToShowEndsWithErrorAndReloads) {
  test::GameRun run(install);
  engine::AdShowOutcome show;
  show.showError = AdError{520, "Show failed"};
  run.ads().ScriptInterstitialShow(show);
  Start(run);
  run.RunFor(1);
  const std::size_t from = run.trace().Size();
  // Returns true although the show fails: the result says that the request was accepted, and the
  // failure arrives as AdFinished with Error. No AdStarted is raised, since nothing opened.
  ASSERT_TRUE(run.ad().StartInterstitialAd());
  run.RunFor(2);
  EXPECT_EQ(run.trace().Texts(from, {"AdRequestResult(Banner", "AdRequestResult(RewardedVideo", "BannerVisibility"}),
            (std::vector<std::string>{"InterstitialStartAttempted", "AdFinished(Interstitial,Error)",
                                      "AdRequestResult(Interstitial,Fill)"}));
  EXPECT_TRUE(
      run.Logged("[QorAd] [InterstitialAdShowFailedEvent]: Description: Show failed, ErrorCode: 520, Code: 520"));
}

TEST_F(QorAdTest, InterstitialRequestsRefusedWhenDisabledOrNotLoaded) {
  test::GameRun run(install);
  run.ads().ScriptInterstitialLoad({AdError{509, "No fill"}, 0.5});
  Start(run);
  // The first load is still unanswered at this point, so nothing is ready to show.
  EXPECT_FALSE(run.ad().StartInterstitialAd());
  EXPECT_TRUE(run.Logged("[QorAd] [StartInterstitialAd]: Interstitial is NOT available yet!"));
  run.controller().ToggleAds(false, true, false);
  // The interstitial is still not loaded, but the log now names the disabled state, so that check
  // comes before the one for a loaded ad.
  EXPECT_FALSE(run.ad().StartInterstitialAd());
  EXPECT_TRUE(run.Logged("[QorAd] [StartInterstitialAd]: Interstitials are DISABLED"));
  // The attempt event belongs to accepted requests; neither refusal may raise it.
  EXPECT_EQ(run.trace().Count("InterstitialStartAttempted"), 0);
}

// ---- impressions ------------------------------------------------------------------------------

struct ImpressionCase {
  const char* name;
  std::string adUnit;
  std::string network;
  std::string instance;
  std::optional<double> revenue;
  std::vector<ImpressionData> aggregated;  // the session's impressions, in order
  int bannerViews;
  // Ten thousand times the revenue of the impression: 0.002 gives 20 and 0.01 gives 100.
  double estimate;  // of the unit's format, in the session report's scale
  // What the trackers receive; a missing or NaN revenue becomes 0.
  double trackedRevenue;
};

TEST_F(QorAdTest, ImpressionsReachTheTrackersAndTheSessionReport) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // An instance name containing "bidding" in any letter case adds "advancedbidding" to the network
  // name. A banner adds a row of its own under the network "NaN" with revenue 0, and that row
  // alone remains when the network is missing. Without an ad unit the session takes nothing, yet
  // the trackers still get the impression.
  const std::vector<ImpressionCase> cases = {
      {"banner with bidding",
       "banner",
       "ironSource",
       "Bidding",
       0.002,
       {{"", "NaN", "banner", 1, 0}, {"", "ironSourceadvancedbidding", "banner", 1, 20}},
       1,
       20,
       0.002},
      {"rewarded, instance in another case",
       "rewarded_video",
       "unityads",
       "unity_BIDDING_2",
       0.01,
       {{"", "unityadsadvancedbidding", "rewarded_video", 1, 100}},
       0,
       100,
       0.01},
      {"no revenue",
       "interstitial",
       "admob",
       "waterfall",
       std::nullopt,
       {{"", "admob", "interstitial", 1, 0}},
       0,
       0,
       0},
      {"unusable revenue", "interstitial", "admob", "waterfall", nan, {{"", "admob", "interstitial", 1, 0}}, 0, 0, 0},
      {"banner without network", "banner", "", "Bidding", 0.002, {{"", "NaN", "banner", 1, 0}}, 1, 0, 0.002},
      {"no ad unit", "", "ironSource", "Bidding", 0.002, {}, 0, 0, 0.002},
  };
  for (const ImpressionCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::GameRun run(install);
    Start(run, test::ConfigureKeys, true);  // legacy reports keep the revenue estimates
    std::vector<QorImpressionData> tracked;
    // The event is static and shared by all runs, so the subscription must end with its case.
    // Declared after the vector, it is destroyed before it and cannot push into a dead one.
    engine::ScopedConnection sub = QorAd::ImpressionTracked.Add(
        engine::World::CurrentOwner(), [&](const QorImpressionData& d) { tracked.push_back(d); });
    engine::AdImpressionData data;
    data.adUnit = c.adUnit;
    data.adNetwork = c.network;
    data.instanceName = c.instance;
    data.revenue = c.revenue;
    data.country = "DE";
    data.placement = "Home";
    data.encryptedCPM = "enc-123";
    run.ads().ImpressionDataReady.Raise(data);
    // Checked without a step in between: the impression has to be passed on within the Raise call.
    ASSERT_EQ(tracked.size(), 1u);
    // The currency is not part of the data raised above; the wrapper adds "USD".
    EXPECT_EQ(tracked[0],
              QorImpressionData(c.adUnit, c.network, c.trackedRevenue, "USD", c.instance, "DE", "Home", "enc-123"));
    QorGmSessionReporting& session = *run.session();
    EXPECT_EQ(session.Impressions(), c.aggregated);
    EXPECT_EQ(session.BannerCount(), c.bannerViews);
    const AdFormat format = AdFormatExtensions::ToAdFormat(c.adUnit);
    const double estimate = format == AdFormat::Banner          ? session.EstimatedBannerRevenue()
                            : format == AdFormat::RewardedVideo ? session.EstimatedRewardedRevenue()
                                                                : session.EstimatedInterstitialRevenue();
    EXPECT_DOUBLE_EQ(estimate, c.estimate);
  }
}

// ---- lifetime ---------------------------------------------------------------------------------

TEST_F(QorAdTest, NothingReachesADestroyedWrapper) {
  test::GameRun run(install);
  run.ads().ScriptBannerLoad({AdError{520, "Internal error"}, 0.5});
  // Without a video the rewarded request below has to wait, which leaves a second timer pending
  // when the wrapper is destroyed.
  NoVideo(run);
  Start(run);
  run.controller().StartRewarded("revive");
  run.RunFor(1);  // the banner failed; its retry and the rewarded wait are pending
  const int loadsBefore = run.AdCallCount("loadBanner");
  const std::size_t eventsBefore = run.trace().Size();
  run.world().Destroy(run.ad().GetGameObject());
  run.RunFor(1);
  // Both SDK events would normally cause work: the video would be shown for the waiting request,
  // and the failure would schedule another banner load.
  run.ads().SetRewardedAvailableSoon(true);
  run.ads().BannerLoadFailed.Raise(AdError{520, "late"});
  // Outlasts the 10 s banner retry and the 5 s rewarded wait, so either timer would have fired if
  // it had survived the wrapper.
  run.RunFor(20);
  EXPECT_EQ(run.AdCallCount("loadBanner"), loadsBefore);
  EXPECT_EQ(run.AdCallCount("showRewardedVideo"), 0);
  EXPECT_EQ(run.trace().Size(), eventsBefore);
}

TEST_F(QorAdTest, ApplicationPauseReachesTheSdk) {
  test::GameRun run(install);
  Start(run);
  run.sim().Pause();
  run.sim().Resume();
  // Exactly one call per change is expected, in order, with the argument telling pause from
  // resume.
  std::vector<std::string> pauses;
  for (const std::string& line : run.sdks().Calls().Lines("ads"))
    if (line.rfind("onApplicationPause", 0) == 0) pauses.push_back(line);
  EXPECT_EQ(pauses, (std::vector<std::string>{"onApplicationPause(true)", "onApplicationPause(false)"}));
}

}  // namespace
}  // namespace airport
