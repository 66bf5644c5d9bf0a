// Rewarded videos through the ad controller on the simulated mediation SDK: one outcome per request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/ads/QorAd.h"
#include "services/ads/QorAdController.h"
#include "services/reports/QorGmSessionReporting.h"
#include "tests/support/gamerun/GameRun.h"

namespace airport {
namespace {

using engine::AdShowOutcome;
using engine::RewardedAvailability;

constexpr double kVideoFrame = 1.0 / 60.0;

/// Keeps the rewarded video unavailable until the test announces one.
void NoVideoUntilAnnounced(test::GameRun& run, int laterAnnouncements = 1) {
  // The first answer says "no video" after 0.1 s; the later ones lie 1000 s away, beyond any test
  // here. Call it before Start. Tests that announce a video and see it shown queue two of them,
  // the others one.
  run.ads().ScriptRewardedAvailability({false, 0.1});
  for (int i = 0; i < laterAnnouncements; ++i) run.ads().ScriptRewardedAvailability({false, 1000});
}

/// A run whose ads start at once from a saved consent.
class RewardedVideoTest : public ::testing::Test {
 protected:
  test::TempFolder install;

  // Does not wait for a video to be available, so a test that needs one ready must wait for it
  // after this call.
  static void Start(test::GameRun& run) {
    run.AddGm();
    run.GiveSavedConsent();
    run.AddAds();
    ASSERT_TRUE(run.RunUntil([&] { return run.ad().IsInitialized(); }, 1));
  }
  // Events that come and go with the banner and interstitial loads, and availability changes.
  static inline const std::vector<std::string> kOtherFormats = {"AdRequestResult(Banner",
                                                                "AdRequestResult(Interstitial", "BannerVisibility"};
};

struct Outcome {
  const char* name;
  AdShowOutcome show;
  // The last entry also serves as the signal that the case is over. In cases where the video
  // opens, the fourth entry must be AdFinished, as the timing check reads it by index.
  std::vector<std::string> events;  // from the request on
  double finishAfterOpen;           // real seconds from the open to AdFinished; < 0: no open
};

TEST_F(RewardedVideoTest, EachRequestEndsWithOneOutcome) {
  AdShowOutcome watched;
  watched.watchSeconds = 2.0;
  AdShowOutcome closedEarly;
  closedEarly.watchSeconds = 1.0;
  closedEarly.rewarded = false;
  AdShowOutcome rewardAfterClose;
  rewardAfterClose.rewardAfterCloseSeconds = 0.1;
  AdShowOutcome fails;
  fails.showError = engine::AdError{520, "Video could not play"};

  // The outcome comes 0.2 s after the close: 2.0 s watched gives 2.2, and 1.0 s gives 1.2. Within
  // that gap a reward arriving 0.1 s late still turns the result into Watched. A failed show has
  // no such wait, and no RewardedVideoFinished follows it.
  const std::vector<Outcome> cases = {
      {"watched",
       watched,
       {"RewardedStartAttempted", "RewardedVideoStartRequestReceivedLocally", "AdStarted(RewardedVideo)",
        "AdFinished(RewardedVideo,Watched)", "RewardedVideoFinished(double_tickets,Watched,multiplier=2)"},
       2.2},
      {"closed early",
       closedEarly,
       {"RewardedStartAttempted", "RewardedVideoStartRequestReceivedLocally", "AdStarted(RewardedVideo)",
        "AdFinished(RewardedVideo,Aborted)", "RewardedVideoFinished(double_tickets,Aborted,multiplier=2)"},
       1.2},
      {"reward 0.1 s after the close",
       rewardAfterClose,
       {"RewardedStartAttempted", "RewardedVideoStartRequestReceivedLocally", "AdStarted(RewardedVideo)",
        "AdFinished(RewardedVideo,Watched)", "RewardedVideoFinished(double_tickets,Watched,multiplier=2)"},
       2.2},
      {"fails to show",
       fails,
       {"RewardedStartAttempted", "RewardedVideoStartRequestReceivedLocally", "AdFinished(RewardedVideo,Error)"},
       -1},
  };
  for (const Outcome& c : cases) {
    SCOPED_TRACE(c.name);
    test::GameRun run(install);
    Start(run);
    // With a video ready the request is shown directly, so no waiting events appear in the
    // expected lists.
    ASSERT_TRUE(run.RunUntil([&] { return run.controller().IsRewardedVideoReady(); }, 3));
    run.ads().ScriptRewardedShow(c.show);
    const std::size_t from = run.trace().Size();
    QorGmSessionReporting* session = run.session();
    ASSERT_NE(session, nullptr);
    // The session report hears of the ad after each static event.
    int progressAtStart = -1;
    int progressAtFinish = -1;
    engine::ScopedConnection onStart = QorAdController::AdStarted.Add(
        engine::World::CurrentOwner(), [&](AdFormat) { progressAtStart = session->IsAdOnProgress(); });
    engine::ScopedConnection onFinish = QorAdController::AdFinished.Add(
        engine::World::CurrentOwner(), [&](AdFormat, AdUserResult) { progressAtFinish = session->IsAdOnProgress(); });
    run.controller().StartRewarded("double_tickets", {{"multiplier", 2}});
    // TimeOf gives a negative value while the text is absent, so the run goes on until the last
    // expected event appears, for at most 6 s.
    ASSERT_TRUE(run.RunUntil([&] { return run.trace().TimeOf(c.events.back(), from) >= 0; }, 6));
    // Leaves time for a second, unwanted outcome to show itself before the events are compared.
    run.RunFor(0.5);
    EXPECT_EQ(run.trace().Texts(from, {"AdRequestResult", "RewardedWatchable", "BannerVisibility"}), c.events);
    EXPECT_EQ(run.AdCallCount("showRewardedVideo"), 1);
    EXPECT_FALSE(session->IsAdOnProgress());
    if (c.finishAfterOpen > 0) {
      const double opened = run.trace().TimeOf("AdStarted(RewardedVideo)", from);
      const double finished = run.trace().TimeOf(c.events[3], from);
      EXPECT_NEAR(finished - opened, c.finishAfterOpen, 2 * kVideoFrame);
      // The session still says "no ad" during AdStarted and "ad running" during AdFinished,
      // because it is told after these handlers. A failed show never started, so its finish sees 0
      // and its start handler is not called.
      EXPECT_EQ(progressAtStart, 0);
      EXPECT_EQ(progressAtFinish, 1);
      EXPECT_EQ(session->RewardedCount(), 1);
    } else {
      EXPECT_EQ(progressAtStart, -1);
      EXPECT_EQ(progressAtFinish, 0);
      EXPECT_EQ(session->RewardedCount(), 0);
    }
  }
}

TEST_F(RewardedVideoTest, NoFillWithinFiveSecondsIsNotAvailableAlsoAtTimeScaleZero) {
  test::GameRun run(install);
  NoVideoUntilAnnounced(run);
  Start(run);
  // Stops game time, so the 5 s limit passes only if it is counted in real time.
  run.world().SetTimeScale(0);
  run.RunFor(0.5);
  // In the background the play-time stopwatch stands; the request's end restarts it.
  run.sim().Pause();
  ASSERT_FALSE(run.session()->IsStopwatchRunning());
  const std::size_t from = run.trace().Size();
  const double requested = run.Now();
  run.controller().StartRewarded("revive");
  run.RunFor(6);
  // The unanswered wait is reported as NoFill first, and the request ends afterwards. There is no
  // StoppedToWaitForRewardedVideo here, as that event goes with a wait that was filled.
  EXPECT_EQ(run.trace().Texts(from, kOtherFormats),
            (std::vector<std::string>{"RewardedStartAttempted", "StartedToWaitForRewardedVideo",
                                      "AdRequestResult(RewardedVideo,NoFill)", "RewardedWatchable(true)",
                                      "AdFinished(RewardedVideo,NotAvailable)"}));
  EXPECT_NEAR(run.trace().TimeOf("AdFinished(RewardedVideo,NotAvailable)", from) - requested, 5.0, 2 * kVideoFrame);
  EXPECT_EQ(run.AdCallCount("showRewardedVideo"), 0);
  EXPECT_TRUE(run.session()->IsStopwatchRunning());
  EXPECT_EQ(run.session()->RewardedCount(), 0);
}

TEST_F(RewardedVideoTest, AVideoThatFillsWhileWaitedForIsShownForThatRequest) {
  test::GameRun run(install);
  NoVideoUntilAnnounced(run, 2);
  Start(run);
  const std::size_t from = run.trace().Size();
  run.controller().StartRewarded("free_chest", {{"slot", "a"}});
  // Well inside the 5 s limit, so the request is still waiting when the video is announced.
  run.RunFor(1.5);
  EXPECT_TRUE(run.ad().IsWaitingForRewardedVideo());
  run.ads().SetRewardedAvailableSoon(true);
  run.RunFor(4);
  // The name and parameters given at the request survive the wait and come back in the last event.
  // Text values are quoted there, numbers are not.
  EXPECT_EQ(run.trace().Texts(from, kOtherFormats),
            (std::vector<std::string>{"RewardedStartAttempted", "StartedToWaitForRewardedVideo",
                                      "AdRequestResult(RewardedVideo,Fill)", "StoppedToWaitForRewardedVideo",
                                      "AdStarted(RewardedVideo)", "AdFinished(RewardedVideo,Watched)",
                                      "RewardedVideoFinished(free_chest,Watched,slot=\"a\")"}));
  EXPECT_FALSE(run.ad().IsWaitingForRewardedVideo());
  // The 5 s timer of the filled wait ends nothing.
  run.RunFor(2);
  // 7.5 s have passed since the request, so its 5 s timer is over; it must not add a second
  // outcome.
  EXPECT_EQ(run.trace().Count("AdFinished(RewardedVideo,NotAvailable)"), 0);
}

TEST_F(RewardedVideoTest, ASecondRequestWhileOneWaitsGetsItsOwnErrorAndNoSecondShow) {
  test::GameRun run(install);
  NoVideoUntilAnnounced(run, 2);
  Start(run);
  const std::size_t from = run.trace().Size();
  run.controller().StartRewarded("first", {{"n", 1}});
  run.RunFor(1);
  // The second request is refused at once with Error and does not replace the first. AdFinished
  // carries no name, so only the last event, with "first" and n=1, proves which request the video
  // was shown for.
  run.controller().StartRewarded("second", {{"n", 2}});
  run.RunFor(1);
  run.ads().SetRewardedAvailableSoon(true);
  run.RunFor(4);
  EXPECT_EQ(
      run.trace().Texts(from, kOtherFormats),
      (std::vector<std::string>{"RewardedStartAttempted", "StartedToWaitForRewardedVideo", "RewardedStartAttempted",
                                "AdFinished(RewardedVideo,Error)", "AdRequestResult(RewardedVideo,Fill)",
                                "StoppedToWaitForRewardedVideo", "AdStarted(RewardedVideo)",
                                "AdFinished(RewardedVideo,Watched)", "RewardedVideoFinished(first,Watched,n=1)"}));
  EXPECT_EQ(run.AdCallCount("showRewardedVideo"), 1);
  // The refusal comes from the wrapper itself: the second request never reaches the SDK as a show
  // that fails.
  EXPECT_EQ(run.AdCallCount("onRewardedVideoAdShowFailed"), 0);
}

TEST_F(RewardedVideoTest, ASecondRequestWhileNothingFillsStillLeavesEachRequestOneOutcome) {
  test::GameRun run(install);
  NoVideoUntilAnnounced(run);
  Start(run);
  const std::size_t from = run.trace().Size();
  const double first = run.Now();
  run.controller().StartRewarded("first");
  run.RunFor(2);
  run.controller().StartRewarded("second");
  // Ten seconds after the first request, long enough to catch a second timeout. Had the second
  // request restarted the timer, NotAvailable would come 7 s after the first instead of 5.
  run.RunFor(8);
  EXPECT_EQ(run.trace().Count("AdFinished(RewardedVideo,Error)"), 1);
  EXPECT_EQ(run.trace().Count("AdFinished(RewardedVideo,NotAvailable)"), 1);
  EXPECT_NEAR(run.trace().TimeOf("AdFinished(RewardedVideo,NotAvailable)", from) - first, 5.0, 2 * kVideoFrame);
  // Once the first has its outcome a new request waits afresh.
  const double third = run.Now();
  run.controller().StartRewarded("third");
  run.RunFor(6);
  EXPECT_EQ(run.trace().Count("AdFinished(RewardedVideo,NotAvailable)"), 2);
  EXPECT_EQ(run.trace().Count("AdFinished(RewardedVideo,Error)"), 1);
  // The last trace entry is used because a search from the earlier mark would find the first
  // request's NotAvailable again.
  EXPECT_NEAR(run.trace().Entries().back().time - third, 5.0, 2 * kVideoFrame);
  EXPECT_EQ(run.AdCallCount("showRewardedVideo"), 0);
}

TEST_F(RewardedVideoTest, AnEarlierWaitsTimerDoesNotEndALaterWait) {
  test::GameRun run(install);
  NoVideoUntilAnnounced(run, 2);
  Start(run);
  AdShowOutcome quick;
  // A short video lets the first request finish long before its own 5 s timer would run out.
  quick.watchSeconds = 0.5;
  run.ads().ScriptRewardedShow(quick);
  run.controller().StartRewarded("first");
  run.RunFor(0.5);
  run.ads().SetRewardedAvailableSoon(true);
  ASSERT_TRUE(run.RunUntil([&] { return run.trace().Count("AdFinished(RewardedVideo,Watched)") == 1; }, 3));
  run.RunFor(0.5);
  // The first wait's timer is still running; the second wait must last its own 5 s.
  const std::size_t from = run.trace().Size();
  // At most 0.5 + 3 + 0.5 = 4 s after the first request, so the old timer is still due. If it
  // could end the new wait, NotAvailable would come too early for the 5 s check.
  const double second = run.Now();
  run.controller().StartRewarded("second");
  run.RunFor(6);
  EXPECT_NEAR(run.trace().TimeOf("AdFinished(RewardedVideo,NotAvailable)", from) - second, 5.0, 2 * kVideoFrame);
}

TEST_F(RewardedVideoTest, DisabledRewardedVideosAnswerNothing) {
  test::GameRun run(install);
  NoVideoUntilAnnounced(run);
  Start(run);
  run.controller().DisableAllAds();
  const std::size_t from = run.trace().Size();
  run.controller().StartRewarded("revive");
  // Longer than the 5 s wait limit, so a late NotAvailable would be caught too.
  run.RunFor(6);
  // Not even RewardedStartAttempted is raised: a disabled request leaves only its log line, and
  // callers get no AdFinished to wait for.
  EXPECT_EQ(run.trace().Texts(from, kOtherFormats), std::vector<std::string>{});
  EXPECT_TRUE(run.Logged("[QorAd] [StartRewardedVideo]: Rewarded Video is disabled"));
}

TEST_F(RewardedVideoTest, WatchableWhileConnectedAndEnabledEvenWithoutAVideo) {
  test::GameRun run(install);
  NoVideoUntilAnnounced(run);
  Start(run);
  // Ready means that a video is loaded now; watchable means that a request is worth offering,
  // since it may wait for a video to fill.
  EXPECT_FALSE(run.controller().IsRewardedVideoReady());
  EXPECT_TRUE(run.controller().IsRewardedVideoWatchable());
  const std::size_t from = run.trace().Size();
  run.network().Script(engine::NetworkReachability::NotReachable);
  // Time for the lost connection to be noticed; the change is then announced by exactly one event.
  run.RunFor(1.5);
  EXPECT_FALSE(run.controller().IsRewardedVideoWatchable());
  EXPECT_EQ(run.trace().Texts(from, kOtherFormats), std::vector<std::string>{"RewardedWatchable(false)"});
}

}  // namespace
}  // namespace airport
