// The interstitial chest on the first airport: dropped by the pacing, held until an interstitial's
// end (or an interstitial that does not start), then opened, paid and the player, camera and
// pacing given back.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "characters/player/PlayerController.h"
#include "characters/tickets/AutoSaveManager.h"
#include "economy/pricing/AirportCostCalculator.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/World.h"
#include "progression/pacing/InterstitialChest.h"
#include "progression/pacing/InterstitialChestManager.h"
#include "progression/pacing/InterstitialChestMovingCoinsController.h"
#include "progression/pacing/InterstitialManager.h"
#include "services/ads/QorAdController.h"
#include "services/gm/GmPreferences.h"
#include "services/gm/QorGmRemoteSettings.h"
#include "tests/airport/game/GameRun.h"

namespace airport {
namespace {

// Runs the chest on a booted first airport, with its switch on and an interstitial loaded, and
// compares ticket amounts before and after. A run removes the interstitial cooldown, waits for the
// pacing to drop the chest, then either lets the interstitial end or makes its start fail. Both
// ways must finish with the player free to move, the chest camera back at priority 0 and a tenth
// of the airport's reference price paid. The manager's IsPlaying flag marks the span in which the
// chest holds the game.
constexpr const char* kChestOn = R"({"InterstitialChestSystemEnabledAndroid":true})";

TEST(InterstitialChestTest, TheChestPaysATenthOfTheReferencePriceCutToAWholeNumber) {
  // Each pair is a reference price and its reward: a tenth of 1234 is 123.4, cut to 123, and a
  // tenth of 9 is 0.9, cut to 0, so a very low price pays nothing.
  const std::int32_t cases[][2] = {{1234, 123}, {9, 0}, {3000, 300}};
  for (const auto& c : cases) EXPECT_EQ(InterstitialChestMovingCoinsController::RewardFor(c[0]), c[1]) << c[0];
}

/// The first airport with the chest switch on, an interstitial loaded and the cooldown removed, run
/// until the pacing drops the chest.
class ChestRun {
 public:
  explicit ChestRun(const test::TempFolder& install) : run(install) {
    // The settings are stored before Boot so that the services find the chest switch when they
    // start.
    EXPECT_TRUE(GmPreferences::SetString(QorGmRemoteSettings::_remoteSettingsKey, kChestOn));
    run.GiveSavedConsent();
    run.Boot();
    EXPECT_TRUE(run.RunUntilLevelInPlay(10.0));
    run.RunFor(1.0);
    EXPECT_TRUE(run.RunUntil([] { return QorAdController::Instance()->IsInterstitialReady(); }, 10.0));
    chest = InterstitialChestManager::Instance();
  }
  // Returns false when there is no manager or when no chest drops within 5 simulated seconds, so
  // callers can assert on it before touching the chest.
  bool Drop() {
    QorAdController::Instance()->RemoveInterstitialCooldown();
    return chest != nullptr && run.RunUntil([this] { return chest->IsPlaying; }, 5.0);
  }
  // Looks the camera up by its object's name and gives null when none matches, so a renamed object
  // shows up as a missing camera.
  [[nodiscard]] engine::VirtualCamera* ChestCamera() {
    for (engine::VirtualCamera* cam : run.world().FindObjectsOfType<engine::VirtualCamera>(true))
      if (cam->GetGameObject().Name() == "InterstitialChestVCam") return cam;
    return nullptr;
  }
  // Derives the expected pay from the airport's current update cost instead of a fixed number, so
  // a change in prices does not break the tests. The cost has to be the same at the payout and at
  // the comparison.
  [[nodiscard]] static std::int32_t Reward() {
    return InterstitialChestMovingCoinsController::RewardFor(
        AirportCostCalculator::Instance()->GetCalculatedAirportUpdateCost());
  }

  test::LevelRun run;
  InterstitialChestManager* chest = nullptr;
};

TEST(InterstitialChestTest, TheChestHoldsThePlayerAndTheCameraUntilTheInterstitialEndsThenOpensAndPays) {
  struct Case {
    const char* what;
    /// Done once the chest waits for the interstitial's end (may be empty).
    std::function<void(ChestRun&)> whileWaiting;
  };
  const Case cases[] = {
      {"the interstitial is watched", {}},
      {"the interstitial is aborted",
       [](ChestRun&) { QorAdController::AdFinished.Raise(AdFormat::Interstitial, AdUserResult::Aborted); }},
      {"a rewarded video ends first: only the interstitial's end counts",
       [](ChestRun& c) {
         // The waiting chest hears the end of every ad format. This end must leave both flags set,
         // and the chest is released later by the interstitial's own end.
         QorAdController::AdFinished.Raise(AdFormat::RewardedVideo, AdUserResult::Watched);
         EXPECT_TRUE(c.chest->IsPlaying);
         EXPECT_TRUE(c.chest->IsWaitingForAd());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempFolder install;
    ChestRun r(install);
    ASSERT_NE(r.chest, nullptr);
    PlayerController* player = PlayerController::Find();
    // Read before the drop, so that the later difference covers the whole chest sequence.
    const std::int32_t before = AutoSaveManager::CollectedTicketAmount();
    ASSERT_TRUE(r.Drop());
    ASSERT_TRUE(r.chest->Chest()->GetGameObject().ActiveSelf());
    ASSERT_TRUE(r.run.RunUntil([&r] { return r.chest->IsWaitingForAd(); }, 3.0));
    EXPECT_FALSE(player->IsMovementEnabled()) << "the player is held";
    ASSERT_NE(r.ChestCamera(), nullptr);
    EXPECT_EQ(r.ChestCamera()->Priority(), 100);
    EXPECT_NEAR(r.chest->Chest()->GetTransform().Position().y, InterstitialChest::kLandingHeight, 1e-3);
    // The hook runs after the held state has been checked, because an aborted end raised here may
    // release the player and the camera. With no hook, the run's own interstitial plays to its
    // end.
    if (c.whileWaiting) c.whileWaiting(r);
    ASSERT_TRUE(r.run.RunUntil([&r] { return !r.chest->IsPlaying; }, 6.0));
    EXPECT_TRUE(player->IsMovementEnabled());
    EXPECT_EQ(r.ChestCamera()->Priority(), 0);
    // The tickets may arrive after IsPlaying has gone false, hence a second wait. It stops at the
    // first change, so the equality below also requires the whole reward to be booked in one go.
    ASSERT_TRUE(r.run.RunUntil([&] { return AutoSaveManager::CollectedTicketAmount() != before; }, 3.0));
    EXPECT_EQ(AutoSaveManager::CollectedTicketAmount() - before, ChestRun::Reward());
    EXPECT_GT(ChestRun::Reward(), 0);
    ASSERT_TRUE(r.run.RunUntil([&r] { return !r.chest->Chest()->GetGameObject().ActiveSelf(); }, 6.0))
        << "the opened chest hides";
  }
}

TEST(InterstitialChestTest, AnInterstitialThatDoesNotStartCompletesTheChestAndThePacingGoesOn) {
  test::TempFolder install;
  ChestRun r(install);
  ASSERT_NE(r.chest, nullptr);
  const std::int32_t before = AutoSaveManager::CollectedTicketAmount();
  ASSERT_TRUE(r.Drop());
  // This has to follow Drop, which removes the cooldown to get the chest dropped in the first
  // place.
  QorAdController::Instance()->ResetInterstitialCooldown();  // the start at the end of the zoom finds a cooldown
  ASSERT_TRUE(r.run.RunUntil([&r] { return !r.chest->IsPlaying; }, 3.0));
  // With no start attempted the result is empty, and value_or turns that into a plain mismatch
  // instead of an exception.
  EXPECT_EQ(QorAdController::Instance()->LastStartInterstitialResult().value_or(""), "OnCooldown");
  EXPECT_TRUE(PlayerController::Find()->IsMovementEnabled());
  EXPECT_EQ(r.ChestCamera()->Priority(), 0);
  ASSERT_TRUE(r.run.RunUntil([&] { return AutoSaveManager::CollectedTicketAmount() != before; }, 3.0));
  EXPECT_EQ(AutoSaveManager::CollectedTicketAmount() - before, ChestRun::Reward());
  r.run.RunFor(3.0);
  QorAdController::Instance()->RemoveInterstitialCooldown();
  // IsPlaying had gone false above, so seeing it true here means a new chest and not the first one
  // still running.
  EXPECT_TRUE(r.run.RunUntil([&r] { return r.chest->IsPlaying; }, 3.0)) << "the pacing drops the next chest";
}

}  // namespace
}  // namespace airport
