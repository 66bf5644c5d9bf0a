// The double-it offer on the first airport: the ladder, the amounts shown at an opening, the claim
// and the doubling, the maximum, the wait for the interstitial and a run ended between the coins.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "characters/tickets/AutoSaveManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "playerdata/PlayerData.h"
#include "playerdata/stats/PlayerStats.h"
#include "progression/pacing/NewInterstitialPopup.h"
#include "services/ads/QorAdController.h"
#include "services/gm/GmPreferences.h"
#include "services/gm/QorGmRemoteSettings.h"
#include "tests/airport/game/GameRun.h"
#include "ui/navigation/Nav.h"
#include "ui/navigation/PopupManager.h"

namespace airport {
namespace {

// Drives the double-it popup on a booted first airport with a chosen number of banked doublings.
// The pacing opens the popup, its buttons stay off until the interstitial's end or a time limit,
// and then a claim pays the ladder amount and resets the counter while a doubling adds one to it
// and pays nothing. At the maximum the max claim replaces that choice. The counter and the tickets
// live in the saved player data, which is how the last test carries a claim over a restart.
constexpr const char* kDoubleItOn = R"({"NewInterstitialSystemEnabledAndroid":true})";

TEST(NewInterstitialPopupTest, TheLadderOfBase75InSinglePrecision) {
  const std::int32_t ladder[] = {75,   165,  271,  394,  535,  695,  874,  1071,
                                 1285, 1514, 1755, 2005, 2260, 2515, 2766, 3006};
  // The index is the number of doublings, so n = 0 pays the plain base. The steps grow from 90 to
  // 255 and shrink to 240 at the end. The comparison is exact, so a change in the arithmetic that
  // shifts a rounding by one ticket fails here.
  for (std::int32_t n = 0; n < 16; ++n) EXPECT_EQ(NewInterstitialPopup::RewardLadder(75, n), ladder[n]) << "n = " << n;
}

/// The first airport with the double-it offer on and `doublings` banked, run until the pacing has
/// opened the popup.
class DoubleItRun {
 public:
  // The settings go in before Boot, while the counter is set after the level plays, so that it
  // replaces whatever was loaded from the save.
  DoubleItRun(const test::TempFolder& install, std::int32_t doublings, const char* settings = kDoubleItOn)
      : run(install) {
    EXPECT_TRUE(GmPreferences::SetString(QorGmRemoteSettings::_remoteSettingsKey, settings));
    run.GiveSavedConsent();
    run.Boot();
    EXPECT_TRUE(run.RunUntilLevelInPlay(10.0));
    run.RunFor(1.0);
    // A negative value leaves the saved counter untouched, which the restart test needs; zero
    // really writes zero.
    if (doublings >= 0) PlayerData::Instance().SetDoubleRewardCounter(doublings);
  }
  /// The cooldown of the first session removed, the popup registered by the pacing and open.
  bool OpenPopup() {
    QorAdController::Instance()->RemoveInterstitialCooldown();
    // Stores the view as soon as it is active. The other helpers read popup without a check, so
    // they may run only after this has returned true.
    return run.RunUntil([this] { return (popup = Active()) != nullptr; }, 5.0);
  }
  [[nodiscard]] static NewInterstitialPopup* Active() {
    PopupManager* popups = Nav::Popup();
    return popups != nullptr ? dynamic_cast<NewInterstitialPopup*>(popups->ActivePopupView()) : nullptr;
  }
  // The default limit leaves room beyond the 2.5 seconds that the popup waits when no ad ends.
  bool RunUntilButtons(double seconds = 6.0) {
    return run.RunUntil([this] { return popup->AreButtonsEnabled(); }, seconds);
  }
  bool RunUntilClosed(double seconds = 6.0) {
    return run.RunUntil([] { return Nav::Popup()->ActivePopupView() == nullptr; }, seconds);
  }
  [[nodiscard]] static std::string TextOf(const engine::Handle<engine::Text>& text) {
    return text.Get() != nullptr ? text.Get()->GetText() : std::string("(none)");
  }

  test::LevelRun run;
  NewInterstitialPopup* popup = nullptr;
};

TEST(NewInterstitialPopupTest, AnOpeningShowsTheBankTheCollectAndTheExtraOfTheSavedDoublings) {
  struct Case {
    std::int32_t n;
    const char* bank;
    const char* collect;
    std::int32_t extra;
    bool extraImage;
  };
  // With n = 3 the bank is 3 x 75 = 225 and the ladder gives 394, so the extra is 394 - 225 - 75 =
  // 94. With n = 0 the ladder is just the base 75, the extra is 0 and its image stays hidden.
  const Case cases[] = {{0, "0", "75", 0, false}, {3, "225", "394", 94, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("n = " + std::to_string(c.n));
    test::TempFolder install;
    DoubleItRun d(install, c.n);
    ASSERT_TRUE(d.OpenPopup());
    EXPECT_EQ(d.popup->GetBankedReward(), 75 * c.n);
    EXPECT_EQ(d.popup->GetExtraTicketAmount(), c.extra);
    EXPECT_EQ(DoubleItRun::TextOf(d.popup->_gainText), "You earned <color=#ffffe0>75</color> tickets");
    EXPECT_EQ(DoubleItRun::TextOf(d.popup->_bankText), c.bank);
    EXPECT_EQ(DoubleItRun::TextOf(d.popup->_collectText), c.collect);
    EXPECT_EQ(d.popup->_extraTicketsImage->ActiveSelf(), c.extraImage);
    EXPECT_FALSE(d.popup->_claimButton->IsInteractable()) << "the buttons wait for the interstitial";
    ASSERT_TRUE(d.RunUntilButtons());
    // The text is read only now because it counts up while the buttons are still off; at the
    // opening it need not show the final number.
    EXPECT_EQ(DoubleItRun::TextOf(d.popup->_extraText), std::to_string(c.extra)) << "counted up to the extra";
    EXPECT_TRUE(d.popup->_claimButton->IsInteractable());
    EXPECT_TRUE(d.popup->_depositButton->IsInteractable());
    // Below the maximum this button stays off even after the other two have come on.
    EXPECT_FALSE(d.popup->_maxClaimButton->IsInteractable());
  }
}

TEST(NewInterstitialPopupTest, ClaimPaysTheLadderAndResetsTheCounterDoublingSavesOneMoreAndPaysNothing) {
  struct Case {
    const char* what;
    std::int32_t n;
    bool doubleIt;
    std::int32_t paid;
    std::int32_t counterAfter;
  };
  // A doubling gives up the payment now for a higher step later: from n = 3 a claim pays 394 and
  // returns to 0, while a doubling pays 0 and moves to 4.
  const Case cases[] = {
      {"first popup ever, claimed", 0, false, 75, 0},
      {"first popup ever, doubled", 0, true, 0, 1},
      {"three doublings, claimed", 3, false, 394, 0},
      {"three doublings, doubled", 3, true, 0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempFolder install;
    DoubleItRun d(install, c.n);
    ASSERT_TRUE(d.OpenPopup());
    ASSERT_TRUE(d.RunUntilButtons());
    const std::int32_t before = AutoSaveManager::CollectedTicketAmount();
    if (c.doubleIt)
      d.popup->_depositButton->Click();
    else
      d.popup->_claimButton->Click();
    // Checked right after the click, for both buttons: they go off at once, so a second click
    // cannot claim or double again while the popup closes.
    EXPECT_FALSE(d.popup->AreButtonsEnabled());
    // The amount is compared once the popup has closed, so everything paid up to then is included.
    ASSERT_TRUE(d.RunUntilClosed());
    EXPECT_EQ(AutoSaveManager::CollectedTicketAmount() - before, c.paid);
    EXPECT_EQ(PlayerData::Instance().DoubleRewardCounter(), c.counterAfter);
  }
}

TEST(NewInterstitialPopupTest, AtTheMaximumOnlyTheMaxClaimWorksAndALoweredMaximumMaxesAtOnce) {
  struct Case {
    const char* what;
    const char* settings;
    std::int32_t n;
    std::int32_t paid;
  };
  // The first case sets no maximum and relies on the default of 15. In the second the saved 3 is
  // already above the maximum of 2, and the claim still pays the step of the saved count, 394, not
  // the 271 of n = 2.
  const Case cases[] = {
      {"n = 15 with m = 15", kDoubleItOn, 15, 3006},
      {"m lowered to 2 below n = 3",
       R"({"NewInterstitialSystemEnabledAndroid":true,"newInterstitialSystemMaxAdCount":2})", 3, 394},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempFolder install;
    DoubleItRun d(install, c.n, c.settings);
    ASSERT_TRUE(d.OpenPopup());
    EXPECT_TRUE(d.popup->IsMaxedOut());
    EXPECT_EQ(DoubleItRun::TextOf(d.popup->_bankText), "MAX");
    // The slider has to read exactly full even when the count is past the maximum, as with 3 of 2.
    EXPECT_EQ(d.popup->_slider->Value(), 1.0f);
    ASSERT_TRUE(d.RunUntilButtons());
    EXPECT_TRUE(d.popup->_maxClaimButton->IsInteractable());
    // The panels are shown and hidden through their scale, so the test reads the scale and not
    // whether the object is active.
    EXPECT_EQ(d.popup->_maxUI->GetTransform().LocalScale().x, d.popup->_popupScale) << "the max panel shows";
    EXPECT_EQ(d.popup->_claimOrDoublePopUp->GetTransform().LocalScale().x, 0.0f) << "the choice panel does not";
    const std::int32_t before = AutoSaveManager::CollectedTicketAmount();
    // The handler is called directly to show that it refuses by itself, without relying on the
    // button being off.
    d.popup->OnDoubleItButtonClicked();
    EXPECT_EQ(PlayerData::Instance().DoubleRewardCounter(), c.n) << "nothing more is banked";
    d.popup->_maxClaimButton->Click();
    ASSERT_TRUE(d.RunUntilClosed());
    EXPECT_EQ(AutoSaveManager::CollectedTicketAmount() - before, c.paid);
    EXPECT_EQ(PlayerData::Instance().DoubleRewardCounter(), 0);
  }
}

TEST(NewInterstitialPopupTest, TheButtonsComeOnWithTheAdsEndOrAfter25SecondsAndAnAbortOrNoAdDelaysInterstitials) {
  struct Case {
    const char* what;
    std::optional<AdUserResult> finished;  // raised half a second after the start; none: no ad ends
    double buttonsAfter;
    bool delayed;
  };
  // Buttons are timed from the interstitial's start. With no ad end they come on after 2.5
  // seconds; an end raised at 0.5 seconds brings them on right then, whether aborted or watched.
  // Only the watched one leaves the cooldown alone.
  const Case cases[] = {
      {"no ad ends", std::nullopt, 2.5, true},
      {"the interstitial was aborted", AdUserResult::Aborted, 0.5, true},
      {"the interstitial was watched", AdUserResult::Watched, 0.5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempFolder install;
    DoubleItRun d(install, 0);
    ASSERT_TRUE(d.OpenPopup());
    // The log line is the moment from which the popup's wait is measured, so the clock is read
    // directly after it.
    ASSERT_TRUE(d.run.RunUntil([&d] { return d.run.Logged("Starting Interstitial"); }, 5.0));
    const double started = d.run.Now();
    QorAdController* ads = QorAdController::Instance();
    // Cleared after the start, so that a cooldown found at the end was set by what followed: about
    // 75 seconds when interstitials are delayed, nothing left otherwise.
    ads->RemoveInterstitialCooldown();
    if (c.finished) {
      d.run.RunFor(0.5);
      QorAdController::AdFinished.Raise(AdFormat::Interstitial, *c.finished);
    }
    ASSERT_TRUE(d.RunUntilButtons(5.0));
    EXPECT_NEAR(d.run.Now() - started, c.buttonsAfter, 0.1);
    if (c.delayed)
      EXPECT_NEAR(ads->RemainingInterstitialCooldown(), 75, 0.5);
    else
      EXPECT_LE(ads->RemainingInterstitialCooldown(), 0);
  }
}

TEST(NewInterstitialPopupTest, ARunEndedBetweenTheFirstAndTheLastCoinPaysTheClaimOnceInAll) {
  test::TempFolder install;
  std::int32_t before = 0;
  {
    DoubleItRun d(install, 3);
    ASSERT_TRUE(d.OpenPopup());
    ASSERT_TRUE(d.RunUntilButtons());
    before = AutoSaveManager::CollectedTicketAmount();
    d.popup->_claimButton->Click();
    // Stops at the first change in the tickets, which is the earliest point at which a claim could
    // be only partly booked.
    ASSERT_TRUE(d.run.RunUntil([before] { return AutoSaveManager::CollectedTicketAmount() != before; }, 5.0));
    // The popup still being active shows that the payout has not finished; otherwise the save
    // below would come too late to test anything.
    ASSERT_NE(DoubleItRun::Active(), nullptr) << "the last coin is still in the air";
    ASSERT_TRUE(PlayerStats::SaveDirtyStats());  // a save pass between the coins, then the process ends
  }
  // Started on the same folder with -1, so the counter checked below is the saved one and not one
  // set by the test.
  DoubleItRun again(install, -1);
  EXPECT_EQ(PlayerData::Instance().DoubleRewardCounter(), 0);
  // The full 394 for three doublings must be there once: neither the first coin's share alone nor
  // a second payment after the restart.
  EXPECT_EQ(AutoSaveManager::CollectedTicketAmount(), before + 394);
}

}  // namespace
}  // namespace airport
