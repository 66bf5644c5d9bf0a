// The consent gate: saved consent, the handshake's "countryCode", the consent flow and its failures.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/content/ContentLoader.h"
#include "services/ServicesComponents.h"
#include "services/ads/QorAd.h"
#include "services/gm/QorGm.h"
#include "services/gm/QorGmController.h"
#include "services/gm/QorGmServerSettings.h"
#include "tests/support/ContentFiles.h"
#include "tests/support/SimWorld.h"
#include "tests/support/gamerun/GameRun.h"
#include "tests/support/loopback/LoopbackServer.h"

namespace airport {
namespace {

using engine::ConsentInformationStatus;
using engine::ConsentScript;

// Checks when the ads may start and which consent they are given, by running the game against a
// loopback server and a scripted consent SDK. The inputs are the saved value, the SDK's status,
// the country in the handshake reply and the two auto-consent switches. They have to be in place
// before the ads object starts. The results are read from the calls the ads SDK received and from
// this key, which holds 1 for consent, -1 for refusal and is missing while unknown. The last test
// checks the content rule for the switches without booting the game.
constexpr const char* kConsentKey = "qorAd_userConsent";

/// The game-management server of a run; `countryCode` none: the reply carries no "countryCode".
class Server {
 public:
  // A reply without a country can't be had through the definition, which keeps its own default
  // when none is given. That case is therefore scripted as a whole reply.
  explicit Server(std::optional<std::string> countryCode) {
    loopback::ServerDef def;
    if (countryCode) def.countryCode = *countryCode;
    server_ = std::make_unique<loopback::Server>(def);
    EXPECT_TRUE(server_->Start());
    if (!countryCode) {
      // The settings are JSON texts inside the JSON body, hence the escaped quotes. The script is
      // in place before a run exists, so the first handshake already gets it.
      loopback::Reply reply;
      reply.body =
          R"({"ServerReturnCode":0,"playerId":1001,"gameSettings":"{\"trackProgress\":true}","settings":"{}"})";
      server_->Script("initialize", reply);
    }
  }
  // The run connects to this server's address, so the server must outlive it; the tests declare
  // the server first and the run second.
  [[nodiscard]] test::GameRunDef Def() const {
    test::GameRunDef def;
    QorGmServerSettings settings;
    settings.baseUrl = server_->BaseUrl();
    settings.gameId = 7;
    def.server = settings;
    return def;
  }

 private:
  std::unique_ptr<loopback::Server> server_;
};

struct Switches {
  bool gdprAuto = false;
  bool ccpaAuto = false;
};

// The switches are captured by value, because the returned function is called later, inside
// AddAds. It replaces the default setup and so sets the keys as well.
std::function<void(QorAd&)> Configure(Switches s) {
  return [s](QorAd& ad) {
    test::ConfigureKeys(ad);
    ad.GDPR.AutoConsent = s.gdprAuto;
    ad.CCPA.AutoConsent = s.ccpaAuto;
  };
}

/// The consent lines of the ads SDK: "setConsent(true)", "setMetaData(do_not_sell, false)".
std::vector<std::string> ConsentCalls(test::GameRun& run) {
  std::vector<std::string> out;
  // Keeps the order of the calls and drops others such as init and loads, so a test can compare
  // the whole list and notice a repeated or extra consent call.
  for (const std::string& line : run.sdks().Calls().Lines("ads"))
    if (line.rfind("setConsent", 0) == 0 || line.rfind("setMetaData", 0) == 0) out.push_back(line);
  return out;
}

class ConsentTest : public ::testing::Test {
 protected:
  test::TempFolder install;

  /// Boots the game-management controller, then the ads object; runs until the handshake is done.
  static void Boot(test::GameRun& run, Switches setup) {
    run.AddController<QorGmController>();
    run.AddAds(Configure(setup));
    // Waits for the handshake and not for the ads, since in some cases the ads must stay off.
    // Tests that expect a start wait for it themselves.
    ASSERT_TRUE(run.RunUntil([] { return QorGm::IsInitialized(); }, 10));
  }
};

// The script is what the consent SDK will answer; consent is the outcome the test expects from it.
struct FlowCase {
  const char* name;
  std::string country;
  ConsentScript script;
  bool consent;
};

TEST_F(ConsentTest, AFreshInstallWithACountryCodeAsksTheConsentSdkAndSavesItsAnswer) {
  ConsentScript europe;
  // Required makes the form appear, and Obtained after it counts as consent given.
  europe.statusAfterUpdate = ConsentInformationStatus::Required;
  europe.statusAfterForm = ConsentInformationStatus::Obtained;
  ConsentScript america;
  // No form is needed here, and the flow still ends with consent given.
  america.statusAfterUpdate = ConsentInformationStatus::NotRequired;
  ConsentScript declined;
  declined.statusAfterUpdate = ConsentInformationStatus::Required;
  // Still Required after the form means that the player did not agree.
  declined.statusAfterForm = ConsentInformationStatus::Required;
  const std::vector<FlowCase> cases = {
      {"europe", "DE", europe, true},
      {"us, also through the flow", "US", america, true},
      {"europe, not given", "FR", declined, false},
  };
  for (const FlowCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder fresh;
    Server server(c.country);
    test::GameRun run(fresh, server.Def());
    // Scripted before Boot, as the flow can begin as soon as the handshake is done.
    run.consent().Script(c.script);
    Boot(run, {});
    ASSERT_TRUE(run.RunUntil([&] { return run.ad().IsInitialized(); }, 5));
    EXPECT_EQ(run.sdks().Calls().Lines("consent").front(), "requestConsentInfoUpdate(false)");
    // The call is made once in all three cases; whether a form really appears depends on the
    // status, as the next check shows.
    EXPECT_EQ(run.sdks().Calls().Count("consent", "loadAndShowConsentFormIfRequired"), 1);
    EXPECT_EQ(run.consent().FormsShown(), c.script.statusAfterUpdate == ConsentInformationStatus::Required ? 1 : 0);
    const std::string value = c.consent ? "true" : "false";
    // The do_not_sell flag is the opposite of the consent: a consent of true goes with false, and
    // a refusal with true.
    EXPECT_EQ(ConsentCalls(run),
              (std::vector<std::string>{"setConsent(" + value + ")", std::string("setMetaData(do_not_sell, ") +
                                                                         (c.consent ? "false" : "true") + ")"}));
    // The default of 0 stands for nothing saved, so a missing key fails both expectations.
    EXPECT_EQ(run.prefs().GetInt(kConsentKey, 0), c.consent ? 1 : -1);
    EXPECT_EQ(run.AdCallCount("init"), 3);
    EXPECT_TRUE(run.Logged("[QorAd] : Player regions is " + c.country));
    EXPECT_TRUE(run.Logged("Player is in Europe, triggering consent popup."));
    // The ads run: the banner and interstitial load.
    run.RunFor(1);
    EXPECT_EQ(run.trace().Count("AdRequestResult(Interstitial,Fill)"), 1);
  }
}

struct RegionCase {
  const char* name;
  std::optional<std::string> country;
  Switches setup;
  bool starts;
};

TEST_F(ConsentTest, WhenTheSdkNeedsNoConsentTheRegionAndTheAutoSwitchesDecide) {
  // With US the CCPA switch decides, and another region starts with both switches off. With no
  // region, either switch is enough and neither means no start.
  const std::vector<RegionCase> cases = {
      {"us without auto consent", std::string("US"), {}, false},
      {"us with auto consent", std::string("US"), {false, true}, true},
      {"another region", std::string("BR"), {}, true},
      {"no region, gdpr auto consent", std::nullopt, {true, false}, true},
      {"no region, ccpa auto consent while connected", std::nullopt, {false, true}, true},
      {"no region, no auto consent", std::nullopt, {}, false},
  };
  for (const RegionCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder fresh;
    Server server(c.country);
    test::GameRun run(fresh, server.Def());
    // Set before Boot, so that the SDK already needs no consent when the gate looks. The check for
    // zero consent calls below depends on it.
    run.consent().SetStatus(ConsentInformationStatus::NotRequired);
    Boot(run, c.setup);
    // A fixed wait, because some cases expect that nothing happens and there is no event to wait
    // for.
    run.RunFor(2);
    EXPECT_EQ(run.ad().IsInitialized(), c.starts);
    EXPECT_EQ(run.sdks().Calls().Calls("consent").size(), 0u);
    if (c.starts) {
      EXPECT_EQ(ConsentCalls(run), (std::vector<std::string>{"setConsent(true)", "setMetaData(do_not_sell, false)"}));
      EXPECT_EQ(run.prefs().GetInt(kConsentKey, 0), 1);
    } else {
      EXPECT_EQ(ConsentCalls(run), std::vector<std::string>{});
      // No start is not a refusal: -1 must not be stored, or a later run would take it for the
      // player's answer.
      EXPECT_FALSE(run.prefs().HasKey(kConsentKey));
      EXPECT_EQ(run.AdCallCount("loadBanner"), 0);
      // The game's consent overlay starts them.
      run.controller().SetContent(true);
      // Checked without another frame, so SetContent has to start the ads within the call.
      EXPECT_TRUE(run.ad().IsInitialized());
      EXPECT_EQ(run.prefs().GetInt(kConsentKey, 0), 1);
      EXPECT_EQ(ConsentCalls(run), (std::vector<std::string>{"setConsent(true)", "setMetaData(do_not_sell, false)"}));
    }
  }
}

struct ErrorCase {
  const char* name;
  ConsentScript script;
};

TEST_F(ConsentTest, AConsentSdkErrorPassesNoConsentAndSavesNothing) {
  ConsentScript updateError;
  // This error ends the flow before any form, while the other case gets through the update and
  // fails at the form.
  updateError.updateError = engine::ConsentFormError{3, "Network error"};
  ConsentScript formError;
  formError.statusAfterUpdate = ConsentInformationStatus::Required;
  formError.formError = engine::ConsentFormError{7, "Form unavailable"};
  for (const ErrorCase& c : {ErrorCase{"update", updateError}, ErrorCase{"form", formError}}) {
    SCOPED_TRACE(c.name);
    test::TempFolder fresh;
    Server server(std::string("DE"));
    test::GameRun run(fresh, server.Def());
    run.consent().Script(c.script);
    // Both switches are on to show that auto-consent does not stand in for an answer when the SDK
    // fails.
    Boot(run, {true, true});
    // The ads still start after an error, but with consent refused.
    ASSERT_TRUE(run.RunUntil([&] { return run.ad().IsInitialized(); }, 5));
    EXPECT_EQ(ConsentCalls(run), (std::vector<std::string>{"setConsent(false)", "setMetaData(do_not_sell, true)"}));
    // The refusal holds for this run only; nothing is saved, so a failure is not remembered as the
    // player's choice.
    EXPECT_FALSE(run.prefs().HasKey(kConsentKey));
    EXPECT_TRUE(run.Logged("[QorAd] [RequestConsent]: Consent request failed."));
    const std::string code = c.script.updateError ? "3" : "7";
    const std::string message = c.script.updateError ? "Network error" : "Form unavailable";
    EXPECT_TRUE(run.Logged("A consent error occurred with code " + code + " and message: " + message));
  }
}

TEST_F(ConsentTest, ASavedConsentTheSdkStillHoldsStartsTheAdsWithoutAHandshake) {
  // The saved value decides what is passed on: a saved refusal gives setConsent(false) even though
  // the SDK reports Obtained.
  struct SavedCase {
    ConsentStatus saved;
    ConsentInformationStatus sdk;
    std::vector<std::string> calls;
    int stored;
  };
  const std::vector<SavedCase> cases = {
      {ConsentStatus::Consented,
       ConsentInformationStatus::Obtained,
       {"setConsent(true)", "setMetaData(do_not_sell, false)"},
       1},
      {ConsentStatus::Rejected,
       ConsentInformationStatus::Obtained,
       {"setConsent(false)", "setMetaData(do_not_sell, true)"},
       -1},
      {ConsentStatus::Consented,
       ConsentInformationStatus::NotRequired,
       {"setConsent(true)", "setMetaData(do_not_sell, false)"},
       1},
  };
  for (const SavedCase& c : cases) {
    SCOPED_TRACE(std::string(ConsentStatusName(c.saved)) + " " + engine::ConsentInformationStatusName(c.sdk));
    test::TempFolder fresh;
    test::GameRun run(fresh);  // offline: no handshake in this run
    run.GiveSavedConsent(c.saved, c.sdk);
    run.AddAds();
    // One frame is enough, because a saved answer that the SDK still backs needs no waiting.
    run.Step();
    EXPECT_TRUE(run.ad().IsInitialized());
    EXPECT_EQ(ConsentCalls(run), c.calls);
    EXPECT_EQ(run.prefs().GetInt(kConsentKey, 0), c.stored);
  }
}

TEST_F(ConsentTest, OfflineWithoutAConsentTheSdkHoldsNoAdStartsForTheRun) {
  struct OfflineCase {
    const char* name;
    std::int32_t stored;
  };
  for (const OfflineCase& c : {OfflineCase{"saved consent, sdk unknown", 1}, OfflineCase{"no saved consent", 0},
                               OfflineCase{"saved value that is no consent", 7}}) {
    SCOPED_TRACE(c.name);
    test::TempFolder fresh;
    test::GameRun run(fresh);
    // 0 means that no key is written at all, which GetInt with its default of 0 later reports as 0
    // again.
    if (c.stored != 0) (void)run.prefs().SetInt(kConsentKey, c.stored);
    // With the SDK at Obtained, the unusable saved value is the one thing left that can hold the
    // ads back.
    if (c.stored == 7) run.consent().SetStatus(ConsentInformationStatus::Obtained);
    // Both switches are on, yet they don't help: they are consulted after a handshake, and offline
    // none comes.
    run.AddAds(Configure({true, true}));
    run.Step();  // the controller starts: rewarded videos are enabled from here on
    run.controller().StartRewarded("coins");
    run.RunFor(6);
    EXPECT_FALSE(run.ad().IsInitialized());
    EXPECT_EQ(run.AdCallCount("init"), 0);
    // A rewarded request still gets its answer.
    EXPECT_EQ(run.trace().Count("AdFinished(RewardedVideo,NotAvailable)"), 1);
    // The stored value stays as it was: an unusable 7 counts as unknown but is not overwritten.
    EXPECT_EQ(run.prefs().GetInt(kConsentKey, 0), c.stored);
    if (c.stored == 7) {
      EXPECT_TRUE(run.Logged("Saved consent holds 7, which is no consent; it counts as unknown."));
    }
  }
}

TEST_F(ConsentTest, AConsentStepAfterTheAdsStartedSetsNothing) {
  Server server(std::string("DE"));
  test::GameRun run(install, server.Def());
  ConsentScript declined;
  declined.statusAfterUpdate = ConsentInformationStatus::Required;
  declined.statusAfterForm = ConsentInformationStatus::Required;
  run.consent().Script(declined);
  Boot(run, {});
  ASSERT_TRUE(run.RunUntil([&] { return run.ad().IsInitialized(); }, 5));
  // Kept as a full list, so that any further consent call, even one repeating the same values,
  // makes the comparison fail.
  const std::vector<std::string> before = ConsentCalls(run);
  // A timed disable toggles the ads again: the SDK still says consent is required, so the step
  // waits for the handshake, which has happened, and finds the ads started.
  run.controller().DisableForcedAdsFor(1);
  run.RunFor(1);
  EXPECT_EQ(ConsentCalls(run), before);
  // The one request is from the first start, so the player is not asked again in the same run.
  EXPECT_EQ(run.sdks().Calls().Count("consent", "requestConsentInfoUpdate"), 1);
  EXPECT_TRUE(run.Logged("[QorAd] [HandleConsentInternal]: Internal consent handle process."));
}

}  // namespace
}  // namespace airport

namespace airport {
namespace {

// The content check: with both auto-consent switches off no ad would ever start.
TEST(ConsentContentCheckTest, ContentNeedsOneAutoConsentSwitchOn) {
  // The fields are the JSON of the QorAd component. An empty object fails the rule like two
  // explicit false values, as a switch left out counts as off.
  struct Case {
    const char* fields;
    bool fails;
  };
  for (const Case& c : {
           Case{R"({"GDPR": {"AutoConsent": false}, "CCPA": {"AutoConsent": false}})", true},
           Case{"{}", true},
           Case{R"({"GDPR": {"AutoConsent": true}})", false},
           Case{R"({"CCPA": {"AutoConsent": true}})", false},
       }) {
    SCOPED_TRACE(c.fields);
    engine::test::SimWorld sim;
    engine::test::ContentFiles content;
    content.files["Scenes/Master.json"] =
        std::string(R"({"objects": [{"name": "Ads", "components": [{"type": "QorAd", "fields": )") + c.fields + "}]}]}";
    engine::ComponentRegistry registry;
    RegisterServicesComponents(registry);
    engine::ContentDef def = content.Def();
    def.runChecks = true;
    const engine::ContentLoader loader(std::move(registry), def);
    // The loader has to be installed in the world before a scene is inspected through it.
    loader.Install(sim.world());
    // The object is built in the failing cases too: a failed check is reported and does not stop
    // the scene from loading.
    ASSERT_EQ(loader.InspectScene(sim.world(), "Master").size(), 1u);
    const auto& failed = loader.Report().failedChecks;
    // Fatal on a mismatch, because the next check reads the first entry.
    ASSERT_EQ(failed.size(), c.fails ? 1u : 0u);
    if (c.fails) {
      EXPECT_EQ(failed[0].Line(),
                "Content 'Scenes/Master.json': object 'Ads': rule 'an auto-consent switch is on' failed: "
                "GDPR.AutoConsent and CCPA.AutoConsent are both false");
    }
  }
}

}  // namespace
}  // namespace airport
