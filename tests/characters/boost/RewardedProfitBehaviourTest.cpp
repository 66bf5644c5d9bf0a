// The rewarded profit boost: the offer's timing, gains multiplied while it runs, the saved countdown
// across restarts, daily grants, mini-games and the remote inputs held to sane values.
#include <gtest/gtest.h>

#include "characters/boost/RewardedProfitBehaviour.h"
#include "minigames/switching/MiniGameController.h"
#include "progression/rewards/RewardedTokenManager.h"
#include "tests/characters/support/TicketLevel.h"
#include "ui/hud/RewardedProfitElement.h"

namespace airport {
namespace {

// Drives the rewarded profit boost through its display element in a small ticket level. Tests let
// scaled time pass, take the offer with a token or raise the events directly, then compare the
// running flag in CollectibleManager, what the element shows and the remaining time kept in
// PlayerData. Restart saves, ends the process and builds the level again, so what the new level
// knows of a boost comes from the save. Remaining times are compared exactly because the countdown
// moves in whole seconds.
class RewardedProfitTest : public test::TicketLevelTest {
 protected:
  /// The level with its boost and the heads-up element; the level's first frames run.
  void MakeBoostLevel() {
    engine::World& w = sim().world();
    element = &w.CreateGameObject("ProfitElement").AddComponent<RewardedProfitElement>();
    // Sets `level`, under which the boost is placed next; the element exists before both.
    MakeLevel();
    boost = &w.CreateGameObject("Boost", &level->GetTransform()).AddComponent<RewardedProfitBehaviour>();
    sim().Step();
  }
  /// A restart: the statistics are saved, the process ends and the level is made anew.
  void Restart() {
    // The save must come before Kill, or the boost's state since the last save would be lost.
    SavePass();
    Kill();
    // Also points `element` and `boost` at the new objects, so pointers a test kept from before
    // must not be used.
    MakeBoostLevel();
  }
  /// Takes the showing offer with a token.
  void TakeOfferWithToken() {
    // A held token pays for the offer at once, so no video has to be played.
    RewardedTokenManager::GainTicket(1);
    element->OnClickOffer();
  }
  static float Remaining() { return PlayerData::Instance().RemainProfitRewardedTimeBySecond(); }

  RewardedProfitElement* element = nullptr;
  RewardedProfitBehaviour* boost = nullptr;
};

TEST_F(RewardedProfitTest, TheOfferShowsFifteenSecondsInAndATakenOfferTriplesAPilePiece) {
  MakeBoostLevel();
  CollectibleBulkBehaviour& pile = MakePile("pile");
  sim().RunFor(0.3);
  collect->SpawnCollectible(&pile);
  collect->SpawnCollectible(&pile);
  // 0.3 s and 14.4 s make 14.7 s, just short of the offer; the next 0.4 s brings it to 15.1 s.
  sim().RunForScaled(14.4);
  EXPECT_FALSE(element->IsOfferShown());
  sim().RunForScaled(0.4);
  ASSERT_TRUE(element->IsOfferShown()) << "5 s, then 10 s more";
  EXPECT_EQ(boost->CurrentProfitMultiplier(), 3);

  TakeOfferWithToken();
  EXPECT_EQ(RewardedTokenManager::Amount(), 0) << "the token paid for it";
  EXPECT_TRUE(CollectibleManager::IsProfitActive);
  EXPECT_TRUE(PlayerData::Instance().IsProfitRewardedActivated());
  sim().Step();
  sim().Step();
  EXPECT_TRUE(element->IsTimerShown());
  // The bar is full because 300 of 300 seconds are still to run.
  EXPECT_NEAR(element->ProfitFill(), 1.0f, 1e-3f);

  // Pins the base value, so the balance of 3 below can only come from the multiplier: 1 x 3.
  ASSERT_EQ(CollectibleManager::TicketValue, 1);
  collect->OnTicketCollected(*pile.Collectibles.back()->GetGameObject().GetComponent<TicketCollectibleBehaviour>(),
                             true);
  // The balance is read a second later, to give the gains time to arrive.
  sim().RunFor(1.0);
  EXPECT_EQ(Balance(), 3) << "one piece, three gains";
  element->OnClickOffer();
  EXPECT_TRUE(boost->IsProfitRewardedActive()) << "pressing the running element does nothing";
}

TEST_F(RewardedProfitTest, ARestartWithTwoMinutesLeftResumesAtOneHundredTwentyOfThreeHundred) {
  MakeBoostLevel();
  sim().RunForScaled(15.1);
  TakeOfferWithToken();
  // 300 - 180 = 120. The extra 0.2 s makes sure the 180th second has been counted and is too short
  // for another.
  sim().RunForScaled(180.2);
  EXPECT_FLOAT_EQ(Remaining(), 120.0f);

  Restart();
  EXPECT_TRUE(CollectibleManager::IsProfitActive) << "the saved boost resumes when the level starts";
  sim().Step();
  sim().Step();
  EXPECT_NEAR(element->ProfitFill(), 120.0f / 300.0f, 1e-3f);
  // 119.5 s of the remaining 120 leave the boost running; one second more ends it.
  sim().RunForScaled(119.5);
  EXPECT_TRUE(CollectibleManager::IsProfitActive);
  sim().RunForScaled(1.0);
  EXPECT_FALSE(CollectibleManager::IsProfitActive);
  EXPECT_FALSE(PlayerData::Instance().IsProfitRewardedActivated());
  EXPECT_FLOAT_EQ(Remaining(), 300.0f) << "no boost runs: the full duration waits";
  EXPECT_FALSE(element->IsTimerShown());
  // The boost ended about 0.5 s ago, so this reaches some 9.5 s of the 10 s wait, and the next 1.5
  // s goes past it.
  sim().RunForScaled(9.0);
  EXPECT_FALSE(element->IsOfferShown());
  sim().RunForScaled(1.5);
  EXPECT_TRUE(element->IsOfferShown()) << "the next offer 10 s after the boost ended";
}

TEST_F(RewardedProfitTest, ADailyGrantReplacesTheRunningBoostAndARestartCapsItAtTheDuration) {
  MakeBoostLevel();
  sim().RunForScaled(15.1);
  TakeOfferWithToken();
  sim().RunForScaled(200.2);
  ASSERT_FLOAT_EQ(Remaining(), 100.0f);
  // The grant replaces the 100 s left and isn't added to them: the countdown restarts at 600, and
  // 100 s later stands at 500.
  RewardedProfitBehaviour::RewardedProfitActivatedFromDailyRewardedPropagation.Raise(600.0f);
  sim().Step();
  sim().Step();
  EXPECT_TRUE(CollectibleManager::IsProfitActive);
  EXPECT_NEAR(element->ProfitFill(), 1.0f, 1e-3f) << "600 of 600";
  sim().RunForScaled(100.2);
  EXPECT_FLOAT_EQ(Remaining(), 500.0f);

  Restart();
  sim().Step();
  sim().Step();
  // 500 s were saved, but a restored boost gets no more than the duration of 300. The saved total
  // stays 600, so the bar starts half full.
  EXPECT_FLOAT_EQ(Remaining(), 300.0f) << "capped at the duration";
  EXPECT_NEAR(element->ProfitFill(), 0.5f, 1e-3f) << "300 of the daily total of 600";
  sim().RunForScaled(300.5);
  EXPECT_FALSE(CollectibleManager::IsProfitActive);
  // The end of the boost also clears the total, so the daily 600 can't affect the bar of a later
  // boost.
  EXPECT_FLOAT_EQ(PlayerData::Instance().ProfitTotalTimeBySecond(), 0.0f);
}

TEST_F(RewardedProfitTest, SwitchedOffNothingIsOfferedAndTheSavedStateIsLeftAlone) {
  // Delivered before the level is made, so the boost starts up with the feature off.
  DeliverRemote(R"({"rewardedProfitEnabled":false})");
  // The save looks as if a boost had 42 s left; with the feature off it must be neither resumed
  // nor reset.
  PlayerData::Instance().SetIsProfitRewardedActivated(true);
  PlayerData::Instance().SetRemainProfitRewardedTimeBySecond(42.0f);
  MakeBoostLevel();
  sim().RunForScaled(30.0);
  EXPECT_FALSE(element->IsOfferShown());
  EXPECT_FALSE(CollectibleManager::IsProfitActive);
  EXPECT_TRUE(PlayerData::Instance().IsProfitRewardedActivated());
  EXPECT_FLOAT_EQ(Remaining(), 42.0f);
  // Raised directly, as there is no offer to press: the boost itself must refuse it, not just the
  // display.
  RewardedProfitElement::RewardedProfitActivatedPropagation.Raise();
  EXPECT_FALSE(CollectibleManager::IsProfitActive);
}

TEST_F(RewardedProfitTest, AMiniGameHidesTheOfferRefusesItAndShowsItAgainAfterwards) {
  MakeBoostLevel();
  sim().RunForScaled(15.1);
  ASSERT_TRUE(element->IsOfferShown());
  // Raising the event hides the offer at once, with no frame in between.
  MiniGameController::FlightPanelEnabled.Raise(true);
  EXPECT_FALSE(element->IsOfferShown());
  RewardedProfitElement::RewardedProfitActivatedPropagation.Raise();
  EXPECT_FALSE(CollectibleManager::IsProfitActive) << "an offer taken during a mini-game does nothing";
  MiniGameController::FlightPanelEnabled.Raise(false);
  EXPECT_TRUE(element->IsOfferShown());
  RewardedProfitElement::RewardedProfitActivatedPropagation.Raise();
  EXPECT_TRUE(CollectibleManager::IsProfitActive);

  MiniGameController::FlightPanelEnabled.Raise(true);
  // Ten whole seconds are counted while the panel is open: 300 - 10 = 290.
  sim().RunForScaled(10.2);
  EXPECT_FLOAT_EQ(Remaining(), 290.0f) << "the countdown goes on during mini-games";
  MiniGameController::FlightPanelEnabled.Raise(false);
  EXPECT_TRUE(element->IsTimerShown());
}

TEST_F(RewardedProfitTest, RemoteInputsAreHeldToSaneValues) {
  struct Case {
    const char* settings;
    std::int32_t multiplier;
    std::int32_t duration;
  };
  // The multiplier is held between 1 and 100, the duration between 0 and seven days, 7 * 24 * 3600
  // = 604800 seconds. Values inside the range, such as 60, pass unchanged.
  const Case cases[] = {
      {R"({"rewardedProfitMultiplier":0,"rewardedProfitDuration":-50})", 1, 0},
      {R"({"rewardedProfitMultiplier":-7,"rewardedProfitDuration":2147483647})", 1, 7 * 24 * 3600},
      {R"({"rewardedProfitMultiplier":2147483647,"rewardedProfitDuration":60})", 100, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings);
    DeliverRemote(c.settings);
    // Both are read without a level, so the limits apply where the settings are read and not when
    // a boost starts.
    EXPECT_EQ(CollectibleManager::ProfitMultiplier(), c.multiplier);
    EXPECT_EQ(RewardedProfitBehaviour::Duration(), c.duration);
  }
  // A negative duration counts as 0: a boost taken ends at once.
  DeliverRemote(R"({"rewardedProfitDuration":-50})");
  MakeBoostLevel();
  sim().RunForScaled(15.1);
  TakeOfferWithToken();
  // Even with a duration of 0 the boost starts when taken; the next frames end it, with nothing
  // left to run.
  EXPECT_TRUE(CollectibleManager::IsProfitActive);
  sim().RunFor(0.1);
  EXPECT_FALSE(CollectibleManager::IsProfitActive);
  EXPECT_FLOAT_EQ(Remaining(), 0.0f);
}

}  // namespace
}  // namespace airport
