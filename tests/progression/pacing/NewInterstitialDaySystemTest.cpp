// The day offer on the first airport: the day's counts and their restart, the popup's texts, the
// reward for a token or a video with the gauge's multiplier, and the next-day button.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "airport/buildings/GateController.h"
#include "characters/tickets/AutoSaveManager.h"
#include "economy/pricing/AirportCostCalculator.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "playerdata/PlayerData.h"
#include "playerdata/stats/PlayerStats.h"
#include "progression/missions/QuestPropagation.h"
#include "progression/pacing/NewInterstitialDaySystemManager.h"
#include "progression/pacing/NewInterstitialDaySystemPopup.h"
#include "progression/rewards/RewardedTokenManager.h"
#include "services/ads/QorAdController.h"
#include "services/gm/GmPreferences.h"
#include "services/gm/QorGmRemoteSettings.h"
#include "tests/airport/game/GameRun.h"
#include "ui/hud/MultiplyElement.h"
#include "ui/navigation/Nav.h"
#include "ui/navigation/PopupManager.h"
#include "ui/rewarded/RewardedButtonBehaviour.h"

namespace airport {
namespace {

// Plays the day offer on a booted first airport and checks what it counts, shows and pays. The
// pacing opens the popup once the cooldown is removed, and the tests then tap its buttons and read
// player data, tickets and the remaining cooldown. A reward, by token or by watched video, and the
// next-day button both advance the day and set a 75 second interstitial cooldown. A video without
// a reward sets that cooldown too but leaves the day as it was. Expected amounts come from the
// popup's own static formulas, which the first test pins to fixed numbers.
constexpr const char* kDayOn = R"({"NewInterstitialDaySystemEnabledAndroid":true})";

TEST(NewInterstitialDaySystemTest, TheRewardIsAQuarterOfTheReferencePriceTimesTheMultiplierCutToAWholeNumber) {
  struct Case {
    std::int32_t referencePrice;
    float multiplier;
    std::int32_t tickets;
    std::int32_t reward;
  };
  // The cut to a whole number happens twice, before and after the multiplier. For 1234 a quarter
  // is 308.5, cut to 308, and 308 x 1.1 = 338.8 gives 338; multiplying the uncut 308.5 would give
  // 339. For 7 the steps are 1.75 to 1, then 1.3 to 1, and for 3 the first cut already leaves 0.
  const Case cases[] = {{1000, 1.5f, 250, 375}, {7, 1.3f, 1, 1}, {1234, 1.1f, 308, 338}, {3, 1.5f, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.referencePrice) + " at x" + std::to_string(c.multiplier));
    const std::int32_t tickets = NewInterstitialDaySystemPopup::TicketCountFor(c.referencePrice);
    EXPECT_EQ(tickets, c.tickets);
    EXPECT_EQ(NewInterstitialDaySystemPopup::RewardFor(c.multiplier, tickets), c.reward);
  }
}

/// The first airport with the day offer on, run until its level plays.
class DayRun {
 public:
  // The settings, the consent and the scripted ad loads all have to be in place before Boot, since
  // the services start with it. Passing "{}" gives a run in which no switch is set.
  explicit DayRun(const test::TempFolder& install, const char* settings = kDayOn) : run(install) {
    EXPECT_TRUE(GmPreferences::SetString(QorGmRemoteSettings::_remoteSettingsKey, settings));
    run.GiveSavedConsent();
    // No interstitial fills: "no interstitial loaded" holds for the whole run.
    for (int i = 0; i < 20; ++i) run.ads().ScriptInterstitialLoad({engine::AdError{509, "No fill"}, 0.5});
    run.Boot();
    EXPECT_TRUE(run.RunUntilLevelInPlay(10.0));
    run.RunFor(1.0);
  }
  /// The first session's cooldown removed, the popup registered by the pacing and open.
  bool OpenPopup() {
    QorAdController::Instance()->RemoveInterstitialCooldown();
    // The assignment inside the condition keeps the view that was found. On a timeout popup ends
    // up null, so callers assert the result before they use it.
    return run.RunUntil([this] { return (popup = Active()) != nullptr; }, 5.0);
  }
  // Gives null both when no popup manager exists and when the active view is of another type, so
  // another popup on screen does not count as the day offer.
  [[nodiscard]] static NewInterstitialDaySystemPopup* Active() {
    PopupManager* popups = Nav::Popup();
    return popups != nullptr ? dynamic_cast<NewInterstitialDaySystemPopup*>(popups->ActivePopupView()) : nullptr;
  }
  // Waits until no popup at all is active, so another popup opening right after this one would
  // make it time out.
  bool RunUntilClosed(double seconds = 3.0) {
    return run.RunUntil([] { return Nav::Popup()->ActivePopupView() == nullptr; }, seconds);
  }
  /// The gauge held with its arrow over the middle area (x1.5).
  void ArrowOnTheMiddle() {
    // The gauge is stopped first because a moving one would carry the arrow away again before the
    // multiplier is read. It needs an open popup, so OpenPopup has to succeed beforehand.
    MultiplyElement* gauge = popup->_multiplyElement.Get();
    gauge->Stop();
    gauge->_gauge->GetTransform().SetLocalPosition({0, 0, 0});
  }
  // Recomputes the base amount from the current airport cost, the same figure the popup is
  // expected to show before any multiplier.
  [[nodiscard]] std::int32_t Tickets() const {
    return NewInterstitialDaySystemPopup::TicketCountFor(
        AirportCostCalculator::Instance()->GetCalculatedAirportUpdateCost());
  }
  // A missing text yields "(none)", which fails the comparison with a readable message instead of
  // dereferencing null.
  [[nodiscard]] static std::string TextOf(const engine::Handle<engine::Text>& text) {
    return text.Get() != nullptr ? text.Get()->GetText() : std::string("(none)");
  }
  void Tap(engine::Button* button) { button->Click(); }

  test::LevelRun run;
  NewInterstitialDaySystemPopup* popup = nullptr;
};

TEST(NewInterstitialDaySystemTest, TheDayCountsFlightsAndCheckInPassengersAndGoesOnFromTheSavedCountsAfterARestart) {
  test::TempFolder install;
  {
    // The settings hold no switch here, so the counting is tested without the day offer being
    // turned on.
    DayRun d(install, "{}");
    NewInterstitialDaySystemManager* manager = NewInterstitialDaySystemManager::Instance();
    ASSERT_NE(manager, nullptr);
    GateController* gate = d.run.world().FindObjectOfType<GateController>(true);
    ASSERT_NE(gate, nullptr);
    const std::int32_t flights = PlayerData::Instance().FlightCount();
    const std::int32_t passengers = PlayerData::Instance().PassengerCount();
    // The events are raised directly, without playing a flight. Two raises for the same gate count
    // as two flights, so gates are not filtered for repeats.
    GateController::PilotDoorOpened.Raise(*gate);
    GateController::PilotDoorOpened.Raise(*gate);
    QuestPropagation::PassengerProgressPropagation.Raise(BuildingType::CheckInBuilding);
    QuestPropagation::PassengerProgressPropagation.Raise(BuildingType::SecurityBuilding);
    EXPECT_EQ(PlayerData::Instance().FlightCount(), flights + 2);
    EXPECT_EQ(PlayerData::Instance().PassengerCount(), passengers + 1) << "only check-in passengers count";
    // Fixed values replace whatever the level has counted so far, which makes the numbers expected
    // after the restart exact: 9 + 1 passengers and 4 + 1 flights.
    PlayerData::Instance().SetFlightCount(4);
    PlayerData::Instance().SetPassengerCount(9);
    // Saved explicitly before the scope ends the first run, so the second run has these counts to
    // load.
    ASSERT_TRUE(PlayerStats::SaveDirtyStats());
  }
  // The same install folder is used again, so this run starts from the first one's saved data.
  DayRun again(install, "{}");
  QuestPropagation::PassengerProgressPropagation.Raise(BuildingType::CheckInBuilding);
  GateController::PilotDoorOpened.Raise(*again.run.world().FindObjectOfType<GateController>(true));
  EXPECT_EQ(PlayerData::Instance().PassengerCount(), 10) << "on from the saved count, not 1";
  EXPECT_EQ(PlayerData::Instance().FlightCount(), 5);
}

TEST(NewInterstitialDaySystemTest, TheOpeningShowsTheDayItsCountsTheTicketsAndTheLookOfTheRewardButton) {
  struct Case {
    const char* what;
    std::int32_t tokens;
  };
  const Case cases[] = {{"no token: the video look", 0}, {"a token: the token look", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempFolder install;
    DayRun d(install);
    // The stored day counts from zero and the text adds one, so 2 is shown as "DAY 3".
    PlayerData::Instance().SetDay(2);
    PlayerData::Instance().SetFlightCount(3);
    PlayerData::Instance().SetPassengerCount(41);
    // The token amount is set before the popup opens, because the look of the button is checked
    // straight after the opening.
    PlayerData::Instance().SetCollectedRewardedTokenAmount(c.tokens);
    ASSERT_TRUE(d.OpenPopup());
    EXPECT_EQ(DayRun::TextOf(d.popup->_dayText), "DAY 3");
    EXPECT_EQ(DayRun::TextOf(d.popup->_flightCountText), "3");
    EXPECT_EQ(DayRun::TextOf(d.popup->_passengerCountText), "41");
    // A base of zero would make the multiplied text "0" for every arrow position, and the check on
    // the arrow would prove nothing.
    ASSERT_GT(d.Tickets(), 0);
    EXPECT_EQ(d.popup->TicketCount(), d.Tickets());
    EXPECT_EQ(DayRun::TextOf(d.popup->_ticketCountText), std::to_string(d.Tickets()));
    // Exactly one of the two images shows: with 2 tokens the token image, with none the ticket
    // image.
    EXPECT_EQ(d.popup->_tokenImage->GetGameObject().ActiveSelf(), c.tokens > 0);
    EXPECT_EQ(d.popup->_ticketImage->GetGameObject().ActiveSelf(), c.tokens == 0);
    EXPECT_TRUE(d.popup->_multiplyElement->IsMoving());
    d.ArrowOnTheMiddle();
    // One frame lets the popup rewrite its text from the arrow's new position; before it the text
    // could still show the old multiplier.
    d.run.Step();
    EXPECT_EQ(DayRun::TextOf(d.popup->_rewardedTicketCountText),
              std::to_string(NewInterstitialDaySystemPopup::RewardFor(1.5f, d.Tickets())))
        << "the reward text follows the arrow";
  }
}

TEST(NewInterstitialDaySystemTest, ATokenPaysAtOnceWithTheMultiplierUnderTheArrowAtTheTapAndClosesTheDay) {
  test::TempFolder install;
  DayRun d(install);
  // Two tokens, so that the tap leaves one and the test can tell spending a single token from
  // clearing them all.
  PlayerData::Instance().SetCollectedRewardedTokenAmount(2);
  PlayerData::Instance().SetFlightCount(3);
  ASSERT_TRUE(d.OpenPopup());
  ASSERT_GT(d.Tickets(), 0);
  const std::int32_t before = AutoSaveManager::CollectedTicketAmount();
  const std::int32_t day = PlayerData::Instance().Day();
  // Placed before the tap, so that the multiplier being paid is known to be x1.5.
  d.ArrowOnTheMiddle();
  d.Tap(d.popup->rewardedButtonBehaviour->RewardedButton());
  // No frame runs between the tap and these checks, so the payment, the token, the day and the
  // cooldown must all be settled inside the click itself.
  EXPECT_EQ(AutoSaveManager::CollectedTicketAmount() - before,
            NewInterstitialDaySystemPopup::RewardFor(1.5f, d.Tickets()));
  EXPECT_EQ(RewardedTokenManager::Amount(), 1);
  EXPECT_EQ(PlayerData::Instance().Day(), day + 1);
  EXPECT_EQ(PlayerData::Instance().FlightCount(), 0) << "the day's counts start again";
  EXPECT_NEAR(QorAdController::Instance()->RemainingInterstitialCooldown(), 75, 0.5);
  EXPECT_TRUE(d.RunUntilClosed());
}

TEST(NewInterstitialDaySystemTest, AWatchedVideoPaysWithTheArrowWhereItStoppedAFailedOneRestartsTheGaugeAndStays) {
  struct Case {
    const char* what;
    bool rewarded;
  };
  const Case cases[] = {{"watched", true}, {"not rewarded", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempFolder install;
    DayRun d(install);
    // The video has to be loaded before the tap, since without a token the button depends on it.
    ASSERT_TRUE(d.run.RunUntil([] { return QorAdController::Instance()->IsRewardedVideoReady(); }, 10.0));
    engine::AdShowOutcome video;
    // The flag alone separates the two cases: the video plays in both, but only one ends with a
    // reward.
    video.rewarded = c.rewarded;
    d.run.ads().ScriptRewardedShow(video);
    ASSERT_TRUE(d.OpenPopup());
    const std::int32_t before = AutoSaveManager::CollectedTicketAmount();
    const std::int32_t day = PlayerData::Instance().Day();
    d.Tap(d.popup->rewardedButtonBehaviour->RewardedButton());
    MultiplyElement* gauge = d.popup->_multiplyElement.Get();
    EXPECT_FALSE(gauge->IsMoving()) << "held while the video plays";
    // Whatever its name suggests, the call is used here for the value it returns: the multiplier
    // at the place where the tap stopped the arrow. The payment is compared with it later.
    const float held = gauge->SetMultiplierValue();
    // Both waits are needed. The time scale is still 1 until the ad begins, so waiting for 1 alone
    // would succeed at once, before the video had played.
    ASSERT_TRUE(d.run.RunUntil([&d] { return d.run.world().Time().timeScale == 0; }, 5.0));
    ASSERT_TRUE(d.run.RunUntil([&d] { return d.run.world().Time().timeScale == 1; }, 5.0));
    d.run.RunFor(0.5);
    // The cooldown is set whether or not the video was rewarded. The tolerance is wider than in
    // the token test because half a second has run since the game resumed.
    EXPECT_NEAR(QorAdController::Instance()->RemainingInterstitialCooldown(), 75, 1.0);
    if (c.rewarded) {
      // Makes sure something was paid; the equality below would also hold for a reward of zero.
      EXPECT_GT(AutoSaveManager::CollectedTicketAmount(), before);
      EXPECT_EQ(AutoSaveManager::CollectedTicketAmount() - before,
                NewInterstitialDaySystemPopup::RewardFor(held, d.Tickets()));
      EXPECT_EQ(PlayerData::Instance().Day(), day + 1);
      EXPECT_TRUE(d.RunUntilClosed());
    } else {
      EXPECT_EQ(AutoSaveManager::CollectedTicketAmount(), before);
      EXPECT_TRUE(gauge->IsMoving()) << "the gauge moves again";
      EXPECT_EQ(DayRun::Active(), d.popup) << "the popup stays for another try";
      EXPECT_EQ(PlayerData::Instance().Day(), day);
    }
  }
}

TEST(NewInterstitialDaySystemTest, NextDayWithNoInterstitialLoadedClosesAdvancesTheDayAndDelaysInterstitials) {
  test::TempFolder install;
  DayRun d(install);
  ASSERT_TRUE(d.OpenPopup());
  // Confirms that the scripted failed loads worked, because this test is about the next-day button
  // with no interstitial to show.
  ASSERT_FALSE(QorAdController::Instance()->IsInterstitialReady());
  const std::int32_t before = AutoSaveManager::CollectedTicketAmount();
  const std::int32_t day = PlayerData::Instance().Day();
  d.Tap(d.popup->_nextDayButton.Get());
  EXPECT_EQ(PlayerData::Instance().Day(), day + 1);
  // Checked before any frame runs: the button goes dead with the tap itself, so tapping again
  // while the popup closes cannot skip a second day.
  EXPECT_FALSE(d.popup->_nextDayButton->IsInteractable());
  EXPECT_NEAR(QorAdController::Instance()->RemainingInterstitialCooldown(), 75, 0.5);
  EXPECT_EQ(AutoSaveManager::CollectedTicketAmount(), before) << "no reward";
  EXPECT_TRUE(d.RunUntilClosed());
}

}  // namespace
}  // namespace airport
