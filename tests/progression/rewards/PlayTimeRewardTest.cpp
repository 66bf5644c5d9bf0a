// Play-time rewards on the first airport with their switch on: each reward's target time from the
// remote text, the count held during ads and the application's pause, and a ready reward claimed
// from the popup putting its skin on and making the next one current at 0 s.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "characters/player/PlayerController.h"
#include "characters/player/PlayerModelController.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/connectivity/AdFormat.h"
#include "foundation/uihelpers/RaycastPreventer.h"
#include "playerdata/GameConfig.h"
#include "playerdata/PlayerData.h"
#include "progression/rewards/PlayTimePopup.h"
#include "progression/rewards/PlayTimeRewardManager.h"
#include "services/ads/QorAdController.h"
#include "services/gm/GmPreferences.h"
#include "services/gm/QorGmRemoteSettings.h"
#include "tests/airport/game/GameRun.h"
#include "ui/hud/InGamePanel.h"
#include "ui/navigation/Nav.h"
#include "ui/navigation/PopupManager.h"

namespace airport {
namespace {

// The times go into the JSON as one quoted string, commas included, so "6,10,15" reaches the
// manager as a single text that it has to split itself. Nothing is escaped here, so a text with a
// quote or a backslash in it would break the JSON.
std::string PlayTimeSettings(const std::string& times) {
  return R"({"playtimeRewardEnabled":"true","skinSystemEnabled":"true","playtimeRewardTimes":")" + times + "\"}";
}

/// The first airport of a new game in play with the play-time settings, 2 s past the manager's
/// start (set up); `prepare` runs on the saved progress before the boot.
class PlayTimeRun {
 public:
  // The settings are saved before the run starts, and `prepare` changes the progress after Start
  // but before the boot scene loads, so the level's objects find both in place when they wake. A
  // change made after the boot would come too late for what the manager reads at its start.
  explicit PlayTimeRun(const std::string& settings, const std::function<void()>& prepare = {}) : run(install) {
    EXPECT_TRUE(GmPreferences::SetString(QorGmRemoteSettings::_remoteSettingsKey, settings));
    run.Start();
    if (prepare) prepare();
    EXPECT_TRUE(run.LoadFirstScene("Boot"));
    EXPECT_TRUE(run.RunUntilLevelInPlay());
    manager = run.world().FindObjectOfType<PlayTimeRewardManager>(true);
    EXPECT_NE(manager, nullptr);
    // The extra half second carries the run past the manager's start delay, so each test begins
    // with the manager's start decision already made.
    run.sim().RunFor(PlayTimeRewardManager::kStartDelay + 0.5);
    popup = run.world().FindObjectOfType<PlayTimePopup>(true);
  }
  [[nodiscard]] static float Seconds() { return PlayerData::Instance().PlayTimeRewardedPlaySeconds(); }
  // Counts the captured warnings that contain the text anywhere, so a caller may pass just a part
  // of the message. A line counts once, however often the text occurs in it.
  [[nodiscard]] int Warnings(const std::string& text) {
    int n = 0;
    for (const std::string& line : run.world().GetLog().CapturedTexts(engine::LogType::Warning))
      if (line.find(text) != std::string::npos) ++n;
    return n;
  }

  // Must stay declared above `run`, which is built from it: members are made in this order and
  // destroyed in the reverse one, so the folder outlives the run.
  test::TempFolder install;
  test::LevelRun run;
  PlayTimeRewardManager* manager = nullptr;
  PlayTimePopup* popup = nullptr;
};

TEST(PlayTimeRewardTest, TheTargetTextsPartsAreSecondsAndAPartThatIsNoNumberIsSkipped) {
  struct Case {
    const char* text;
    std::vector<float> times;
    std::vector<std::string> skipped;
  };
  // An empty part is dropped silently, while a part with unusable text in it is reported. In " 60
  // , -5,abc," the 60 is read without its blanks, "-5" and "abc" come back trimmed as skipped, and
  // the empty end after the last comma is not reported. "18x0" is refused whole and not read as
  // 18.
  const Case cases[] = {
      {"1800,2400,3000", {1800, 2400, 3000}, {}},
      {"1800,,2400", {1800, 2400}, {}},
      {"18x0,2400", {2400}, {"18x0"}},
      {" 60 , -5,abc,", {60}, {"-5", "abc"}},
      {"", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> skipped;
    EXPECT_EQ(PlayTimeRewardManager::ParseTargetTimes(c.text, &skipped), c.times);
    EXPECT_EQ(skipped, c.skipped);
  }
  // 75 s is 1 x 60 + 15 and 1800 s is 30 x 60 + 0, so zero seconds are still written out. Below a
  // minute the minutes are left out, as in "45 sec ". The blank at the end belongs to the text.
  EXPECT_EQ(PlayTimePopup::ProgressText(75, 1800), "1 min 15 sec / 30 min 0 sec ");
  EXPECT_EQ(PlayTimePopup::ProgressText(5, 45), "5 sec / 45 sec ");
}

TEST(PlayTimeRewardTest, RewardKNeedsTheKthTimeAndATextTooShortGivesItTheDefaultWithTheWarning) {
  struct Case {
    const char* times;
    std::int32_t key;
    float target;
    int countWarnings;
    int skipWarnings;
  };
  // Skipped parts take no place in the list. "1800,,2400" gives reward 2 the 2400, and "18x0,2400"
  // moves 2400 up to reward 1 with a skip warning only. "1800,2400" has no third time, so reward 3
  // falls back to 1800 and the count warning is logged once.
  const Case cases[] = {
      {"1800,2400,3000", 1, 1800, 0, 0}, {"1800,2400,3000", 2, 2400, 0, 0}, {"1800,2400,3000", 3, 3000, 0, 0},
      {"1800,2400", 3, 1800, 1, 0},      {"1800,,2400", 2, 2400, 0, 0},     {"18x0,2400", 1, 2400, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.times) + " reward " + std::to_string(c.key));
    // The active key has to be saved before the boot because the manager picks its target from it
    // when it starts.
    PlayTimeRun p(PlayTimeSettings(c.times), [&] { PlayerData::Instance().SetPlayTimeRewardActiveKey(c.key); });
    EXPECT_TRUE(p.manager->IsCounting());
    EXPECT_EQ(p.manager->TargetTime(), c.target);
    EXPECT_EQ(p.Warnings(PlayTimeRewardManager::kCountWarning), c.countWarnings);
    EXPECT_EQ(p.Warnings("is not a number of seconds; skipped"), c.skipWarnings);
  }
}

TEST(PlayTimeRewardTest, WithTheSwitchOffAndNeverSetUpTheManagerGoesAndNothingCounts) {
  PlayTimeRun p("{}");
  EXPECT_FALSE(p.manager->GetGameObject().ActiveSelf());
  EXPECT_FALSE(GameConfig::PlayTimeRewardEnablePrefs());
  EXPECT_EQ(PlayerData::Instance().PlayTimeRewardDict()->Count(), 0);
  // Five seconds would be enough for several counted seconds if anything were still running.
  p.run.sim().RunFor(5);
  EXPECT_EQ(PlayTimeRun::Seconds(), 0);
}

TEST(PlayTimeRewardTest, TheCountWaitsForTheFirstAskingAndStopsDuringAdsAndThePause) {
  // The whole test plays well under a minute, far below the 600 s target, so a count that stands
  // still can only be held by what the test does and not by a reward that has become ready.
  PlayTimeRun p(PlayTimeSettings("600"));
  p.run.sim().RunFor(3);
  EXPECT_EQ(PlayTimeRun::Seconds(), 0) << "the popup was never asked for";
  PlayTimeRewardManager::OpenPlayRewardPopUpPropagation.Raise();
  EXPECT_TRUE(PlayerData::Instance().IsPlayTimeRewardInit());
  ASSERT_TRUE(p.run.RunUntil([&] { return Nav::Popup()->ActivePopupView() == p.popup; }, 2));
  EXPECT_TRUE(InGamePanel::Instance()->_playTimeButton->ActiveSelf()) << "the display's button shows from now on";
  p.run.sim().RunFor(10);
  const float counted = PlayTimeRun::Seconds();
  // The count moves in whole seconds that need not line up with the 10 s run, hence a second of
  // room on either side.
  EXPECT_GE(counted, 9);
  EXPECT_LE(counted, 11);
  EXPECT_EQ(p.popup->PlayerPlayTime(), static_cast<std::int32_t>(counted)) << "the open popup follows the count";

  // A second under way when the count stops still ends; none follows it.
  QorAdController::AdStarted.Raise(AdFormat::RewardedVideo);
  // One and a half seconds outlast the second under way, so the value read next is final and the 5
  // s after it can be compared exactly.
  p.run.sim().RunFor(1.5);
  const float heldByAd = PlayTimeRun::Seconds();
  EXPECT_LE(heldByAd, counted + 1);
  p.run.sim().RunFor(5);
  EXPECT_EQ(PlayTimeRun::Seconds(), heldByAd) << "an ad holds the count";
  QorAdController::AdFinished.Raise(AdFormat::RewardedVideo, AdUserResult::Watched);
  p.run.sim().RunFor(3);
  const float afterAd = PlayTimeRun::Seconds();
  // Of the 3 s run, up to one may pass before the first new second is complete, so only two are
  // required.
  EXPECT_GE(afterAd, heldByAd + 2);

  // The simulation keeps stepping after this message, so it is the manager's own handling of the
  // pause that holds the count, not a stopped clock.
  p.run.world().SendApplicationPause(true);
  p.run.sim().RunFor(1.5);
  const float heldByPause = PlayTimeRun::Seconds();
  EXPECT_LE(heldByPause, afterAd + 1);
  p.run.sim().RunFor(5);
  EXPECT_EQ(PlayTimeRun::Seconds(), heldByPause) << "the pause holds the count";
  p.run.world().SendApplicationPause(false);
  p.run.sim().RunFor(3);
  EXPECT_GE(PlayTimeRun::Seconds(), heldByPause + 2);
}

TEST(PlayTimeRewardTest, AReadyRewardIsClaimedWithoutAVideoPutsItsSkinOnAndTheNextIsCurrentAtZero) {
  PlayTimeRun p(PlayTimeSettings("6,10,15"));
  PlayTimeRewardManager::OpenPlayRewardPopUpPropagation.Raise();
  ASSERT_TRUE(p.run.RunUntil([&] { return Nav::Popup()->ActivePopupView() == p.popup; }, 2));
  // The progress display and the claim button exclude each other: the progress shows while time is
  // missing, the button once the target is reached.
  EXPECT_TRUE(p.popup->_progressParent->ActiveSelf());
  EXPECT_FALSE(p.popup->_claimButton->GetGameObject().ActiveSelf());
  EXPECT_EQ(p.popup->_timeRequiredText->GetText(), "0 sec / 6 sec ");
  // The limit of 10 s leaves room above the 6 s target.
  ASSERT_TRUE(p.run.RunUntil([&] { return p.popup->_claimButton->GetGameObject().ActiveSelf(); }, 10));
  EXPECT_EQ(PlayTimeRun::Seconds(), 6) << "held at the target";
  EXPECT_FALSE(p.popup->_progressParent->ActiveSelf());
  EXPECT_TRUE(p.popup->_rewardedButton->ActiveSelf()) << "no token: the video look, though no video plays";
  p.run.sim().RunFor(3);
  EXPECT_EQ(PlayTimeRun::Seconds(), 6);

  // The number of video calls is taken before the click and compared after it, so calls made
  // earlier in the run do not matter.
  const int shown = p.run.AdCallCount("showRewardedVideo");
  p.popup->_claimButton->Click();
  EXPECT_EQ(p.run.AdCallCount("showRewardedVideo"), shown);
  EXPECT_EQ(PlayerData::Instance().LastAppliedColorID(), 2) << "the first reward is colour 2";
  const engine::SkinnedMeshRenderer& body =
      *PlayerController::Find()->GetPlayerModelController()->_skinnedMeshRenderer.Get();
  EXPECT_EQ(body.SharedMaterial()->Name(), "PlayerSkinColor2");
  // The rewards are looked up by key, starting at 1, not by position.
  EXPECT_TRUE((*PlayerData::Instance().PlayTimeRewardDict())[1]->isCollected);
  EXPECT_EQ(PlayerData::Instance().PlayTimeRewardActiveKey(), 2);
  EXPECT_EQ(PlayTimeRun::Seconds(), 0);
  EXPECT_EQ(p.manager->TargetTime(), 10) << "the second reward's own target";
  ASSERT_NE(p.manager->ActiveReward(), nullptr);
  EXPECT_EQ(p.manager->ActiveReward()->name, "Outfit 2");
  // The test never closes the popup: claiming does it, within the 2 s allowed.
  ASSERT_TRUE(p.run.RunUntil([&] { return !p.popup->GetGameObject().ActiveSelf(); }, 2));
  EXPECT_FALSE(InGamePanel::Instance()->BackGroundPreventer->GetGameObject().ActiveSelf())
      << "the touch blocker is as the popup found it";
  p.run.sim().RunFor(5);
  EXPECT_EQ(PlayTimeRun::Seconds(), 0) << "the next reward counts from the next start";
}

}  // namespace
}  // namespace airport
