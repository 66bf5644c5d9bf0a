// The ad controller: first-session postponement, interstitial cooldown in UTC dates, timed disable, reporting order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "services/ads/QorAd.h"
#include "services/ads/QorAdController.h"
#include "services/gm/QorGmController.h"
#include "services/gm/QorGmServerSettings.h"
#include "services/reports/QorGmSessionReporting.h"
#include "tests/support/gamerun/GameRun.h"
#include "tests/support/loopback/LoopbackServer.h"

namespace airport {
namespace {

// Drives the ad controller through simulated runs of the game and checks its answers, event order
// and next-interstitial date. A test builds a run on a temporary folder, has consent saved before
// the ads object is added, steps simulated frames and then reads the trace, the prefs and the log.
// Two runs on one folder stand for a restart, since the prefs are what carries over. Dates come
// from the simulated wall clock, so waiting costs no real time and tolerances only cover frames.
constexpr double kFrame = 1.0 / 60.0;
// Dates count in units of 100 ns, so dividing a difference of two dates by this gives seconds.
constexpr double kTicks = 1e7;

class AdControllerTest : public ::testing::Test {
 protected:
  // The test framework builds a new fixture for each test, so nothing stored here leaks from one
  // test to the next.
  test::TempFolder install;

  // Consent has to be saved before AddAds, because the ads object starts in the next frame and
  // would otherwise find none. ASSERT_TRUE needs a function that returns void.
  static void Start(test::GameRun& run) {
    run.AddGm();
    run.GiveSavedConsent();
    run.AddAds();
    ASSERT_TRUE(run.RunUntil([&] { return run.ad().IsInitialized(); }, 1));
  }
  /// Seconds from the wall clock's now to `ticks`.
  static double FromNow(test::GameRun& run, engine::Ticks ticks) {
    // The subtraction comes before the cast, so rounding touches the short span and not two full
    // dates. A date 30 s ahead gives 300,000,000 / 1e7 = 30, and a past date gives a negative
    // number.
    return static_cast<double>(ticks - run.world().Clock().UtcNow()) / kTicks;
  }
  // Prefixes for AdTrace::Texts to leave out. Loads and banner changes arrive between the show
  // events at times these tests don't fix, so exact lists would break on them.
  static inline const std::vector<std::string> kLoads = {"AdRequestResult", "BannerVisibility", "RewardedWatchable"};
};

TEST_F(AdControllerTest, FirstSessionPostponesInterstitialsThenTheCooldownRuns) {
  test::GameRun run(install);
  Start(run);
  QorAdController& c = run.controller();
  EXPECT_TRUE(c.IsFirstSession());
  // The default of -1 tells a missing key from the stored 0. This 0 is what makes the next run on
  // the same folder a later session.
  EXPECT_EQ(run.prefs().GetInt("gmAdIsFirstTime", -1), 0);
  EXPECT_EQ(c.CurrentInterstitialCooldown(), 120);
  EXPECT_FALSE(c.LastStartInterstitialResult().has_value());

  run.RunLong(60);
  // Marks the end of the trace, so the check below sees only what StartInterstitial adds.
  std::size_t from = run.trace().Size();
  EXPECT_EQ(c.StartInterstitial(), "OnCooldown");
  EXPECT_EQ(c.LastStartInterstitialResult(), std::optional<std::string>("OnCooldown"));
  EXPECT_EQ(run.trace().Texts(from), std::vector<std::string>{"InterstitialCantBeWatched"});
  // 120 s of postponement less the 60 s just run; the 0.2 s covers the start-up frames and the
  // coarser 10 fps steps of RunLong.
  EXPECT_NEAR(c.RemainingInterstitialCooldown(), 60, 0.2);
  const std::string line = run.LineWith("can't be watched");
  EXPECT_EQ(line.rfind("[QorAdController] [StartInterstitial]: Interstitial can't be watched now. Wait ", 0), 0u)
      << line;
  // The 5 skips the length of "Wait ", and stod stops by itself at the space before "seconds.".
  EXPECT_NEAR(std::stod(line.substr(line.find("Wait ") + 5)), 60, 0.2) << line;
  EXPECT_EQ(line.substr(line.size() - 9), " seconds.") << line;

  // Shown once the postponement is over; the cooldown starts when it ends.
  run.RunLong(61);
  engine::AdShowOutcome show;
  show.watchSeconds = 2;
  run.ads().ScriptInterstitialShow(show);
  from = run.trace().Size();
  // The static events come before the session report hears of the ad; AdFinished comes after the
  // cooldown update.
  QorGmSessionReporting* session = run.session();
  ASSERT_NE(session, nullptr);
  // Starting at -1 keeps "the event never came" apart from false (0) and true (1).
  int progressAtStart = -1;
  int progressAtFinish = -1;
  double nextAtFinish = 0;
  // The connections are declared after the locals their handlers capture, so they are cut before
  // those locals go away.
  engine::ScopedConnection onStart = QorAdController::AdStarted.Add(
      engine::World::CurrentOwner(), [&](AdFormat) { progressAtStart = session->IsAdOnProgress(); });
  engine::ScopedConnection onFinish =
      QorAdController::AdFinished.Add(engine::World::CurrentOwner(), [&](AdFormat, AdUserResult) {
        progressAtFinish = session->IsAdOnProgress();
        // Read inside the handler, where no frame has passed since the date was set. That is why
        // the check below can demand 30 s to within 1e-6.
        nextAtFinish = FromNow(run, c.NextInterstitalDate());
      });
  EXPECT_EQ(c.StartInterstitial(), "AdStarted");
  run.RunFor(3);
  EXPECT_EQ(run.trace().Texts(from, kLoads),
            (std::vector<std::string>{"InterstitialStartAttempted", "AdStarted(Interstitial)",
                                      "AdFinished(Interstitial,Watched)"}));
  EXPECT_EQ(c.ShownInterstitialCount(), 1);
  // The first shown interstitial ends the first-session rule: the cooldown drops from 120 to 30 s.
  EXPECT_EQ(c.CurrentInterstitialCooldown(), 30);
  EXPECT_NEAR(nextAtFinish, 30, 1e-6);
  EXPECT_EQ(progressAtStart, 0);
  // Still 1 here, because the session report is told of the ad's end only after AdFinished.
  EXPECT_EQ(progressAtFinish, 1);
  EXPECT_FALSE(session->IsAdOnProgress());
  EXPECT_EQ(session->InterstitialCount(), 1);

  // Then on cooldown for 30 s from the end of the ad, in wall-clock time: a paused game waits too.
  run.world().SetTimeScale(0);
  run.RunLong(10);
  EXPECT_EQ(c.StartInterstitial(), "OnCooldown");
  // The ad ended before the 3 s run above was over, so 10 + 20 s from there reach past its 30 s.
  run.RunLong(20);
  EXPECT_EQ(c.StartInterstitial(), "AdStarted");
}

TEST_F(AdControllerTest, LaterSessionsStartWithTheThirtySecondCooldownAndKeepTheCount) {
  {
    // The inner scope ends the first run before the second begins. What the second run sees of it
    // is the cleared first-time flag and the count of 4.
    test::GameRun first(install);
    Start(first);
    first.controller().SetShownInterstitialCount(4);
  }
  test::GameRun run(install);
  Start(run);
  EXPECT_FALSE(run.controller().IsFirstSession());
  EXPECT_EQ(run.controller().CurrentInterstitialCooldown(), 30);
  EXPECT_NEAR(FromNow(run, run.controller().NextInterstitalDate()), 30, 0.1);
  EXPECT_EQ(run.controller().ShownInterstitialCount(), 4);
}

TEST_F(AdControllerTest, TheFirstRemoteValueOfThePostponementMovesTheDate) {
  loopback::ServerDef server;
  server.settings = R"({"postponeInterstitialsOnFirstSession":90,"interstitialCooldown":45})";
  loopback::Server gm(server);
  ASSERT_TRUE(gm.Start());
  test::GameRunDef def;
  QorGmServerSettings settings;
  settings.baseUrl = gm.BaseUrl();
  settings.gameId = 7;
  def.server = settings;
  test::GameRun run(install, def);
  run.AddGm();
  run.GiveSavedConsent();
  run.AddAds();
  // One frame only, so the controller starts with the built-in 120 s while the handshake is still
  // under way.
  run.Step();
  const engine::Ticks startDate = run.controller().NextInterstitalDate();
  EXPECT_EQ(run.controller().CurrentInterstitialCooldown(), 120);
  ASSERT_TRUE(run.RunUntil([&] { return run.controller().CurrentInterstitialCooldown() != 120; }, 10));
  EXPECT_EQ(run.controller().CurrentInterstitialCooldown(), 90);
  // The date moves by the change in length, 120 - 90 = 30 s earlier, and is not counted anew from
  // the moment the reply came; a fresh count would miss the 1e-6 tolerance.
  EXPECT_NEAR(static_cast<double>(startDate - run.controller().NextInterstitalDate()) / kTicks, 30, 1e-6);
  // A reset in the first session before any interstitial uses the first-session cooldown.
  run.controller().ResetInterstitialCooldown();
  EXPECT_NEAR(FromNow(run, run.controller().NextInterstitalDate()), 90, 1e-6);
  // A watched interstitial takes the remote cooldown.
  run.controller().RemoveInterstitialCooldown();
  // Clearing the cooldown is not enough to be ready: an interstitial must also have loaded, hence
  // the wait.
  ASSERT_TRUE(run.RunUntil([&] { return run.controller().IsInterstitialReady(); }, 2));
  EXPECT_EQ(run.controller().StartInterstitial(), "AdStarted");
  ASSERT_TRUE(run.RunUntil([&] { return run.trace().Count("AdFinished(Interstitial,Watched)") == 1; }, 4));
  EXPECT_EQ(run.controller().CurrentInterstitialCooldown(), 45);
  EXPECT_NEAR(FromNow(run, run.controller().NextInterstitalDate()), 45, 0.1);
}

TEST_F(AdControllerTest, AnInterstitialThatFailsToShowStartsNoCooldown) {
  test::GameRun run(install);
  Start(run);
  // Gives the interstitial time to load, so that the failure comes from the show and not from a
  // missing ad.
  run.RunFor(1);
  run.controller().RemoveInterstitialCooldown();
  const engine::Ticks next = run.controller().NextInterstitalDate();
  engine::AdShowOutcome show;
  show.showError = engine::AdError{520, "Show failed"};
  run.ads().ScriptInterstitialShow(show);
  const std::size_t from = run.trace().Size();
  run.sim().Pause();  // the play-time stopwatch stands until the ad's end restarts it
  ASSERT_FALSE(run.session()->IsStopwatchRunning());
  // The answer means that the show was requested. The AdStarted event is absent from the trace
  // below, since the ad never opened.
  EXPECT_EQ(run.controller().StartInterstitial(), "AdStarted");
  run.RunFor(1);
  EXPECT_EQ(run.trace().Texts(from, kLoads),
            (std::vector<std::string>{"InterstitialStartAttempted", "AdFinished(Interstitial,Error)"}));
  // Compared tick for tick: a failed show must leave the date untouched, not merely close.
  EXPECT_EQ(run.controller().NextInterstitalDate(), next);
  EXPECT_EQ(run.controller().ShownInterstitialCount(), 0);
  EXPECT_TRUE(run.session()->IsStopwatchRunning());
  EXPECT_EQ(run.session()->InterstitialCount(), 0);
}

TEST_F(AdControllerTest, CooldownEditsAndIgnoredValues) {
  test::GameRun run(install);
  Start(run);
  QorAdController& c = run.controller();
  // Zero and negative lengths must change neither the date nor the prefs, so the exact date is
  // kept for comparison.
  const engine::Ticks before = c.NextInterstitalDate();
  c.DelayInterstitialAdsFor(0);
  c.DelayInterstitialAdsFor(-5);
  c.DisableForcedAdsFor(0);
  c.DisableForcedAdsFor(-1);
  EXPECT_EQ(c.NextInterstitalDate(), before);
  EXPECT_TRUE(c.IsForcedAdsActive());
  EXPECT_FALSE(run.prefs().HasKey("gmAdsDisabledUntil"));

  c.DelayInterstitialAdsFor(45);
  // The delay replaces the date and counts from now: 45 s, not 120 + 45.
  EXPECT_NEAR(FromNow(run, c.NextInterstitalDate()), 45, 1e-6);
  c.RemoveInterstitialCooldown();
  EXPECT_FALSE(c.IsInterstitialInCooldown());
  EXPECT_NEAR(c.RemainingInterstitialCooldown(), 0, 1e-6);
  c.ResetInterstitialCooldown();
  // Back to 120 and not 30, as this is a first session with no interstitial shown yet.
  EXPECT_NEAR(c.RemainingInterstitialCooldown(), 120, 1e-6);
  // A delay counts from the end of a running timed disable.
  c.DisableForcedAdsFor(1);
  // The disable takes minutes and the delay takes seconds, so the date lies 60 + 10 = 70 s ahead.
  c.DelayInterstitialAdsFor(10);
  EXPECT_NEAR(FromNow(run, c.NextInterstitalDate()), 70, 1e-6);
  // A ready interstitial is refused while the date lies ahead; with no check it shows anyway.
  run.RunFor(1);
  // The date is what answers here although a timed disable also runs; with the cooldown removed,
  // the next test gets AdFailed for the same call.
  EXPECT_EQ(c.StartInterstitial(), "OnCooldown");
  c.ForceShowInterstitial();
  c.ShowMediationIntegrationTest();
  run.RunFor(3);
  EXPECT_EQ(run.trace().Count("AdFinished(Interstitial,Watched)"), 1);
  EXPECT_EQ(run.AdCallCount("validateIntegration"), 1);
}

TEST_F(AdControllerTest, TimedDisableKeepsRewardedVideosAndEndsByItsTimers) {
  test::GameRun run(install);
  Start(run);
  QorAdController& c = run.controller();
  c.StartBanner();
  run.RunFor(1);
  ASSERT_TRUE(run.ad().IsBannerVisible);
  const engine::Ticks now = run.world().Clock().UtcNow();
  c.DisableForcedAdsFor(10);
  // A second call adds to the running disable instead of restarting it: 10 + 10 minutes = 1200 s.
  c.DisableForcedAdsFor(10);
  EXPECT_NEAR(static_cast<double>(c.AdsDisabledUntilDate() - now) / kTicks, 1200, 1e-6);
  EXPECT_EQ(run.prefs().GetString("gmAdsDisabledUntil"), engine::DateTime::FormatGeneral(c.AdsDisabledUntilDate()));
  EXPECT_FALSE(c.IsForcedAdsActive());
  EXPECT_FALSE(run.ad().IsBannerVisible);
  EXPECT_FALSE(run.ad().IsBannerEnabled());
  EXPECT_FALSE(run.ad().IsInterstitialEnabled());
  EXPECT_TRUE(run.ad().IsRewardedVideoEnabled());

  // Takes the date out of the way, so the refusal below can only come from the disabled
  // interstitials.
  c.RemoveInterstitialCooldown();
  EXPECT_EQ(c.StartInterstitial(), "AdFailed");
  EXPECT_TRUE(run.Logged("[QorAd] [StartInterstitialAd]: Interstitials are DISABLED"));
  c.StartRewarded("coins");
  run.RunFor(3);
  EXPECT_EQ(run.trace().Count("AdFinished(RewardedVideo,Watched)"), 1);

  // The first timer ends while the disable still runs and re-applies it.
  run.RunLong(600);
  // 3 + 600 s have passed since the disable began, so the 600 s timer is done and the 1200 s end
  // is still ahead.
  EXPECT_EQ(run.trace().Count("DisableForcedAdTimerFinished"), 1);
  EXPECT_FALSE(run.ad().IsInterstitialEnabled());
  // Brings the total to 1203 s, just past the end of the doubled disable.
  run.RunLong(600);
  EXPECT_EQ(run.trace().Count("DisableForcedAdTimerFinished"), 2);
  EXPECT_TRUE(c.IsForcedAdsActive());
  EXPECT_TRUE(run.ad().IsBannerEnabled());
  EXPECT_TRUE(run.ad().IsInterstitialEnabled());
  c.RemoveInterstitialCooldown();
  EXPECT_EQ(c.StartInterstitial(), "AdStarted");
  EXPECT_TRUE(run.Logged("[QorAdController] [StartEnableAdTimer]: Try to enable ads. IsAdsActive: True"));
}

TEST_F(AdControllerTest, TimedDisableLastsAcrossARestart) {
  {
    test::GameRun first(install);
    Start(first);
    first.controller().DisableForcedAdsFor(5);
  }
  test::GameRun run(install);
  Start(run);
  EXPECT_FALSE(run.controller().IsForcedAdsActive());
  EXPECT_FALSE(run.ad().IsBannerEnabled());
  EXPECT_FALSE(run.ad().IsInterstitialEnabled());
  EXPECT_TRUE(run.ad().IsRewardedVideoEnabled());
  // The timer of the first run died with it, so this run has to set its own from the stored date;
  // 302 s covers the full 5 minutes.
  run.RunLong(302);
  EXPECT_EQ(run.trace().Count("DisableForcedAdTimerFinished"), 1);
  EXPECT_TRUE(run.ad().IsInterstitialEnabled());
  EXPECT_TRUE(run.ad().IsBannerEnabled());
}

TEST_F(AdControllerTest, AnUnreadableStoredDisableIsIgnored) {
  (void)install;
  test::TempFolder fresh;
  {
    // No ads object is added in this run, so nothing but the bad text is left for the next one to
    // read.
    test::GameRun first(fresh);
    (void)first.prefs().SetString("gmAdsDisabledUntil", "the 5th of never");
  }
  test::GameRun run(fresh);
  Start(run);
  EXPECT_TRUE(run.controller().IsForcedAdsActive());
  EXPECT_TRUE(run.ad().IsInterstitialEnabled());
  EXPECT_TRUE(run.Logged("The stored end of the ads disable is no date; it is ignored."));
}

TEST_F(AdControllerTest, ADisableStillEndsWhenTheWallClockIsSetBack) {
  test::GameRun run(install);
  Start(run);
  run.controller().DisableForcedAdsFor(1);
  run.RunLong(30);
  auto& clock = run.sim().Clock();
  // With the disable set at T, it ends at T + 60 s. After 30 s the clock goes back to T - 30 s, so
  // at the timer's end, 60 s into the disable, it reads T and 60 s remain. A second timer covers
  // them.
  clock.SetUtcNow(clock.UtcNow() - 60 * engine::DateTime::kTicksPerSecond);
  run.RunLong(31);
  // The timer ended with a minute of the disable still to go by the clock; it waits for it.
  EXPECT_EQ(run.trace().Count("DisableForcedAdTimerFinished"), 1);
  EXPECT_FALSE(run.ad().IsInterstitialEnabled());
  run.RunLong(61);
  EXPECT_EQ(run.trace().Count("DisableForcedAdTimerFinished"), 2);
  EXPECT_TRUE(run.ad().IsInterstitialEnabled());
}

TEST_F(AdControllerTest, ARewardedVideoCanMoveTheNextInterstitialDateByItsDuration) {
  test::GameRun run(install);
  run.GiveSavedConsent();
  run.AddAds([](QorAd& ad) {
    // A custom setup replaces the default one, so the app keys have to be set here too or the ads
    // would have none.
    test::ConfigureKeys(ad);
    ad._rewardedVideoAdSettings._extendNextInterstitialDateByRewardedDuration = true;
  });
  ASSERT_TRUE(run.RunUntil([&] { return run.controller().IsRewardedVideoReady(); }, 3));
  engine::AdShowOutcome show;
  show.watchSeconds = 2;
  run.ads().ScriptRewardedShow(show);
  const engine::Ticks before = run.controller().NextInterstitalDate();
  run.controller().StartRewarded("coins");
  ASSERT_TRUE(run.RunUntil([&] { return run.trace().Count("AdFinished(RewardedVideo,Watched)") == 1; }, 4));
  // From the local start request to the finish: the open (next frame), 2 s of video, 0.2 s.
  EXPECT_NEAR(static_cast<double>(run.controller().NextInterstitalDate() - before) / kTicks, 2.2, 3 * kFrame);
  // Logged looks for a part of a line, so a text ending in "2." also matches a longer fraction
  // such as 2.2.
  EXPECT_TRUE(run.Logged("[QorAdController] [RewardedVideoFinished]: Duration of the rewarded ad is: 2."));
}

TEST_F(AdControllerTest, ABannerRequestAfterTheWrapperIsGoneDoesNothing) {
  test::GameRun run(install);
  Start(run);
  // Taken while both components exist. Only the QorAd component is destroyed, so the controller
  // stays valid, but run.ad() must not be used after that.
  QorAdController* controller = &run.controller();
  run.world().Destroy(run.ad());
  run.Step();
  controller->ToggleBannerVisibility(true);
  controller->StartRewarded("coins");
  EXPECT_FALSE(controller->IsBannerVisible());
  EXPECT_FALSE(controller->IsRewardedVideoCaching());
  // Long enough for a put-off start attempt to show up in the trace, if the request had left one
  // waiting.
  run.RunFor(6);
  EXPECT_EQ(run.trace().Count("RewardedStartAttempted"), 0);
}

}  // namespace
}  // namespace airport
