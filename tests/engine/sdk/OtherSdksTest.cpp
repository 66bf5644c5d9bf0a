// Simulated consent, attribution, social, analytics and review SDKs.
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "engine/sdk/SimulatedSdks.h"
#include "tests/support/SimWorld.h"

namespace {

using engine::ConsentInformationStatus;

// Exercises the simulated consent, attribution, social, analytics, crash and review services,
// along with the scheduler that can run callbacks for a test. A script sets the outcome, a call
// starts the work, and the clock must then run before the callback or operation completes. The
// services are reached through one object and share its call record, which tests read back as text
// lines by service name. Time runs in frames of 0.05 s, so checks are placed a little before or
// after an expected moment.
class SdkTest : public ::testing::Test {
 protected:
  void RunSeconds(double s) { sim.RunFor(s, 20); }
  engine::test::SimWorld sim;
  engine::SimulatedSdks& sdks = sim->AddSystem<engine::SimulatedSdks>();
};

TEST_F(SdkTest, ConsentFlowsByScript) {
  struct Case {
    const char* name;
    engine::ConsentScript script;
    bool updateError;
    bool formShown;
    bool formError;
    ConsentInformationStatus finalStatus;
  };
  // Left at its defaults, the script takes the full path: consent is required, the form is shown
  // and the status ends as obtained.
  engine::ConsentScript required;
  engine::ConsentScript notRequired;
  notRequired.statusAfterUpdate = ConsentInformationStatus::NotRequired;
  engine::ConsentScript updateFails;
  updateFails.updateError = engine::ConsentFormError{2, "offline"};
  engine::ConsentScript formFails;
  formFails.formError = engine::ConsentFormError{5, "form unavailable"};
  const Case cases[] = {
      {"required", required, false, true, false, ConsentInformationStatus::Obtained},
      {"not required", notRequired, false, false, false, ConsentInformationStatus::NotRequired},
      {"update fails", updateFails, true, false, false, ConsentInformationStatus::Unknown},
      {"form fails", formFails, false, false, true, ConsentInformationStatus::Required},
  };
  for (const Case& c : cases) {
    // Puts the status and the count of shown forms back to their start, so that one case's form is
    // not counted in the next.
    sdks.Reset();
    auto& consent = sdks.Consent();
    consent.Script(c.script);
    // The outer optional tells whether the callback ran, the inner one whether it carried an
    // error. A plain optional could not tell "no answer yet" from "answered without error".
    std::optional<std::optional<engine::ConsentFormError>> update, form;
    consent.RequestConsentInfoUpdate({}, [&](const std::optional<engine::ConsentFormError>& e) {
      update = e;
      // Asks for the form even when the update failed. The form callback still comes then, without
      // an error and without a form, and the status stays unknown.
      consent.LoadAndShowConsentFormIfRequired([&](const std::optional<engine::ConsentFormError>& f) { form = f; });
    });
    EXPECT_FALSE(update.has_value()) << c.name;
    // Has to cover the update and the form one after the other, because the form is requested from
    // the update's callback.
    RunSeconds(2.0);
    ASSERT_TRUE(update.has_value()) << c.name;
    EXPECT_EQ(update->has_value(), c.updateError) << c.name;
    ASSERT_TRUE(form.has_value()) << c.name;
    EXPECT_EQ(form->has_value(), c.formError) << c.name;
    EXPECT_EQ(consent.FormsShown(), c.formShown ? 1 : 0) << c.name;
    EXPECT_EQ(consent.ConsentStatus(), c.finalStatus) << c.name;
    // Ads may be requested once consent is obtained or not required. Unknown and required both
    // block them, so a failed update or form leaves ads off.
    EXPECT_EQ(consent.CanRequestAds(), c.finalStatus == ConsentInformationStatus::Obtained ||
                                           c.finalStatus == ConsentInformationStatus::NotRequired)
        << c.name;
  }
}

TEST_F(SdkTest, AttributionDeliversConversionDataAfterStart) {
  auto& af = sdks.Attribution();
  std::vector<std::string> got;
  af.ConversionDataSucceeded.Add([&](const std::string& s) { got.push_back("ok " + s); });
  af.ConversionDataFailed.Add([&](const std::string& s) { got.push_back("fail " + s); });
  af.DeepLinkReceived.Add([&](const std::string& s) { got.push_back("link " + s); });
  engine::AttributionScript script;
  script.conversionData = R"({"af_status":"Non-organic","media_source":"net","campaign":"c1"})";
  script.conversionSeconds = 2.0;
  af.Script(script);
  af.InitSdk("dev-key", "app-id");
  af.StartSdk();
  // The conversion data is due 2 s after the start: nothing at 1.9 s, one result at 2.1 s.
  RunSeconds(1.9);
  EXPECT_TRUE(got.empty());
  RunSeconds(0.2);
  ASSERT_EQ(got.size(), 1u);
  // Skips the three characters of the "ok " prefix added by the handler above, leaving the JSON
  // text.
  auto map = engine::AttributionTextToDictionary(got[0].substr(3));
  EXPECT_EQ(map["media_source"], "net");
  // Values that are not strings are turned into text, so true becomes "true". Text that is not
  // JSON gives an empty map, and quotes are escaped on the way back.
  EXPECT_EQ(engine::AttributionTextToDictionary(R"({"is_first_launch":true,"n":2})")["is_first_launch"], "true");
  EXPECT_TRUE(engine::AttributionTextToDictionary("not json").empty());
  EXPECT_EQ(engine::AttributionDictionaryToText({{"a", "1"}, {"b", "x\"y"}}), R"({"a":"1","b":"x\"y"})");

  // With no conversion data the start ends in the failure callback. The deep link fired meanwhile
  // arrives first, which is why it is at index 1 and the failure at index 2.
  script.conversionData.reset();
  af.Script(script);
  af.StartSdk();
  af.FireDeepLink("airport://level/3");
  RunSeconds(2.1);
  EXPECT_EQ(got[1], "link airport://level/3");
  EXPECT_EQ(got[2], "fail network error");
  af.SendEvent("ActivatedBuilding", std::nullopt);
  af.SendEvent("ChangedZone", engine::SdkStringMap{{"zone", "2"}});
  af.LogAdRevenue("ironSource", 2, 0.25, "USD", {{"ad_unit", "banner"}});
  EXPECT_EQ(af.GetId(), "1700000000000-1234567");
  auto lines = sdks.Calls().Lines("attribution");
  EXPECT_EQ(lines[0], "initSDK(dev-key, app-id)");
  // Searches rather than using an index, because the record also holds lines from the earlier
  // steps of this test.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "sendEvent(ChangedZone, zone=2)"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "logAdRevenue(ironSource, 2, 0.25, USD, ad_unit=banner)"),
            lines.end());
}

TEST_F(SdkTest, SocialInitOutcomesAndTheHideCallbackDuringAnAd) {
  auto& fb = sdks.Social();
  bool initDone = false;
  std::vector<bool> hides;
  fb.Init([&] { initDone = true; }, [&](bool shown) { hides.push_back(shown); });
  EXPECT_FALSE(fb.IsInitialized());
  RunSeconds(0.4);
  EXPECT_TRUE(initDone);
  EXPECT_TRUE(fb.IsInitialized());

  // The hide callback can land while a rewarded video plays.
  auto& ads = sdks.Ads();
  ads.Init("k", engine::AdUnitType::RewardedVideo);
  RunSeconds(1.1);
  ads.ShowRewardedVideo();
  RunSeconds(0.5);
  ASSERT_TRUE(ads.IsShowingFullScreenAd());
  // The argument is the "shown" flag given to the callback, so false means the game is being
  // hidden. The ad on screen is not affected by it.
  fb.FireHideGame(false);
  RunSeconds(0.1);
  EXPECT_EQ(hides, std::vector<bool>{false});
  EXPECT_TRUE(ads.IsShowingFullScreenAd());

  sdks.Reset();
  engine::SocialScript failing;
  // The done callback also comes when initialisation fails, so it proves nothing by itself:
  // callers have to ask IsInitialized.
  failing.initSucceeds = false;
  fb.Script(failing);
  initDone = false;
  fb.Init([&] { initDone = true; }, nullptr);
  RunSeconds(0.4);
  EXPECT_TRUE(initDone);
  EXPECT_FALSE(fb.IsInitialized());
  engine::SocialScript ready;
  // Makes the service count as initialised at once, with no Init call and no time passing.
  ready.alreadyInitialized = true;
  fb.Script(ready);
  EXPECT_TRUE(fb.IsInitialized());
  fb.LogAppEvent("fb_mobile_level_achieved", std::nullopt, engine::SdkStringMap{{"fb_level", "3"}});
  fb.LogPurchase(0.5, "USD", std::nullopt);
  auto lines = sdks.Calls().Lines("social");
  // The last two records are the event and the purchase. A missing value or parameter map is
  // written as null.
  EXPECT_EQ(lines[lines.size() - 2], "logAppEvent(fb_mobile_level_achieved, null, fb_level=3)");
  EXPECT_EQ(lines.back(), "logPurchase(0.5, USD, null)");
}

TEST_F(SdkTest, AnalyticsDependenciesEngineAnalyticsFailuresAndCrashReports) {
  engine::AnalyticsBackendScript deps;
  deps.dependencies = engine::DependencyStatus::UnavailableUpdateRequired;
  sdks.AnalyticsBackend().Script(deps);
  auto check = sdks.AnalyticsBackend().CheckAndFixDependenciesAsync();
  EXPECT_FALSE(check->IsDone());
  RunSeconds(0.3);
  ASSERT_TRUE(check->IsDone());
  // The operation carries a plain integer, so the enum has to be cast for the comparison. An
  // unavailable dependency is a normal result here.
  EXPECT_EQ(check->Result(), static_cast<int>(engine::DependencyStatus::UnavailableUpdateRequired));
  sdks.AnalyticsBackend().LogEvent("level_start",
                                   {{"level", std::int64_t{3}}, {"zone", std::string("A")}, {"ratio", 0.5}});
  EXPECT_EQ(sdks.Calls().Lines("analytics").back(), "logEvent(level_start, level=3, zone=A, ratio=0.5)");

  auto& ua = sdks.EngineAnalytics();
  engine::EngineAnalyticsScript throws;
  throws.initializeThrows = "no project id";
  ua.Script(throws);
  // Initialisation can fail in two ways: by throwing from the call itself, as here, or through the
  // returned operation, as below. A caller has to handle both.
  EXPECT_THROW((void)ua.InitializeAsync("production"), std::runtime_error);
  engine::EngineAnalyticsScript fails;
  fails.initializeFails = "offline";
  fails.recordThrows = "not initialised";
  ua.Script(fails);
  auto init = ua.InitializeAsync("production");
  EXPECT_EQ(ua.State(), engine::ServicesState::Initializing);
  RunSeconds(0.3);
  EXPECT_TRUE(init->Failed());
  EXPECT_EQ(init->Error(), "offline");
  // A failed attempt falls back from initialising to uninitialised, so it can be repeated, as the
  // successful attempt below does.
  EXPECT_EQ(ua.State(), engine::ServicesState::Uninitialized);
  EXPECT_THROW(ua.RecordEvent("adImpression", {{"ad_source", "ironSource"}}), std::runtime_error);
  // An empty script clears both the failing initialisation and the throwing record call.
  ua.Script({});
  auto ok = ua.InitializeAsync("production");
  RunSeconds(0.3);
  EXPECT_TRUE(ok->IsDone() && !ok->Failed());
  EXPECT_EQ(ua.State(), engine::ServicesState::Initialized);

  sdks.CrashReporter().SetCustomKey("level", "3");
  sdks.CrashReporter().Log("[Info] started");
  sdks.GameAnalytics().VirtualCurrencyPayment("hire-1", "EmployeeHire", 1, 50, "Ticket");
  EXPECT_EQ(sdks.Calls().Lines("crash"), (std::vector<std::string>{"setCustomKey(level, 3)", "log([Info] started)"}));
  EXPECT_EQ(sdks.Calls().Lines("gameAnalytics").back(), "virtualCurrencyPayment(hire-1, EmployeeHire, 1, 50, Ticket)");
}

TEST_F(SdkTest, ReviewPromptRequestAndLaunchOutcomes) {
  auto& review = sdks.StoreReview();
  auto request = review.RequestReviewFlow();
  RunSeconds(0.4);
  ASSERT_TRUE(request->IsDone());
  ASSERT_FALSE(request->Failed());
  // Launching needs the value produced by the request, so the request must be done and successful
  // before its result is read.
  auto launch = review.LaunchReviewFlow(request->Result());
  RunSeconds(1.1);
  EXPECT_TRUE(launch->IsDone() && !launch->Failed());
  EXPECT_EQ(review.PromptsShown(), 1);

  // 99 did not come from a request. The launch still returns an operation, which fails once time
  // has passed.
  auto unknown = review.LaunchReviewFlow(99);
  RunSeconds(1.1);
  EXPECT_TRUE(unknown->Failed());

  engine::StoreReviewScript script;
  script.requestError = engine::ReviewErrorCode::PlayStoreNotFound;
  review.Script(script);
  auto failed = review.RequestReviewFlow();
  RunSeconds(0.4);
  EXPECT_TRUE(failed->Failed());
  EXPECT_EQ(failed->ErrorCode(), static_cast<int>(engine::ReviewErrorCode::PlayStoreNotFound));
}

TEST_F(SdkTest, ACallbackThatThrowsIsLoggedAndTheOthersStillRun) {
  int later = 0;
  // Both callbacks are due at once and run in the next step. The first one's exception is caught
  // and logged, so the second still runs and the step itself does not throw.
  sdks.Scheduler().After(0, [] { throw std::runtime_error("handler broke"); });
  sdks.Scheduler().After(0, [&] { ++later; });
  sim.Step();
  EXPECT_EQ(later, 1);
  EXPECT_TRUE(sim.Logged(engine::LogType::Exception, "handler broke"));
}

}  // namespace
