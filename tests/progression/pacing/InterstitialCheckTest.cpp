// The pacing check: which tests hold it, which branch acts by the remote switches, the offer
// popups registered once until they close, and the game held still while a full-screen ad plays.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "characters/player/PlayerController.h"
#include "characters/player/PlayerMovementController.h"
#include "engine/net/Reachability.h"
#include "foundation/connectivity/InternetConnectionController.h"
#include "foundation/time/TimeScaleArbiter.h"
#include "minigames/vip/VIPMiniGameManager.h"
#include "progression/pacing/InterstitialChestManager.h"
#include "progression/pacing/InterstitialManager.h"
#include "progression/pacing/NewInterstitialDaySystemPopup.h"
#include "progression/pacing/NewInterstitialPopup.h"
#include "services/ads/QorAdController.h"
#include "services/gm/GmPreferences.h"
#include "services/gm/QorGmRemoteSettings.h"
#include "tests/airport/game/GameRun.h"
#include "tests/support/NavigationViews.h"
#include "tests/support/gamerun/GameRun.h"
#include "ui/navigation/PopupManager.h"

namespace airport {
namespace {

constexpr const char* kAdsOn = R"({"NoInterstitialSystemEnabledAndroid":false})";
constexpr const char* kBothOffers =
    R"({"NewInterstitialSystemEnabledAndroid":true,"NewInterstitialDaySystemEnabledAndroid":true})";

/// The pacing on a run with the ads started, a popup manager and the remote settings cached before
/// the start (with a plain view for "A" and "B" and the offer popups' views); ready once the check runs, a connection
/// is known and the interstitial cooldown is over.
class PacingRun {
 public:
  PacingRun(const test::TempFolder& install, const char* settings) : run(install) {
    EXPECT_TRUE(GmPreferences::SetString(QorGmRemoteSettings::_remoteSettingsKey, settings));
    run.AddGm();
    run.StartAds();
    popups = &run.world().CreateGameObject("UI").AddComponent<PopupManager>();
    test::AddViews<PopupView>(*popups, {"A", "B"});
    test::AddViews<NewInterstitialPopup>(*popups, {NewInterstitialPopup::kContentType});
    test::AddViews<NewInterstitialDaySystemPopup>(*popups, {NewInterstitialDaySystemPopup::kContentType});
    popups->Opening.Add(engine::World::CurrentOwner(), [this](const std::string& id) { opened.push_back(id); });
    pacing = &run.world().CreateGameObject("Pacing").AddComponent<InterstitialManager>();
    EXPECT_TRUE(run.RunUntil(
        [this] { return pacing->IsCheckRunning() && InternetConnectionController::HasConnection(); }, 5.0));
    run.controller().RemoveInterstitialCooldown();
  }
  /// Whether the check asked the ads layer for an interstitial.
  [[nodiscard]] bool Asked() { return run.controller().LastStartInterstitialResult().has_value(); }

  test::GameRun run;
  PopupManager* popups = nullptr;
  InterstitialManager* pacing = nullptr;
  std::vector<std::string> opened;
};

TEST(InterstitialCheckTest, EachTestHoldsTheCheckAndTheDefaultsReachThePlainInterstitialThatTheirSwitchBlocks) {
  struct Case {
    const char* what;
    const char* settings;
    std::function<void(PacingRun&)> arrange;
    bool asked;
  };
  const Case cases[] = {
      {"nothing holds it", kAdsOn, {}, true},
      {"defaults: the no-interstitial switch blocks the plain interstitial", "{}", {}, false},
      {"a popup waits", kAdsOn,
       [](PacingRun& p) {
         p.popups->Register("A", NavigationType::Queue);
         p.popups->Register("B", NavigationType::Queue);
       },
       false},
      {"the double-it popup shows", kAdsOn,
       [](PacingRun& p) { p.popups->Register(NewInterstitialPopup::kContentType, NavigationType::Stack); }, false},
      {"another popup shows", kAdsOn, [](PacingRun& p) { p.popups->Register("A", NavigationType::Queue); }, true},
      {"the cooldown runs", kAdsOn, [](PacingRun& p) { p.run.controller().ResetInterstitialCooldown(); }, false},
      {"pacing is paused", kAdsOn, [](PacingRun& p) { p.pacing->Pause(); }, false},
      {"no connection", kAdsOn, [](PacingRun& p) { p.run.network().Script(engine::NetworkReachability::NotReachable); },
       false},
      {"an interstitial start is pending", kAdsOn,
       [](PacingRun&) { QorAdController::InterstitialStartAttempted.Raise(); }, false},
      {"the chest plays", kAdsOn,
       [](PacingRun& p) {
         p.run.world().CreateGameObject("Chest").AddComponent<InterstitialChestManager>().IsPlaying = true;
       },
       false},
      {"the VIP drive runs", kAdsOn, [](PacingRun&) { VIPMiniGameManager::InProgress = true; }, false},
      {"the land system asks after player actions only",
       R"({"NoInterstitialSystemEnabledAndroid":false,"NewInterstitialLandSystemEnabledAndroid":true})",
       {},
       false},
      {"forced ads are off (timed disable)", kAdsOn, [](PacingRun& p) { p.run.controller().DisableForcedAdsFor(10); },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempFolder install;
    PacingRun p(install, c.settings);
    ASSERT_FALSE(p.Asked());
    if (c.arrange) c.arrange(p);
    p.run.RunFor(2.5);  // two turns at least, and a fresh poll of the network
    EXPECT_EQ(p.Asked(), c.asked);
  }
}

TEST(InterstitialCheckTest, TheDoubleItOfferIsRegisteredOnceUntilItClosesThroughClose) {
  test::TempFolder install;
  PacingRun p(install, kBothOffers);
  p.run.RunFor(1.1);
  ASSERT_EQ(p.opened, std::vector<std::string>{NewInterstitialPopup::kContentType}) << "only the double-it popup";
  EXPECT_TRUE(p.pacing->IsPopupOpen());
  EXPECT_TRUE(p.run.Logged("Registering Popup!"));
  p.run.RunFor(3.0);
  EXPECT_EQ(p.opened.size(), 1u) << "once while it shows";

  p.popups->Close();  // the view's animated close raises its closed notice
  EXPECT_FALSE(p.pacing->IsPopupOpen());
  p.run.RunFor(1.5);
  EXPECT_EQ(p.opened.size(), 2u) << "registered again after its close";
  p.run.RunFor(3.0);
  EXPECT_EQ(p.opened.size(), 2u);
  EXPECT_FALSE(p.Asked()) << "an offer switch on: no plain interstitial";
}

TEST(InterstitialCheckTest, AnOfferPopupClosedAtOnceEndsTheOffersOfTheRun) {
  test::TempFolder install;
  PacingRun p(install, kBothOffers);
  p.run.RunFor(1.1);
  ASSERT_EQ(p.opened.size(), 1u);
  p.popups->CloseNow();  // e.g. a mini-game closing every popup: no closed notice
  ASSERT_EQ(p.popups->ActivePopupView(), nullptr);
  p.run.RunFor(10.0);
  EXPECT_EQ(p.opened.size(), 1u);
  EXPECT_TRUE(p.pacing->IsPopupOpen());
}

/// The first airport with the plain interstitial allowed: a rewarded video holds the game and the
/// check until it ends, then the check goes on.
TEST(InterstitialCheckTest, ARewardedVideoHoldsTheGameThePlayerAndTheCheckUntilItEnds) {
  test::TempFolder install;
  test::LevelRun run(install);
  ASSERT_TRUE(GmPreferences::SetString(QorGmRemoteSettings::_remoteSettingsKey, kAdsOn));
  run.GiveSavedConsent();
  run.Boot();
  ASSERT_TRUE(run.RunUntilLevelInPlay(10.0));
  run.RunFor(1.0);  // the main scene's components have started
  InterstitialManager* pacing = InterstitialManager::Instance();
  ASSERT_NE(pacing, nullptr);
  PlayerMovementController* movement = PlayerController::Find()->GetPlayerMovementController();
  ASSERT_TRUE(run.RunUntil([] { return QorAdController::Instance()->IsRewardedVideoReady(); }, 10.0));
  ASSERT_TRUE(pacing->IsCheckRunning());
  engine::AdShowOutcome longVideo;
  longVideo.watchSeconds = 6.0;
  run.ads().ScriptRewardedShow(longVideo);

  QorAdController::Instance()->StartRewarded("test");
  ASSERT_TRUE(run.RunUntil([&run] { return run.world().Time().timeScale == 0; }, 2.0));
  EXPECT_EQ(movement->Speed(), 0);
  QorAdController::Instance()->RemoveInterstitialCooldown();
  run.RunFor(4.0);
  EXPECT_FALSE(QorAdController::Instance()->LastStartInterstitialResult().has_value()) << "the check waits";

  ASSERT_TRUE(run.RunUntil([&run] { return run.world().Time().timeScale == 1; }, 4.0));
  EXPECT_EQ(movement->Speed(), movement->InitialSpeed());
  QorAdController::Instance()->RemoveInterstitialCooldown();
  EXPECT_TRUE(run.RunUntil([] { return QorAdController::Instance()->LastStartInterstitialResult().has_value(); }, 2.0))
      << "the check goes on";
}

TEST(InterstitialCheckTest, AnAdsEndReleasesOnlyItsOwnHoldAndBannersChangeNothing) {
  test::TempFolder install;
  PacingRun p(install, "{}");
  const auto scale = [&p] { return p.run.world().Time().timeScale; };
  QorAdController::AdStarted.Raise(AdFormat::Banner);
  EXPECT_EQ(scale(), 1);

  QorAdController::AdStarted.Raise(AdFormat::Interstitial);
  EXPECT_EQ(scale(), 0);
  TimeScaleArbiter::Hold("noInternetPopup");  // a second holder while the ad plays
  QorAdController::AdFinished.Raise(AdFormat::Interstitial, AdUserResult::Watched);
  EXPECT_EQ(scale(), 0) << "the other holder keeps the game frozen";
  EXPECT_EQ(TimeScaleArbiter::Reasons(), std::vector<std::string>{"noInternetPopup"});
  TimeScaleArbiter::Release("noInternetPopup");
  EXPECT_EQ(scale(), 1);
}

}  // namespace
}  // namespace airport
