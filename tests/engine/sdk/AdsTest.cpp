// Simulated ads mediation: scripted loads and shows, reward timing, impressions, call order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/sdk/SimulatedSdks.h"
#include "tests/support/SimWorld.h"

namespace {

using engine::AdError;
using engine::AdUnitType;

// Plays scripted ad loads and shows against the simulated mediation and checks which callbacks
// arrive, in which order and when. The fixture turns the callbacks into short strings in one
// shared list, so a test compares a whole sequence at once. A test typically queues scripts,
// initialises the ad units, makes a call and then runs the clock, because outcomes arrive on later
// frames and not inside the call. Clearing the list between phases keeps earlier callbacks out of
// the next comparison.
class AdsTest : public ::testing::Test {
 protected:
  // Handlers are attached before a test initialises any unit, so callbacks set off by Init are
  // captured too.
  void SetUp() override {
    ads.BannerLoaded.Add([this] { events.push_back("bannerLoaded"); });
    ads.BannerLoadFailed.Add([this](const AdError& e) { events.push_back("bannerFailed " + std::to_string(e.code)); });
    ads.InterstitialReady.Add([this] { events.push_back("interstitialReady"); });
    ads.InterstitialLoadFailed.Add(
        [this](const AdError& e) { events.push_back("interstitialFailed " + std::to_string(e.code)); });
    ads.InterstitialShowSucceeded.Add([this] { events.push_back("interstitialShown"); });
    ads.InterstitialShowFailed.Add(
        [this](const AdError& e) { events.push_back("interstitialShowFailed " + std::to_string(e.code)); });
    ads.InterstitialClosed.Add([this] { events.push_back("interstitialClosed"); });
    ads.RewardedVideoOpened.Add([this] { events.push_back("rewardedOpened"); });
    ads.RewardedVideoAvailabilityChanged.Add(
        [this](bool a) { events.push_back(std::string("available ") + (a ? "true" : "false")); });
    ads.RewardedVideoClosed.Add([this] { events.push_back("rewardedClosed"); });
    ads.RewardedVideoShowFailed.Add(
        [this](const AdError& e) { events.push_back("rewardedShowFailed " + std::to_string(e.code)); });
    ads.RewardedVideoRewarded.Add([this](const std::string& p) { events.push_back("rewarded " + p); });
    ads.RewardedVideoClicked.Add([this](const std::string& p) { events.push_back("clicked " + p); });
    ads.ImpressionDataReady.Add(
        [this](const engine::AdImpressionData& d) { events.push_back("impression " + d.adUnit); });
    sim.SetTimeScale(0);  // ads pause the game; the SDK runs on real time
  }

  // Units are initialised one by one. For rewarded video this also begins loading by itself, with
  // no load call: tests find a video available about a second later.
  void InitAll() {
    ads.Init("app-key", AdUnitType::Banner);
    ads.Init("app-key", AdUnitType::RewardedVideo);
    ads.Init("app-key", AdUnitType::Interstitial);
  }
  // Frames of 0.05 s of real time.
  void RunSeconds(double s) { sim.RunFor(s, 20); }

  engine::test::SimWorld sim;
  // Member initialisers run in declaration order: the world must exist before the system is added
  // to it, and the system before its ads object is taken.
  engine::SimulatedSdks& sdks = sim->AddSystem<engine::SimulatedSdks>();
  engine::SimulatedAdsMediation& ads = sdks.Ads();
  std::vector<std::string> events;
};

TEST_F(AdsTest, ALoadedBannerShowsItselfUntilHiddenAndReportsAnImpression) {
  ads.Init("app-key", AdUnitType::Banner);
  ads.LoadBanner({}, engine::BannerPosition::Bottom);
  // The default load takes between 0.4 and 0.6 s, so the first check sees nothing and the second
  // sees the banner loaded and shown without a display call.
  RunSeconds(0.4);
  EXPECT_TRUE(events.empty());
  RunSeconds(0.2);
  EXPECT_EQ(events, (std::vector<std::string>{"bannerLoaded", "impression banner"}));
  EXPECT_TRUE(ads.IsBannerShowing());
  ads.HideBanner();
  EXPECT_FALSE(ads.IsBannerShowing());
  ads.DisplayBanner();
  RunSeconds(0.1);
  EXPECT_TRUE(ads.IsBannerShowing());
  EXPECT_EQ(events.back(), "impression banner");
  // A banner hidden while loading stays hidden when it loads.
  ads.ScriptBannerLoad({std::nullopt, 1.0});
  events.clear();
  ads.LoadBanner({}, engine::BannerPosition::Bottom);
  // The hide comes during the 1 s load. The load still reports success, but the banner is not
  // shown and no impression follows.
  ads.HideBanner();
  RunSeconds(1.1);
  EXPECT_EQ(events, (std::vector<std::string>{"bannerLoaded"}));
  EXPECT_FALSE(ads.IsBannerShowing());
}

TEST_F(AdsTest, LoadOutcomesFollowTheScriptThenTheDefault) {
  ads.Init("app-key", AdUnitType::Interstitial);
  // Scripts queue up and one is used per load. The first three loads fail with 509, 606 and 520;
  // the fourth finds the queue empty and gets the default, a successful load.
  ads.ScriptInterstitialLoad({AdError{engine::kAdNoFillCode, "no fill"}, 0.1});
  ads.ScriptInterstitialLoad({AdError{engine::kAdNoFillCodeAlt, "no fill"}, 0.1});
  ads.ScriptInterstitialLoad({AdError{520, "network"}, 0.1});
  for (int i = 0; i < 4; ++i) {
    ads.LoadInterstitial();
    // Long enough for the default load as well, so one load has finished before the next begins.
    RunSeconds(0.6);
  }
  EXPECT_EQ(events, (std::vector<std::string>{"interstitialFailed 509", "interstitialFailed 606",
                                              "interstitialFailed 520", "interstitialReady"}));
  EXPECT_TRUE(ads.IsInterstitialReady());
}

// Calls on a unit that was not initialised still answer through the failure callbacks. The two
// loads give 508, while the rewarded show gives 509, the same code as showing with nothing loaded.
TEST_F(AdsTest, AUnitUsedBeforeItsInitFails) {
  ads.LoadBanner({}, engine::BannerPosition::Bottom);
  ads.LoadInterstitial();
  ads.ShowRewardedVideo();
  RunSeconds(0.1);
  EXPECT_EQ(events, (std::vector<std::string>{"bannerFailed 508", "interstitialFailed 508", "rewardedShowFailed 509"}));
}

TEST_F(AdsTest, InterstitialShowOpensReportsAndClosesAfterTheWatch) {
  InitAll();
  ads.LoadInterstitial();
  RunSeconds(0.6);
  events.clear();
  ads.ScriptInterstitialShow({std::nullopt, 3.0});
  ads.ShowInterstitial();
  EXPECT_TRUE(events.empty()) << "callbacks never come inside the call";
  // The loaded ad is used up as soon as the show is requested, before any callback, so a second
  // show needs a new load.
  EXPECT_FALSE(ads.IsInterstitialReady());
  // Stops just short of the 3 s watch: the opening and the impression are in, the close is not.
  // The next 0.2 s carries the clock past it to 3.1 s.
  RunSeconds(2.9);
  EXPECT_EQ(events, (std::vector<std::string>{"interstitialShown", "impression interstitial"}));
  EXPECT_TRUE(ads.IsShowingFullScreenAd());
  RunSeconds(0.2);
  EXPECT_EQ(events.back(), "interstitialClosed");
  EXPECT_FALSE(ads.IsShowingFullScreenAd());

  events.clear();
  ads.ShowInterstitial();  // nothing loaded
  RunSeconds(0.1);
  EXPECT_EQ(events, (std::vector<std::string>{"interstitialShowFailed 509"}));

  ads.LoadInterstitial();
  RunSeconds(0.6);
  events.clear();
  engine::AdShowOutcome fail;
  // A show error replaces the whole show: the failure is the one event, with no opening,
  // impression or close.
  fail.showError = AdError{520, "show failed"};
  ads.ScriptInterstitialShow(fail);
  ads.ShowInterstitial();
  RunSeconds(0.1);
  EXPECT_EQ(events, (std::vector<std::string>{"interstitialShowFailed 520"}));
}

// The reward can come before or after the close, so game code may not rely on one order. With a 1
// s watch, an offset of -0.5 puts the reward at 0.5 s and an offset of 0.1 puts it at 1.1 s. At
// offset 0 both fall together and the reward goes first.
TEST_F(AdsTest, RewardTimingRelativeToTheClose) {
  struct Case {
    const char* name;
    bool rewarded;
    double offset;
    std::vector<std::string> tail;  // the events after the opening and the impression
  };
  const Case cases[] = {
      {"before the close", true, -0.5, {"rewarded DefaultRewardedVideo", "rewardedClosed"}},
      {"at the close", true, 0.0, {"rewarded DefaultRewardedVideo", "rewardedClosed"}},
      {"0.1 s after the close", true, 0.1, {"rewardedClosed", "rewarded DefaultRewardedVideo"}},
      {"never", false, 0.0, {"rewardedClosed"}},
  };
  InitAll();
  for (const Case& c : cases) {
    // Gives the first video time to become available after Init. In later rounds it already is.
    RunSeconds(1.1);
    ASSERT_TRUE(ads.IsRewardedVideoAvailable()) << c.name;
    events.clear();
    engine::AdShowOutcome o;
    o.watchSeconds = 1.0;
    o.rewarded = c.rewarded;
    o.rewardAfterCloseSeconds = c.offset;
    ads.ScriptRewardedShow(o);
    ads.ShowRewardedVideo();
    // Covers the 1 s watch plus the latest reward at 1.1 s, yet ends before the next video is
    // announced, so "available true" does not slip into the comparison.
    RunSeconds(1.3);
    std::vector<std::string> expected{"available false", "rewardedOpened", "impression rewarded_video"};
    expected.insert(expected.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(events, expected) << c.name;
    // The SDK announces the next video by itself.
    RunSeconds(1.1);
    EXPECT_EQ(events.back(), "available true") << c.name;
  }
}

TEST_F(AdsTest, RewardedAvailabilityFollowsTheScript) {
  // Queued before Init, since Init starts the availability sequence. The delays follow one
  // another: unavailable at 0.5 s, then available at 0.5 + 2.0 = 2.5 s, which lies between the
  // checks at 2.0 s and 2.6 s.
  ads.ScriptRewardedAvailability({false, 0.5});
  ads.ScriptRewardedAvailability({true, 2.0});
  InitAll();
  RunSeconds(2.0);
  EXPECT_TRUE(events.empty());  // unavailable from the start: nothing to announce
  EXPECT_FALSE(ads.IsRewardedVideoAvailable());
  RunSeconds(0.6);
  EXPECT_EQ(events, (std::vector<std::string>{"available true"}));
  // Changes availability outside the script. The change is announced by callback, and a show after
  // it fails with 509.
  ads.SetRewardedAvailableSoon(false);
  RunSeconds(0.1);
  EXPECT_EQ(events.back(), "available false");
  ads.ShowRewardedVideo();
  RunSeconds(0.1);
  EXPECT_EQ(events.back(), "rewardedShowFailed 509");
}

TEST_F(AdsTest, ScriptedImpressionsAndEveryCallIsRecordedInOrder) {
  engine::AdImpressionData d;
  d.adUnit = "interstitial";
  d.adNetwork = "";
  d.instanceName = "Waterfall";
  ads.ScriptImpression(AdUnitType::Interstitial, d);
  // An empty entry means a show without impression data. Two shows therefore give one impression,
  // and the second show's recorded lines have none.
  ads.ScriptImpression(AdUnitType::Interstitial, std::nullopt);
  std::vector<engine::AdImpressionData> seen;
  ads.ImpressionDataReady.Add([&](const engine::AdImpressionData& x) { seen.push_back(x); });

  ads.Init("key-1", AdUnitType::Interstitial);
  ads.SetAdaptersDebug(false);
  ads.SetUserId("device-9");
  ads.SetConsent(true);
  ads.SetMetaData("do_not_sell", "false");
  for (int i = 0; i < 2; ++i) {
    ads.LoadInterstitial();
    RunSeconds(0.6);
    ads.ShowInterstitial();
    // Lets the default show run to its close, so the second load starts with no ad on screen.
    RunSeconds(2.1);
  }
  ads.OnApplicationPause(true);
  ASSERT_EQ(seen.size(), 1u);
  // An empty network name and a missing revenue must reach the handler as they are, without a
  // default being filled in.
  EXPECT_EQ(seen[0].adNetwork, "");
  EXPECT_FALSE(seen[0].revenue.has_value());
  EXPECT_EQ(ads.Consent(), true);
  EXPECT_EQ(ads.UserId(), "device-9");
  // Calls and callbacks share one record, so their relative order is checked too. The unset
  // revenue is written as null and the empty network as nothing between the commas.
  EXPECT_EQ(
      sdks.Calls().Lines("ads"),
      (std::vector<std::string>{
          "init(key-1, interstitial)", "setAdaptersDebug(false)", "setUserId(device-9)", "setConsent(true)",
          "setMetaData(do_not_sell, false)", "loadInterstitial()", "onInterstitialAdReady()", "showInterstitial()",
          "onInterstitialAdShowSucceeded()", "onImpressionDataReady(interstitial, , Waterfall, null)",
          "onInterstitialAdClosed()", "loadInterstitial()", "onInterstitialAdReady()", "showInterstitial()",
          "onInterstitialAdShowSucceeded()", "onInterstitialAdClosed()", "onApplicationPause(true)"}));
}

// The reset comes while a banner load and the first rewarded video are pending. Two seconds would
// be enough for both to arrive, so the empty list shows they were dropped; initialisation and the
// call record are cleared as well.
TEST_F(AdsTest, ResetDropsPendingCallbacksAndState) {
  InitAll();
  ads.LoadBanner({}, engine::BannerPosition::Bottom);
  sdks.Reset();
  RunSeconds(2.0);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(ads.IsInitialized(AdUnitType::Banner));
  EXPECT_TRUE(sdks.Calls().Calls().empty());
}

}  // namespace
