// The heads-up display's small elements on code-made objects: the pet stay timer, the auto-pilot
// button, the skin button's wait, the success word, the ginger cooldown and the banner strip.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "minigames/ragdoll/RagdollMiniGameManager.h"
#include "minigames/ragdoll/RagdollVehicleMovementBehaviour.h"
#include "minigames/switching/MiniGameController.h"
#include "playerdata/PlayerData.h"
#include "tests/ui/hud/HudWorld.h"
#include "ui/hud/AutoPilotButtonElement.h"
#include "ui/hud/BannerBackgroundElement.h"
#include "ui/hud/FlightPanel.h"
#include "ui/hud/GingerCooldownElement.h"
#include "ui/hud/HomeButtonElement.h"
#include "ui/hud/InGamePanel.h"
#include "ui/hud/PetStaySource.h"
#include "ui/hud/PetStayTimerElement.h"
#include "ui/hud/RewardedProfitElement.h"
#include "ui/hud/SkinPopupButtonElement.h"
#include "ui/hud/SuccessWordsElement.h"
#include "ui/navigation/ContentParams.h"
#include "ui/navigation/GameContentTypes.h"

namespace airport {
namespace {

// Builds each small display element in an empty simulated world, wires its references by hand and
// drives it with simulated frames and raised signals. Simple elements are made inside their test,
// while PetTimer and FlightOverlayWorld hold the set-ups that several checks share. The order is
// the same throughout: remote settings and saved progress first, then the objects and their
// references, then a frame, then the action under test. The constant is the length of that single
// settling frame.
constexpr double kSmallFrame = 1.0 / 50.0;

/// A pet whose stay runs down with the game's frames.
class CountingPet final : public PetStaySource {
  ENGINE_COMPONENT(CountingPet, "Tests.CountingPet")

 public:
  [[nodiscard]] float PetStayDuration() const override { return stay; }
  // Takes the frame's time off without a floor, so the stay can go below zero and the timer must
  // treat that as over. While the component is disabled this does not run and the stay keeps its
  // value.
  void Update() override { stay -= GetWorld().Time().deltaTime; }
  float stay = 0;
};

// One timer with its text and ring, and the pet it is to follow. The timer is not started here: a
// case sets the stay first and then calls SetRemainTime, so the first drawing already has the
// right value.
struct PetTimer {
  explicit PetTimer(test::HudWorld& h) : hud(h) {
    engine::World& w = h.world();
    engine::GameObject& go = w.CreateGameObject("PetStayTimer");
    timer = &go.AddComponent<PetStayTimerElement>();
    timer->_timerText = &w.CreateGameObject("Time", &go.GetTransform()).AddComponent<engine::Text>();
    ring = &w.CreateGameObject("Ring", &go.GetTransform()).AddComponent<engine::Image>();
    timer->_fillRemainImage = ring;
    pet = &w.CreateGameObject("Pet").AddComponent<CountingPet>();
    pet->SetEnabled(false);  // still until a case lets it run
    // The frame comes after the text and ring are set, so the timer's first frame finds them in
    // place.
    h.sim().Step(kSmallFrame);
  }
  test::HudWorld& hud;
  PetStayTimerElement* timer = nullptr;
  engine::Image* ring = nullptr;
  CountingPet* pet = nullptr;
};

TEST(PetStayTimerElementTest, TheTextIsWholeMinutesAndSecondsAndTheRingRunsFrom086To014) {
  struct Case {
    float stay;
    const char* remote;  // temporaryPetDuration
    // The whole stay the ring is measured against. It has to agree with the remote value when one
    // is given, and is 300 in the cases without one.
    float fullStay;
    const char* text;
  };
  // For 125.6 the fraction is dropped to 125, which is 2 minutes and 5 seconds, written "2:5".
  const Case cases[] = {
      {59.9f, nullptr, 300, "0:59"},                              // the seconds are whole, never rounded up
      {60, nullptr, 300, "1:0"},                                  // no leading zeros
      {125.6f, nullptr, 300, "2:5"}, {300, nullptr, 300, "5:0"},  // a stay just begun: the ring at 0.86
      {30, "100", 100, "0:30"},                                   // the full stay is the remote one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    test::HudWorld hud;
    // Delivered before the timer exists, so it cannot pick up the default length first.
    if (c.remote != nullptr) test::HudWorld::DeliverRemote(std::string("{\"temporaryPetDuration\":") + c.remote + "}");
    PetTimer t(hud);
    t.pet->stay = c.stay;
    t.timer->SetRemainTime(*t.pet);
    EXPECT_EQ(t.timer->_timerText->GetText(), c.text) << "drawn at once";
    // The share left is squeezed into the range 0.14 to 0.86. With 30 of 100 left the ring is at
    // 30 * 0.72 / 100 + 0.14 = 0.356, and a full stay gives 0.72 + 0.14 = 0.86.
    EXPECT_FLOAT_EQ(t.ring->FillAmount(), c.stay * 0.72f / c.fullStay + 0.14f);
    EXPECT_EQ(PetStayTimerElement::FormatRemainTime(c.stay), c.text);
  }
}

TEST(PetStayTimerElementTest, ItFollowsThePetEveryPhysicsStepAndHidesWithAnEmptyRingAtZero) {
  test::HudWorld hud;
  PetTimer t(hud);
  // The half second keeps every check away from a change of digit: 60.5 is left after one second,
  // 59.5 after two, 0.5 after 61 and -0.5 after 62. Small errors in the summed frame times
  // therefore cannot flip a result.
  t.pet->stay = 61.5f;
  t.pet->SetEnabled(true);
  t.timer->SetRemainTime(*t.pet);
  EXPECT_EQ(t.timer->TimerText(), "1:1");
  hud.sim().RunFor(1.0, 50);
  EXPECT_EQ(t.timer->TimerText(), "1:0");
  hud.sim().RunFor(1.0, 50);
  EXPECT_EQ(t.timer->TimerText(), "0:59");
  EXPECT_NEAR(t.timer->CurrentTime(), 59.5f, 0.05f);
  hud.sim().RunFor(59.0, 50);
  EXPECT_TRUE(t.timer->GetGameObject().ActiveSelf());
  hud.sim().RunFor(1.0, 50);
  EXPECT_FALSE(t.timer->GetGameObject().ActiveSelf()) << "the stay is over";
  // The formula would leave the ring at 0.14 when nothing remains, so ending the stay has to empty
  // it in a step of its own.
  EXPECT_EQ(t.ring->FillAmount(), 0.0f);
  EXPECT_FALSE(t.timer->IsRunning());

  PetTimer gone(hud);
  // This pet stays disabled, so its 100 seconds do not run down and only its destruction can end
  // the timer.
  gone.pet->stay = 100;
  gone.timer->SetRemainTime(*gone.pet);
  hud.world().Destroy(gone.pet->GetGameObject());
  hud.sim().RunFor(0.1, 50);
  EXPECT_FALSE(gone.timer->GetGameObject().ActiveSelf()) << "a pet that is gone ends the timer";
}

TEST(AutoPilotButtonElementTest, OnePressEngagesSpinsTheArrowsOnRealTimeAndWaitsForTheNextFlight) {
  test::HudWorld hud;
  engine::World& w = hud.world();
  engine::GameObject& go = w.CreateGameObject("AutoPilot");
  go.SetActive(false);  // wired as the content is, before its first enable
  auto& button = go.AddComponent<engine::Button>();
  engine::GameObject& arrows = w.CreateGameObject("Arrows", &go.GetTransform());
  auto& element = go.AddComponent<AutoPilotButtonElement>();
  element._button = &button;
  element._arrows = &arrows;
  go.SetActive(true);
  hud.sim().Step(kSmallFrame);
  std::vector<bool> engaged;
  engine::ScopedConnection heard = AutoPilotButtonElement::AutoPilotEngaged.Add(
      engine::World::CurrentOwner(), [&engaged](bool on) { engaged.push_back(on); });

  // With the time scale at 0, game time stands still. An animation on scaled time would not turn
  // at all and would fail the angle check below.
  hud.sim().SetTimeScale(0);  // the spin runs on real time
  EXPECT_TRUE(button.Click());
  EXPECT_FALSE(button.Click()) << "a second press does nothing";
  EXPECT_EQ(engaged, std::vector<bool>{true});
  EXPECT_FALSE(button.Interactable());
  hud.sim().RunFor(0.25, 50);
  EXPECT_TRUE(element.IsSpinning());
  // Turning backwards by 90 degrees reads as 360 - 90 = 270, since Euler angles are reported
  // without a sign. The 5 degrees allow for the frame in which the spin starts.
  EXPECT_NEAR(arrows.GetTransform().LocalRotation().EulerAngles().z, 270.0f, 5.0f) << "a quarter turn backwards";

  element.KillAnimation();
  // Read after the stop and compared exactly later, so the arrows may neither go on turning nor
  // jump back to their starting angle.
  const float stopped = arrows.GetTransform().LocalRotation().EulerAngles().z;
  hud.sim().RunFor(0.25, 50);
  EXPECT_FALSE(element.IsSpinning());
  EXPECT_EQ(arrows.GetTransform().LocalRotation().EulerAngles().z, stopped) << "stopped where it stood";

  // Neither stopping the spin nor hiding the button makes it usable again. Only being enabled
  // does, which is why each flight gets one press.
  go.SetActive(false);
  EXPECT_FALSE(button.Interactable()) << "still off until the next flight shows it";
  go.SetActive(true);
  EXPECT_TRUE(button.Interactable());
  EXPECT_TRUE(button.Click());
  // The list has two entries in all: one from the first flight's accepted press and one from this
  // one. The refused press added nothing.
  EXPECT_EQ(engaged.size(), 2u);
}

/// An open display whose flight overlay holds a home and an auto-pilot button, beside the level's
/// mini-game controller (no games of its own: the test says which one is shown).
struct FlightOverlayWorld {
  explicit FlightOverlayWorld(test::HudWorld& h) : hud(h) {
    // Both switches are turned on before the panel is made, so the flight signal is all that is
    // left to decide whether the buttons show.
    test::HudWorld::DeliverRemote(R"({"autoPilotEnabled":true,"flyingHomeButtonEnabled":true})");
    engine::World& w = h.world();
    controller = &w.CreateGameObject("MiniGames").AddComponent<MiniGameController>();
    engine::GameObject& root = w.CreateGameObject("InGamePanel");
    panel = &root.AddComponent<InGamePanel>();
    engine::GameObject& overlay = w.CreateGameObject("FlightOverlay", &root.GetTransform());
    auto& flight = overlay.AddComponent<FlightPanel>();
    panel->_flightOverlay = &flight;
    engine::GameObject& homeGo = w.CreateGameObject("Home", &overlay.GetTransform());
    homeButton = &homeGo.AddComponent<engine::Button>();
    home = &homeGo.AddComponent<HomeButtonElement>();
    home->_button = homeButton;
    // The button starts hidden, as does the auto-pilot button below, so a test that finds it
    // active knows the signal showed it.
    homeGo.SetActive(false);
    flight._homeButton = &homeGo;
    engine::GameObject& autoGo = w.CreateGameObject("AutoPilot", &overlay.GetTransform());
    autoPilot = &autoGo.AddComponent<AutoPilotButtonElement>();
    autoPilot->_button = &autoGo.AddComponent<engine::Button>();
    autoPilot->_arrows = &w.CreateGameObject("Arrows", &autoGo.GetTransform());
    autoGo.SetActive(false);
    flight._autoPilotButton = &autoGo;
    h.sim().Step(kSmallFrame);
    // The panel hears the mini-game signals only while it is open. Without this call FlightShown
    // would raise its signal and nothing on the overlay would change.
    panel->Open(std::make_shared<PanelParams>(GameContentTypes::InGamePanel));
    h.sim().Step(kSmallFrame);
  }
  /// The controller's flight request and return as the overlay hears them.
  void FlightShown(bool shown) {
    // Raised before the type is changed, so listeners still see the mini-game being left. Nothing
    // here starts a real switch, which is why IsSwitching can later be put down to the button
    // alone.
    MiniGameController::FlightPanelEnabled.Raise(shown);
    controller->currentMiniGameType = shown ? MiniGameType::Flight : MiniGameType::AirPort;
  }

  test::HudWorld& hud;
  MiniGameController* controller = nullptr;
  InGamePanel* panel = nullptr;
  engine::Button* homeButton = nullptr;
  HomeButtonElement* home = nullptr;
  AutoPilotButtonElement* autoPilot = nullptr;
};

TEST(HomeButtonElementTest, OverTheAirportsApproachAPressOnlyDisablesItAndTheNextFlightMakesItWorkAgain) {
  test::HudWorld hud;
  FlightOverlayWorld f(hud);
  f.FlightShown(true);
  ASSERT_TRUE(f.homeButton->GetGameObject().ActiveSelf());
  // From here the press falls in the approach. It is accepted and turns the button off, yet must
  // not ask for the airport.
  f.controller->SetIsOverFlight(true);
  EXPECT_TRUE(f.homeButton->Click());
  EXPECT_FALSE(f.homeButton->Interactable());
  EXPECT_FALSE(f.controller->IsSwitching()) << "the landing brings the player back, not the button";
  EXPECT_FALSE(f.homeButton->Click());

  f.FlightShown(false);  // the landing
  // Waits just past the controller's reset time. Without the wait, the next press could still
  // count as one made during the approach.
  hud.sim().RunFor(MiniGameController::OverFlightResetSeconds + 0.1, 50);
  f.FlightShown(true);  // the next flight
  EXPECT_TRUE(f.homeButton->Interactable()) << "made interactable at every flight-overlay toggle";
  EXPECT_TRUE(f.homeButton->Click());
  EXPECT_TRUE(f.controller->IsSwitching()) << "it asked for the airport";
  EXPECT_FALSE(f.homeButton->GetGameObject().ActiveSelf()) << "the return hides the overlay's buttons";
}

TEST(HomeButtonElementTest, InTheSeatingGameItFollowsTheHeldPassengerAndAPressAsksTheGameToEnd) {
  test::HudWorld hud;
  FlightOverlayWorld f(hud);
  // The type is set directly and no signal is raised, so the overlay does not show the button and
  // the next line has to.
  f.controller->currentMiniGameType = MiniGameType::Ragdoll;
  f.homeButton->GetGameObject().SetActive(true);
  int asked = 0;
  engine::ScopedConnection heard =
      HomeButtonElement::OnHomeButtonClicked.Add(engine::World::CurrentOwner(), [&asked] { ++asked; });
  // The value carried is what the button's interactable state becomes, not whether a passenger was
  // picked up: false comes with a held passenger and true with a free hand.
  RagdollMiniGameManager::OnPassengerPickedUp.Raise(false);
  EXPECT_FALSE(f.homeButton->Interactable()) << "a passenger is held";
  // Puts the button back on first, so the off state checked next can come only from the vehicle's
  // signal.
  RagdollMiniGameManager::OnPassengerPickedUp.Raise(true);
  RagdollVehicleMovementBehaviour::OnVehicleMove.Raise(false);
  EXPECT_FALSE(f.homeButton->Interactable()) << "the vehicle drives off";
  RagdollVehicleMovementBehaviour::OnVehicleMove.Raise(true);
  EXPECT_TRUE(f.homeButton->Click());
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(f.homeButton->Interactable());
  EXPECT_FALSE(f.controller->IsSwitching()) << "the seating game ends itself";

  f.controller->currentMiniGameType = MiniGameType::AirPort;
  // The last press left the button off. It is turned on by hand so that the next one is accepted,
  // and its lack of effect is then due to the airport being the current game.
  f.home->ToggleButtonInteractable(true);
  EXPECT_TRUE(f.homeButton->Click());
  EXPECT_EQ(asked, 1) << "in the airport a press does nothing";
  EXPECT_FALSE(f.controller->IsSwitching());
}

TEST(AutoPilotButtonElementTest, EveryFlightOverlayToggleStopsTheArrows) {
  test::HudWorld hud;
  FlightOverlayWorld f(hud);
  f.FlightShown(true);
  ASSERT_TRUE(f.autoPilot->GetGameObject().ActiveSelf());
  ASSERT_TRUE(f.autoPilot->_button->Click());
  hud.sim().RunFor(0.1, 50);
  EXPECT_TRUE(f.autoPilot->IsSpinning());
  // The arrows are still turning here, as the press was only 0.1 s ago. The toggle itself has to
  // stop them.
  f.FlightShown(false);
  EXPECT_FALSE(f.autoPilot->IsSpinning());
  f.FlightShown(true);
  EXPECT_TRUE(f.autoPilot->_button->Interactable()) << "shown again for the next flight";
}

TEST(SkinPopupButtonElementTest, ItShowsOnlyWithTheSkinSwitchOnceTheOnboardingPassedTheGingerStep) {
  struct Case {
    const char* name;
    bool skinSwitch;
    // The onboarding step saved before the button is created. The cases show 11 as too early and
    // 13 as late enough, and step 12 is set later in each.
    std::int32_t stepAtStart;
    bool shownAtStart;
    bool shownAfterStep12;
  };
  const Case cases[] = {
      {"switch off: never, whatever the step", false, 13, false, false},
      {"switch on, onboarding under way: after the step", true, 4, false, true},
      {"switch on, step 11 is not enough", true, 11, false, true},
      {"switch on, onboarding over: at once", true, 13, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::HudWorld hud;
    test::HudWorld::DeliverRemote(std::string("{\"skinSystemEnabled\":") + (c.skinSwitch ? "true" : "false") + "}");
    PlayerData::Instance().SetTutorialStep(c.stepAtStart);
    engine::GameObject& go = hud.world().CreateGameObject("Skin");
    go.AddComponent<engine::Button>();
    go.AddComponent<SkinPopupButtonElement>();
    // Checked before any frame has run, so the button cannot flash up for one frame in a game
    // where it should stay hidden.
    EXPECT_FALSE(go.ActiveSelf()) << "hidden when created";
    hud.sim().RunFor(0.2, 50);
    EXPECT_EQ(go.ActiveSelf(), c.shownAtStart);
    // For the cases that start at 13 this moves the step back to 12. A button already shown must
    // stay, and one with its switch off must stay hidden.
    PlayerData::Instance().SetTutorialStep(12);
    hud.sim().RunFor(0.1, 50);
    EXPECT_EQ(go.ActiveSelf(), c.shownAfterStep12);
  }
}

TEST(SuccessWordsElementTest, AWordPopsInHoldsASecondAndPopsOutThenHides) {
  test::HudWorld hud;
  engine::World& w = hud.world();
  engine::GameObject& go = w.CreateGameObject("SuccessWords");
  auto& element = go.AddComponent<SuccessWordsElement>();
  engine::GameObject& wordGo = w.CreateGameObject("Word", &go.GetTransform());
  element._successWord = &wordGo.AddComponent<engine::Text>();
  hud.sim().Step(kSmallFrame);
  EXPECT_FALSE(wordGo.ActiveSelf()) << "hidden from the start";
  EXPECT_EQ(element.Words(), (std::vector<std::string>{"Great", "Excellent", "Perfect", "Amazing", "VeryGood"}));

  int started = 0;
  int completed = 0;
  element.ShootRandomWord([&started] { ++started; }, [&completed] { ++completed; });
  EXPECT_TRUE(wordGo.ActiveSelf());
  EXPECT_EQ(wordGo.GetTransform().LocalScale().x, 0.0f);
  const std::vector<std::string>& words = element.Words();
  // The word is drawn at random, so the test asks only that it is one of the list.
  EXPECT_NE(std::find(words.begin(), words.end(), element._successWord->GetText()), words.end());
  // The times are counted from the call: the word grows for 0.5 s and holds until 1.5 s. The
  // checks fall at 0.56, at 1.46, just before the hold ends, and at 2.16, when shrinking is over
  // too.
  hud.sim().RunFor(0.56, 50);
  EXPECT_EQ(started, 1);
  EXPECT_FLOAT_EQ(wordGo.GetTransform().LocalScale().x, 1.0f) << "full size after 0.5 s";
  hud.sim().RunFor(0.9, 50);
  EXPECT_FLOAT_EQ(wordGo.GetTransform().LocalScale().x, 1.0f) << "held a second";
  EXPECT_EQ(completed, 0);
  hud.sim().RunFor(0.7, 50);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(wordGo.ActiveSelf());
}

TEST(GingerCooldownElementTest, ItsCanvasIsOffFromCreationUntilInitialized) {
  test::HudWorld hud;
  engine::GameObject& go = hud.world().CreateGameObject("Ginger");
  auto& canvas = go.AddComponent<engine::Canvas>();
  auto& fill = go.AddComponent<engine::Image>();
  // A value other than full, so that the 1.0 expected after Initialize must have been written by
  // it.
  fill.SetFillAmount(0.3f);
  auto& element = go.AddComponent<GingerCooldownElement>();
  element._fillImg = &fill;
  hud.sim().Step(kSmallFrame);
  EXPECT_FALSE(canvas.IsEnabled());
  element.Initialize(true);
  EXPECT_TRUE(canvas.IsEnabled());
  EXPECT_EQ(fill.FillAmount(), 1.0f);
  element.OnCooldownComplete();
  EXPECT_FALSE(canvas.IsEnabled());
}

TEST(BannerBackgroundElementTest, WithoutForcedAdsAtStartTheStripStaysInvisible) {
  test::HudWorld hud;
  engine::GameObject& go = hud.world().CreateGameObject("BannerBackground");
  go.AddComponent<engine::RectTransform>();
  auto& image = go.AddComponent<engine::Image>();
  auto& strip = go.AddComponent<BannerBackgroundElement>();
  // Half a second lets a strip that shows itself late do so. The image is what gets turned off, so
  // both it and the element's own answer are checked.
  hud.sim().RunFor(0.5, 50);
  EXPECT_FALSE(image.IsEnabled());
  EXPECT_FALSE(strip.IsShown());
}

TEST(RewardedProfitElementTest, TheFillStartsAtTheShareLeftAndEmptiesOverTheTimeLeft) {
  test::HudWorld hud;
  engine::GameObject& go = hud.world().CreateGameObject("ProfitBoost");
  auto& element = go.AddComponent<RewardedProfitElement>();
  auto& fill = hud.world().CreateGameObject("Fill", &go.GetTransform()).AddComponent<engine::Image>();
  element._profitFill = &fill;
  hud.sim().Step(kSmallFrame);
  element.ShowTimer();
  // 150 of 300 seconds are left, so the fill starts at 0.5 and has to reach zero in 150 s, not in
  // 300.
  element.UpdateProfitFill(150, 300);
  EXPECT_FLOAT_EQ(element.ProfitFill(), 0.5f);
  EXPECT_FLOAT_EQ(fill.FillAmount(), 0.5f);
  float last = fill.FillAmount();
  // Covers seconds 1 to 149. Each second must lower the fill without emptying it, so a fill that
  // moves in jumps, stalls or runs at the wrong rate fails at the second where it happens.
  for (int second = 1; second < 150; ++second) {
    hud.sim().RunForScaled(1, 10);
    ASSERT_LT(fill.FillAmount(), last) << "running down at " << second << " s";
    ASSERT_GT(fill.FillAmount(), 0.0f) << "not empty before 150 s, at " << second << " s";
    last = fill.FillAmount();
  }
  // Brings the total to 149 + 1.2 = 150.2 s, slightly past the end, so rounding in the summed
  // frames cannot leave a remainder.
  hud.sim().RunForScaled(1.2, 10);
  EXPECT_EQ(fill.FillAmount(), 0.0f) << "empty after 150 s";
  element.ResetProfitFill();
  EXPECT_EQ(fill.FillAmount(), 1.0f);
}

}  // namespace
}  // namespace airport
