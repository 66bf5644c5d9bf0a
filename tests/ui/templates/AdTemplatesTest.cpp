// What the player sees while a rewarded video is fetched on the first airport: the loading overlay
// stops the player until a fill comes, the ads-not-ready overlay takes its place one physics step
// after it when none comes and holds the player until it is closed, a video that is ready shows no
// overlay at all, and the loading overlay gives the player its speed back a second after it closes.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "characters/player/PlayerController.h"
#include "characters/player/PlayerMovementController.h"
#include "engine/ui/Button.h"
#include "services/ads/QorAdController.h"
#include "tests/airport/game/GameRun.h"
#include "ui/navigation/Nav.h"
#include "ui/templates/AdUiController.h"
#include "ui/templates/AdsNotReadyOverlay.h"
#include "ui/templates/LoadingOverlay.h"

namespace airport {
namespace {

enum class Fill { Ready, Later, Never };

struct OverlayEvent {
  std::string what;  ///< "open " or "close " + the id
  double at;         ///< real game time
};

struct AdTemplateCase {
  const char* name;
  Fill fill;
  std::vector<std::string> overlays;  ///< the overlays' openings and closings, in order
};

float PlayerSpeed() {
  PlayerController* player = PlayerController::Find();
  return player != nullptr && player->GetPlayerMovementController() != nullptr
             ? player->GetPlayerMovementController()->Speed()
             : -1;
}

/// The first airport in play with the ads started; with `noVideo` the SDK has no rewarded video
/// until the test announces one.
void StartFirstAirport(test::LevelRun& run, bool noVideo) {
  if (noVideo) {
    run.ads().ScriptRewardedAvailability({false, 0.1});
    run.ads().ScriptRewardedAvailability({false, 1000});
  }
  run.GiveSavedConsent();
  run.Boot();
  ASSERT_TRUE(run.RunUntilLevelInPlay());
}

TEST(AdTemplatesTest, TheWaitForARewardedVideoShowsItsOverlaysAndHoldsThePlayer) {
  const AdTemplateCase cases[] = {
      {"a video that is ready", Fill::Ready, {}},
      {"a fill during the wait", Fill::Later, {"open LoadingOverlay", "close LoadingOverlay"}},
      {"no fill within the wait",
       Fill::Never,
       {"open LoadingOverlay", "close LoadingOverlay", "open AdsNotReadyOverlay", "close AdsNotReadyOverlay"}},
  };
  for (const AdTemplateCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder install;
    test::LevelRun run(install);
    StartFirstAirport(run, c.fill != Fill::Ready);
    ASSERT_TRUE(AdUiController::IsInitialized());
    QorAdController* ads = QorAdController::Instance();
    ASSERT_NE(ads, nullptr);
    if (c.fill == Fill::Ready) {
      ASSERT_TRUE(run.RunUntil([&] { return ads->IsRewardedVideoReady(); }, 5));
    }
    run.RunFor(1);
    OverlayManager* overlays = Nav::Overlay();
    ASSERT_NE(overlays, nullptr);
    const float walking = PlayerSpeed();
    ASSERT_GT(walking, 0);

    std::vector<OverlayEvent> events;
    engine::ScopedConnection opened = overlays->Opening.Add(engine::World::CurrentOwner(), [&](const std::string& id) {
      events.push_back({"open " + id, run.Now()});
    });
    engine::ScopedConnection closed = overlays->Closed.Add(engine::World::CurrentOwner(), [&](const std::string& id) {
      events.push_back({"close " + id, run.Now()});
    });
    ads->StartRewarded("test_offer");
    if (c.fill != Fill::Ready) {
      EXPECT_EQ(overlays->ActiveContentType(), "LoadingOverlay");
      EXPECT_EQ(PlayerSpeed(), 0) << "the loading overlay stops the player at once";
      EXPECT_TRUE(AdUiController::IsListeningToWaitEnd());
    }
    if (c.fill == Fill::Later) {
      run.RunFor(1);
      EXPECT_EQ(PlayerSpeed(), 0);
      run.ads().SetRewardedAvailableSoon(true);
    }
    std::optional<double> movedAt;
    bool notReadyShown = false;
    const double start = run.Now();
    while (run.Now() - start < 12) {
      run.Step();
      notReadyShown = notReadyShown || overlays->CompareActiveContentType("AdsNotReadyOverlay");
      if (!movedAt && PlayerSpeed() > 0) movedAt = run.Now();
    }
    if (c.fill == Fill::Never) {
      ASSERT_TRUE(notReadyShown);
      EXPECT_FALSE(movedAt.has_value()) << "the player is stopped from the request until the overlay is closed";
      auto* notReady = dynamic_cast<AdsNotReadyOverlay*>(overlays->ActiveView());
      ASSERT_NE(notReady, nullptr);
      ASSERT_NE(notReady->CloseButton.Get(), nullptr);
      EXPECT_TRUE(notReady->CloseButton->Click());
      EXPECT_EQ(PlayerSpeed(), walking) << "closing it gives the player its speed back at once";
      run.RunFor(1);
    }
    std::vector<std::string> seen;
    for (const OverlayEvent& e : events) seen.push_back(e.what);
    EXPECT_EQ(seen, c.overlays);
    EXPECT_FALSE(AdUiController::IsListeningToWaitEnd());
    EXPECT_EQ(overlays->ActiveView(), nullptr);
    EXPECT_EQ(PlayerSpeed(), walking);
    if (c.fill == Fill::Later) {
      // The video plays as soon as it has come and holds the player itself until it ends.
      ASSERT_EQ(events.size(), 2u);
      ASSERT_TRUE(movedAt.has_value());
      EXPECT_GE(*movedAt, events[1].at);
      EXPECT_NEAR(*movedAt, run.trace().TimeOf("AdFinished(RewardedVideo,Watched)"), 0.02);
    }
    if (c.fill == Fill::Never) {
      ASSERT_GE(events.size(), 3u);
      EXPECT_NEAR(events[2].at - events[1].at, 0.02, 0.02) << "one physics step after the loading overlay closed";
    }
  }
}

TEST(AdTemplatesTest, TheLoadingOverlayGivesThePlayerItsSpeedBackASecondAfterItCloses) {
  test::TempFolder install;
  test::LevelRun run(install);
  StartFirstAirport(run, false);
  run.RunFor(1);
  const float walking = PlayerSpeed();
  ASSERT_GT(walking, 0);
  OverlayManager* overlays = Nav::Overlay();
  ASSERT_NE(overlays, nullptr);
  ASSERT_NE(dynamic_cast<LoadingOverlay*>(overlays->Open("LoadingOverlay")), nullptr);
  EXPECT_EQ(PlayerSpeed(), 0);
  run.RunFor(2);
  EXPECT_EQ(PlayerSpeed(), 0) << "stopped while it shows";
  const double closed = run.Now();
  overlays->Close();
  ASSERT_TRUE(run.RunUntil([] { return PlayerSpeed() > 0; }, 3));
  EXPECT_NEAR(run.Now() - closed, LoadingOverlay::kRestoreDelay, 0.05);
  EXPECT_EQ(PlayerSpeed(), walking);
}

}  // namespace
}  // namespace airport
