// The stray pet on the first airport's content: its appearance after play time counted in steps
// across restarts, its chase, the adoption popup (token, video, decline, an immediate close) and a
// temporary pet's stay.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "characters/player/PlayerController.h"
#include "characters/player/PlayerMovementController.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "minigames/switching/MiniGameController.h"
#include "playerdata/PlayerData.h"
#include "services/gm/GmPreferences.h"
#include "services/gm/QorGmRemoteSettings.h"
#include "tests/airport/game/GameRun.h"
#include "ui/feedback/AdoptPetPopup.h"
#include "ui/feedback/PetBehaviour.h"
#include "ui/hud/PetStayTimerElement.h"
#include "ui/hud/TopLeftGroupElement.h"
#include "ui/navigation/Nav.h"

namespace airport {
namespace {

// Runs the game in simulated time and reads the pet, the popup and PlayerData between steps. Each
// test builds a PetAirport on a temporary folder, which stores the pet's settings, starts the run
// and notes when the level came into play. The pet's play time is kept in PlayerData, so a test
// can seed it just short of 120 s instead of playing two minutes. WaitForOffer has to come before
// an answer is counted, because it wraps the popup's completion callback. PlayerAt and Distance
// then steer and measure the chase.
constexpr const char* kPetOn = R"({"petEnabled":true})";
constexpr const char* kTemporaryPet = R"({"petEnabled":true,"temporaryPetEnabled":true})";

/// The first airport with the pet's switches of `settings`, past the main tutorial; `beforeLevel`
/// runs once the saved progress is loaded.
class PetAirport {
 public:
  // The order matters: the settings are stored before the run starts, and the tutorial step and
  // `beforeLevel` come after Start but before the first scene loads, so the level already begins
  // with the seeded values.
  explicit PetAirport(const test::TempFolder& install, const char* settings = kPetOn,
                      const std::function<void()>& beforeLevel = {}, bool videosFill = true)
      : run(install) {
    EXPECT_TRUE(GmPreferences::SetString(QorGmRemoteSettings::_remoteSettingsKey, settings));
    if (!videosFill) {
      // Both scripted answers report no rewarded video, and they are queued before Start so that
      // they are in place when the run begins.
      run.ads().ScriptRewardedAvailability({false, 0.1});
      run.ads().ScriptRewardedAvailability({false, 1000});
    }
    run.GiveSavedConsent();
    run.Start();
    PlayerData::Instance().SetTutorialStep(20);
    // The default is an empty function, and calling one throws, hence the test.
    if (beforeLevel) beforeLevel();
    EXPECT_TRUE(run.LoadFirstScene("Boot"));
    EXPECT_TRUE(run.RunUntilLevelInPlay());
    // The zero point for play time: tests run to `started` plus an offset instead of adding up
    // their earlier waits.
    started = run.Now();
  }

  // The lookup is dereferenced unchecked, so this is for use only once the level is loaded.
  PetBehaviour& Pet() { return *run.world().FindObjectOfType<PetBehaviour>(true); }
  static PlayerController& Player() { return *PlayerController::Find(); }
  /// The adoption popup once it shows and has finished opening; null otherwise.
  static AdoptPetPopup* Popup() {
    PopupManager* popups = Nav::Popup();
    // The cast gives null for a popup of another type as well as for no popup at all, so a caller
    // need not tell the two apart.
    auto* popup = popups != nullptr ? dynamic_cast<AdoptPetPopup*>(popups->ActivePopupView()) : nullptr;
    return popup != nullptr && popup->GetGameObject().ActiveSelf() ? popup : nullptr;
  }
  /// Puts the player `distance` east of the pet.
  void PlayerAt(float distance) {
    // The offset is along x alone, so the distance is exact at the moment of the call: with the
    // pet at x = 2, a distance of 6 puts the player at x = 8. The pet may move from the next step
    // on.
    const engine::Vector3 pet = Pet().GetTransform().Position();
    Player().GetTransform().SetPosition(engine::Vector3{pet.x + distance, pet.y, pet.z});
  }
  float Distance() {
    return engine::Vector3::Distance(Pet().GetTransform().Position(), Player().GetTransform().Position());
  }
  /// Runs until the offer's popup has opened, and counts its answers from then on.
  bool WaitForOffer(double seconds = 30) {
    // A timeout gives false instead of failing here, so callers assert the result before they
    // touch the popup.
    if (!run.sim().RunUntil([] { return Popup() != nullptr && Popup()->IsOffering(); }, seconds)) return false;
    run.sim().RunFor(0.35);  // the opening animation
    auto params = std::dynamic_pointer_cast<AdoptPetPopupParams>(Popup()->Params);
    if (params == nullptr) return false;
    // Taken after the animation, so it lies about 0.35 s later than the popup's appearance.
    opened = run.Now();
    // `inner` takes the old callback before the assignment replaces it, so the game's own handling
    // still runs after the count. The callback keeps `this`, so the PetAirport has to outlive the
    // popup's answer.
    params->OnCompleted = [inner = params->OnCompleted, this](bool adopted) {
      ++answers;
      lastAnswer = adopted;
      inner(adopted);
    };
    return true;
  }

  test::LevelRun run;
  double started = 0;
  double opened = 0;
  int answers = 0;
  bool lastAnswer = false;
};

TEST(PetTest, ComesAfterTwoMinutesOfPlayInFiveSecondStepsAndFiveMinutesAfterADecline) {
  test::TempFolder install;
  PetAirport airport(install);
  PetBehaviour& pet = airport.Pet();
  airport.run.sim().RunFor(12.5);
  // At 12.5 s the last full step was at 10 and the next is due at 15.
  EXPECT_FLOAT_EQ(PlayerData::Instance().PetCountDown(), 10) << "saved in 5 s steps";
  EXPECT_FALSE(pet.IsShown());
  // RunFor takes a duration, so the target time is turned into one: 119.5 - 12.5 leaves 107 s. The
  // next second then crosses 120.
  airport.run.sim().RunFor(airport.started + 119.5 - airport.run.Now());
  EXPECT_FALSE(pet.IsShown());
  airport.run.sim().RunFor(1.0);
  EXPECT_TRUE(pet.IsShown()) << "after 120 play seconds";
  EXPECT_TRUE(pet.IsOnChase());

  ASSERT_TRUE(airport.WaitForOffer());
  EXPECT_TRUE(PlayerData::Instance().IsPetPopupShown());
  // The count is back at zero with the offer, so the next wait is a full one.
  EXPECT_FLOAT_EQ(PlayerData::Instance().PetCountDown(), 0);
  // The button ignores clicks until this delay has passed.
  airport.run.sim().RunFor(AdoptPetPopup::kDeclineDelay);
  ASSERT_TRUE(PetAirport::Popup()->_noThanksButton.Get()->Click());
  EXPECT_TRUE(pet.IsAbandoned()) << "runs home";
  airport.run.sim().RunFor(0.5);
  EXPECT_EQ(PetAirport::Popup(), nullptr) << "declined";
  EXPECT_EQ(airport.answers, 1);
  EXPECT_FALSE(airport.lastAnswer);
  ASSERT_TRUE(airport.run.sim().RunUntil([&] { return !pet.IsShown(); }, 10)) << "and hides there";
  EXPECT_LT(engine::Vector3::Distance(pet.GetTransform().Position(), pet.StartPosition()), PetBehaviour::kHomeReach);

  // Taken once the pet is home and hidden, not at the click.
  const double declined = airport.run.Now();
  airport.run.sim().RunFor(295);
  EXPECT_FALSE(pet.IsShown());
  // Together with the 295 s above, this bounds the return between 295 and 305 s. The width comes
  // from counting in 5 s steps, as the decline can fall anywhere within one.
  ASSERT_TRUE(airport.run.sim().RunUntil([&] { return pet.IsShown(); }, 10));
  EXPECT_NEAR(airport.run.Now() - declined, 300, 5.1) << "the retry interval";
}

TEST(PetTest, ARestartGoesOnCountingFromTheSavedPlayTime) {
  test::TempFolder install;
  {
    // The inner scope ends the first run before the second opens the same folder, which is all
    // that the two share.
    PetAirport first(install);
    first.run.sim().RunFor(62);
    // The 2 s past the last full step are not saved, so they are played again after the restart.
    EXPECT_FLOAT_EQ(PlayerData::Instance().PetCountDown(), 60);
    first.run.world().Quit();
  }
  PetAirport airport(install);
  PetBehaviour& pet = airport.Pet();
  airport.run.sim().RunFor(1);
  // Still 60 and not 61 after a second of play, because the play time also moves in whole steps.
  EXPECT_FLOAT_EQ(pet.PlayTime(), 60) << "goes on from 60";
  airport.run.sim().RunFor(airport.started + 59.5 - airport.run.Now());
  EXPECT_FALSE(pet.IsShown());
  airport.run.sim().RunFor(1);
  EXPECT_TRUE(pet.IsShown()) << "the 60 s left";
}

TEST(PetTest, IdlesNearThePlayerRunsInFromFartherAndOffersWithinTwo) {
  const struct {
    const char* name;
    float distance;
    bool busy;
    bool runs;
    bool offers;
  } cases[] = {
      {"within 4: it waits", 3.5f, false, false, false},
      {"beyond 4: it runs in and offers within 2", 6.0f, false, true, true},
      {"the player busy for the pet: idle where it is", 8.0f, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder install;
    // With 115 s seeded, a single 5 s step brings the pet: it is absent after 4 s and present
    // after 5.5 s.
    PetAirport airport(install, kPetOn, [] { PlayerData::Instance().SetPetCountDown(115); });
    PetBehaviour& pet = airport.Pet();
    airport.run.sim().RunFor(4);
    EXPECT_FALSE(pet.IsShown());
    // The busy flag and the position are set while the pet is still hidden, so its first decision
    // already sees them.
    PetAirport::Player().IsBusyForPet = c.busy;
    airport.PlayerAt(c.distance);
    airport.run.sim().RunFor(1.5);
    ASSERT_TRUE(pet.IsShown());
    const engine::Vector3 home = pet.StartPosition();
    airport.run.sim().RunFor(3);
    // A small threshold instead of equality, so that rounding does not count as movement.
    const bool moved = engine::Vector3::Distance(pet.GetTransform().Position(), home) > 0.01f;
    EXPECT_EQ(moved, c.runs);
    if (!c.runs) {
      EXPECT_EQ(pet.CurrentAnim(), PetAnims::Idle_A);
    }
    EXPECT_EQ(PetAirport::Popup() != nullptr, c.offers);
    if (c.offers) {
      // Starting 6 away, the pet has to cover more than 4 units in these 3 s, yet stop short of
      // the player.
      EXPECT_LT(airport.Distance(), 2.0f);
      EXPECT_GT(airport.Distance(), 1.0f) << "it closes in slowing down";
      EXPECT_FALSE(pet.IsOnChase()) << "offering";
    }
  }
}

TEST(PetTest, TheDeclineButtonsAreDeadForOneAndAHalfSecondsAndADeclineSendsItHomeOnce) {
  test::TempFolder install;
  // The seeded count is already at the 120 s limit, so the offer comes within WaitForOffer's
  // default 30 s.
  PetAirport airport(install, kPetOn, [] { PlayerData::Instance().SetPetCountDown(120); });
  ASSERT_TRUE(airport.WaitForOffer());
  AdoptPetPopup* popup = PetAirport::Popup();
  engine::Button* noThanks = popup->_noThanksButton.Get();
  engine::Button* close = popup->_closeButton.Get();
  ASSERT_TRUE(noThanks != nullptr && close != nullptr);
  EXPECT_EQ(noThanks->GetTransform().LocalScale().x, 0.0f) << "shrunk to nothing";
  // `opened` is about 0.35 s after the popup appeared, so the clicks land near 1.45 s, just inside
  // the 1.5 s. The extra 0.1 s afterwards shows that a dead click is not kept and carried out
  // later.
  airport.run.sim().RunFor(airport.opened + 1.1 - airport.run.Now());
  (void)noThanks->Click();
  (void)close->Click();
  airport.run.sim().RunFor(0.1);
  EXPECT_NE(PetAirport::Popup(), nullptr) << "no decline before 1.5 s";
  EXPECT_EQ(airport.answers, 0);
  const float speed = PetAirport::Player().GetPlayerMovementController()->Speed();
  EXPECT_EQ(speed, 0.0f) << "the player stands while the popup is open";

  airport.run.sim().RunFor(1.0);
  EXPECT_GT(noThanks->GetTransform().LocalScale().x, 0.5f) << "grown back";
  // The close button this time; the first test declines with the other button, and both have to
  // send the pet home.
  ASSERT_TRUE(close->Click());
  EXPECT_TRUE(airport.Pet().IsAbandoned()) << "runs home";
  airport.run.sim().RunFor(1.0);
  EXPECT_EQ(PetAirport::Popup(), nullptr);
  EXPECT_EQ(airport.answers, 1) << "once, though the popup manager closed it after the decline";
  EXPECT_FALSE(airport.Pet().IsShown()) << "home and hidden";
  EXPECT_FALSE(PlayerData::Instance().IsPetAdopted());
  const PlayerMovementController* movement = PetAirport::Player().GetPlayerMovementController();
  EXPECT_EQ(movement->Speed(), movement->InitialSpeed()) << "the player moves again";
}

TEST(PetTest, AnImmediateCloseByTheMiniGameSwitchCountsAsOneDecline) {
  test::TempFolder install;
  PetAirport airport(install, kPetOn, [] { PlayerData::Instance().SetPetCountDown(120); });
  ASSERT_TRUE(airport.WaitForOffer());
  // WaitForOffer returns well before 1.5 s, so this close comes while the buttons are still dead.
  // It does not pass through them and is still answered as a decline.
  MiniGameController::Instance()->SwitchMiniGame(MiniGameType::Flight, "a1.gate.1");
  EXPECT_TRUE(airport.Pet().IsAbandoned()) << "runs home";
  airport.run.sim().RunFor(0.5);
  EXPECT_EQ(PetAirport::Popup(), nullptr);
  EXPECT_EQ(airport.answers, 1);
  EXPECT_FALSE(airport.lastAnswer);
}

TEST(PetTest, AdoptedForATokenOrAVideoItFollowsThePlayer) {
  const struct {
    const char* name;
    int tokens;
    bool videosFill;
    bool adopted;
    int videos;
  } cases[] = {
      {"a token", 1, true, true, 0},
      {"a watched video", 0, true, true, 1},
      {"no video to fill: the popup stays usable", 0, false, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder install;
    // The hook captures `c` by reference, which holds because it runs inside the constructor.
    PetAirport airport(
        install, kPetOn,
        [&] {
          PlayerData::Instance().SetPetCountDown(120);
          PlayerData::Instance().SetCollectedRewardedTokenAmount(c.tokens);
        },
        c.videosFill);
    ASSERT_TRUE(airport.WaitForOffer());
    AdoptPetPopup* popup = PetAirport::Popup();
    EXPECT_EQ(popup->IsTokenOffer(), c.tokens > 0);
    EXPECT_EQ(popup->_rewardedTokenButton.Get()->ActiveSelf(), c.tokens > 0);
    EXPECT_EQ(popup->_rewardedButton.Get()->ActiveSelf(), c.tokens == 0);
    // Clears the calls made while starting up, so the count below covers only what the press
    // causes.
    airport.run.ClearCalls();
    ASSERT_TRUE(popup->_okButton.Get()->Click());
    // Long enough for a video to play through and the adoption to follow.
    airport.run.sim().RunFor(8);
    EXPECT_EQ(airport.run.AdCallCount("showRewardedVideo"), c.videos);
    EXPECT_EQ(PlayerData::Instance().IsPetAdopted(), c.adopted);
    EXPECT_EQ(airport.Pet().IsAdopted(), c.adopted);
    // Zero in each case: the single token was spent, and the other cases had none.
    EXPECT_EQ(PlayerData::Instance().GetCollectedRewardedTokenAmount(), 0);
    if (c.adopted) {
      EXPECT_EQ(PetAirport::Popup(), nullptr);
      EXPECT_EQ(airport.answers, 1);
      EXPECT_TRUE(airport.lastAnswer);
      // It follows: the player walks off and the pet comes after.
      airport.PlayerAt(8);
      airport.run.sim().RunFor(4);
      // From 8 away, the pet has to gain more than 4 units in 4 s.
      EXPECT_LT(airport.Distance(), 4.0f);
      EXPECT_EQ(PetAirport::Popup(), nullptr) << "an adopted pet asks nothing";
    } else {
      // Asserted, since the next line uses the popup.
      ASSERT_NE(PetAirport::Popup(), nullptr);
      EXPECT_TRUE(popup->_okButton.Get()->IsInteractable()) << "usable again";
      EXPECT_EQ(airport.answers, 0);
    }
  }
}

TEST(PetTest, ATemporaryPetLeavesWhenItsStayEndsAndThePlayerSpeedIsReset) {
  const struct {
    const char* name;
    double fps;  ///< 4: frames of 0.25 s, whose stay lands on 0 exactly
  } cases[] = {{"frames of a 60th", 60}, {"frames landing on 0", 4}};
  // The stay is counted down by frame time. 0.25 is exact in binary, so 1200 frames take 300 to
  // exactly 0, while sixtieths carry rounding and may step past it. The stay has to end either
  // way.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder install;
    PetAirport airport(install, kTemporaryPet, [] {
      PlayerData::Instance().SetPetCountDown(120);
      PlayerData::Instance().SetCollectedRewardedTokenAmount(1);
    });
    ASSERT_TRUE(airport.WaitForOffer());
    // Paying with a token adopts without a video, so the stay begins close to the click.
    ASSERT_TRUE(PetAirport::Popup()->_okButton.Get()->Click());
    airport.run.sim().RunFor(0.5, c.fps);
    PetBehaviour& pet = airport.Pet();
    ASSERT_TRUE(pet.IsAdopted());
    // Up to 0.5 s of the stay has already run, which the tolerance covers.
    EXPECT_NEAR(pet.PetStayDuration(), 300, 0.6);
    const PetStayTimerElement* timer =
        airport.run.world().FindObjectOfType<TopLeftGroupElement>(true)->GetPetStayTimer();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->GetGameObject().ActiveSelf()) << "the stay timer shows";
    PlayerMovementController* movement = PetAirport::Player().GetPlayerMovementController();
    const double adopted = airport.run.Now();
    airport.run.sim().RunFor(adopted + 298 - airport.run.Now(), c.fps);
    EXPECT_TRUE(pet.IsAdopted());
    EXPECT_GT(PlayerData::Instance().PetRemainTime(), 0.0f);
    // A speed set just before the end makes the reset visible; otherwise the last speed check
    // could pass without one.
    movement->SetSpeed(3, 0);
    // 298 + 3 s carries the run past the 300 s stay.
    airport.run.sim().RunFor(3, c.fps);
    EXPECT_FALSE(pet.IsAdopted()) << "the stay is over";
    EXPECT_FALSE(PlayerData::Instance().IsPetAdopted());
    EXPECT_EQ(PlayerData::Instance().PetRemainTime(), 0.0f);
    EXPECT_EQ(movement->Speed(), movement->InitialSpeed()) << "the player's speed reset";
    // Either state is right, since 3 s may be enough for the pet to get home and hide.
    EXPECT_TRUE(pet.IsAbandoned() || !pet.IsShown()) << "on its way home";
    EXPECT_FALSE(timer->GetGameObject().ActiveSelf()) << "the timer hides at 0";
  }
}

}  // namespace
}  // namespace airport
