// The level's world indicators: the bus door's countdown layouts, the pilot door's and the shuttle's
// countdowns on the game clock (a second one replacing the first), the pilot door's states and the
// gate's quota written once after the level starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Text.h"
#include "foundation/uihelpers/TextAnimationUtility.h"
#include "tests/support/SimWorld.h"
#include "ui/world/BusDoorUIElement.h"
#include "ui/world/PilotDoorUIElement.h"
#include "ui/world/ShuttleUIElement.h"

namespace airport {
namespace {

// The step that Watch advances by, 0.02 s. The 0.05 s tolerance on the hiding times is two and a
// half of these.
constexpr double kIndicatorFrame = 1.0 / 50.0;

// Padding and number together fill four characters after "IN": three spaces and "7", two and "42",
// one and "120". "-10" is three characters long and is laid out like "120". A four-character
// number has no layout left.
TEST(BusDoorUIElementTest, TheNumbersLengthChoosesTheCountdownsLayout) {
  struct Case {
    std::int32_t time;
    const char* text;
  };
  const Case cases[] = {
      {7, " NEXT BUS \n    IN   7s"},    // one character: three spaces
      {42, " NEXT BUS \n    IN  42s"},   // two: two spaces
      {120, " NEXT BUS \n    IN 120s"},  // three: one space
      {-10, " NEXT BUS \n    IN -10s"},  // the sign counts as a character
      {1000, ""},                        // four or more: nothing
  };
  engine::test::SimWorld sim;
  engine::GameObject& go = sim.world().CreateGameObject("BusDoor");
  auto& door = go.AddComponent<BusDoorUIElement>();
  engine::GameObject& timer = sim.world().CreateGameObject("Timer", &go.GetTransform());
  door.busDoorTimerTMP = &timer.AddComponent<engine::Text>();
  for (const Case& c : cases) {
    // One door serves all rows in order. When 1000 is written the text still holds the -10 line,
    // so the expected empty text shows that the old countdown is cleared and not merely left
    // alone.
    SCOPED_TRACE(c.time);
    door.WriteBusDoorText(c.time);
    EXPECT_EQ(door.busDoorTimerTMP->GetText(), c.text);
  }
}

TEST(BusDoorUIElementTest, ReadyShowsAPulsingTextOnAGreenDoorAndTheResetTakesBoth) {
  engine::test::SimWorld sim;
  engine::World& w = sim.world();
  engine::GameObject& go = w.CreateGameObject("BusDoor");
  go.SetActive(false);  // wired as the content is, before its first enable
  engine::GameObject& doorSprite = w.CreateGameObject("Door", &go.GetTransform());
  auto& sprite = doorSprite.AddComponent<engine::SpriteRenderer>();
  // Set before the door's first enable, because that is when the door takes the colour it later
  // goes back to. It differs from the ready colour, so both changes can be seen.
  sprite.SetColor({0.3f, 0.3f, 0.8f, 1});
  engine::GameObject& ready = w.CreateGameObject("Ready", &go.GetTransform());
  ready.AddComponent<engine::Text>();
  // Hidden at first, so that IsReadyShown can turn true only through SetBusReady.
  ready.SetActive(false);
  auto& door = go.AddComponent<BusDoorUIElement>();
  door._doorSpriteRenderer = &sprite;
  door._busReadyText = &ready;
  door._textAnimationUtility = &ready.AddComponent<TextAnimationUtility>();
  go.SetActive(true);
  sim.Step();

  door.SetBusReady();
  // The ready object has just been switched on; a frame passes before its pulse is looked for.
  sim.Step();
  EXPECT_TRUE(door.IsReadyShown());
  EXPECT_EQ(sprite.GetColor(), BusDoorUIElement::BusReadyColor);
  EXPECT_TRUE(engine::TweenSystem::Of(w).IsTweeningTarget(&ready.GetTransform())) << "the ready text pulses";
  door.ResetBusDoor();
  EXPECT_FALSE(door.IsReadyShown());
  // The extra parentheses are needed: the preprocessor doesn't treat braces as grouping and would
  // split the colour at its commas into further macro arguments.
  EXPECT_EQ(sprite.GetColor(), (engine::Color{0.3f, 0.3f, 0.8f, 1})) << "the colour the door had when enabled";
}

/// A countdown element with its main text on its own object and the countdown below it.
struct CountdownDoor {
  // Both elements write to the same timer text, so a test runs only one of them on a given door.
  // The timer starts hidden, which lets Watch take its visibility as the sign of a running
  // countdown. The closing step gives the components a frame before StartTimer is called.
  explicit CountdownDoor(engine::test::SimWorld& s) : sim(s) {
    engine::GameObject& go = s.world().CreateGameObject("Indicator");
    go.AddComponent<engine::Text>();
    engine::GameObject& timerGo = s.world().CreateGameObject("Timer", &go.GetTransform());
    timer = &timerGo.AddComponent<engine::Text>();
    timerGo.SetActive(false);
    pilot = &go.AddComponent<PilotDoorUIElement>();
    pilot->pilotDoorTimerTMP = timer;
    shuttle = &go.AddComponent<ShuttleUIElement>();
    shuttle->shuttleTimerTMP = timer;
    s.Step();
  }
  /// Frames until the countdown hides (at most `seconds`): each text it showed, and when it hid.
  std::vector<std::string> Watch(double seconds, double* hiddenAfter = nullptr) {
    std::vector<std::string> shown;
    const double start = sim.world().Time().time;
    // Notes a text only when it differs from the last one noted, so the many frames showing "9s"
    // become one entry. It returns false once the timer is hidden, and that ends the watch.
    auto look = [&] {
      if (!timer->GetGameObject().ActiveSelf()) return false;
      if (shown.empty() || shown.back() != timer->GetText()) shown.push_back(timer->GetText());
      return true;
    };
    // Catches what StartTimer wrote at once, before a frame has passed. The result is ignored: a
    // timer already hidden is found by the look after the first step, and the list stays empty.
    look();
    while (sim.world().Time().time - start < seconds) {
      sim.Step(kIndicatorFrame);
      if (!look()) {
        // Written only when the timer hides. If the time runs out first the caller's value stays,
        // and the -1 that callers put there then fails their comparison.
        if (hiddenAfter != nullptr) *hiddenAfter = sim.world().Time().time - start;
        break;
      }
    }
    return shown;
  }

  // A reference, so the SimWorld must outlive this helper; the tests declare it first.
  engine::test::SimWorld& sim;
  engine::Text* timer = nullptr;
  PilotDoorUIElement* pilot = nullptr;
  ShuttleUIElement* shuttle = nullptr;
};

// Counts down with both ends included: Seconds(3, 1, "") gives "3s", "2s", "1s".
std::vector<std::string> Seconds(int from, int to, const std::string& prefix) {
  std::vector<std::string> texts;
  for (int n = from; n >= to; --n) texts.push_back(prefix + std::to_string(n) + "s");
  return texts;
}

// The pilot door given 10 shows 9 to 1 and hides after 9 s, while the shuttle given 10 shows 10 to
// 1 and hides after 10 s. A time of 10.7 loses its fraction and behaves like 10. With 1, the pilot
// door would start at 0, so it shows nothing.
TEST(WorldCountdownTest, ThePilotDoorStartsASecondBelowTheShuttleAndBothCountWholeGameSeconds) {
  struct Case {
    const char* name;
    bool pilotDoor;
    float time;
    std::vector<std::string> shown;
    double hidesAfter;
  };
  const std::string inUse = "VEHICLE IN USE!\n";
  const Case cases[] = {
      {"pilot door, 10 s", true, 10, Seconds(9, 1, ""), 9},
      {"pilot door, 10.7 s: whole seconds", true, 10.7f, Seconds(9, 1, ""), 9},
      {"pilot door, 1 s: hidden at once", true, 1, {}, 0},
      {"shuttle, 10 s", false, 10, Seconds(10, 1, inUse), 10},
      {"shuttle, 90 s", false, 90, Seconds(90, 1, inUse), 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::test::SimWorld sim;
    CountdownDoor door(sim);
    sim.SetTimeScale(2);  // seconds of game time, not of real time
    if (c.pilotDoor)
      door.pilot->StartTimer(c.time);
    else
      door.shuttle->StartTimer(c.time);
    double hidden = -1;
    // Two seconds more than the countdown was given, so one that hides late is still seen hiding
    // and fails on its time.
    EXPECT_EQ(door.Watch(c.time + 2, &hidden), c.shown);
    if (c.shown.empty()) {
      EXPECT_FALSE(door.timer->GetGameObject().ActiveSelf());
    } else {
      EXPECT_NEAR(hidden, c.hidesAfter, 0.05) << "one text a second, hidden at 0";
    }
  }
}

TEST(WorldCountdownTest, ASecondStartReplacesTheCountdownUnderWay) {
  for (const bool pilotDoor : {true, false}) {
    SCOPED_TRACE(pilotDoor ? "pilot door" : "shuttle");
    engine::test::SimWorld sim;
    CountdownDoor door(sim);
    const auto start = [&](float t) {
      if (pilotDoor)
        door.pilot->StartTimer(t);
      else
        door.shuttle->StartTimer(t);
    };
    start(10);
    // By now the pilot door has come down from 9 to 6 and the shuttle from 10 to 7. If the first
    // countdown went on, its 6 or 5 would turn up among the texts of the second, which starts at 3
    // or 4.
    sim.RunFor(3.5, 50);
    start(4);
    double hidden = -1;
    const std::string prefix = pilotDoor ? "" : "VEHICLE IN USE!\n";
    EXPECT_EQ(door.Watch(12, &hidden), Seconds(pilotDoor ? 3 : 4, 1, prefix)) << "nothing of the first one";
    EXPECT_NEAR(hidden, pilotDoor ? 3 : 4, 0.05);
    // The first countdown would have ended 9 or 10 s after its start. These 8 s come after 3.5 s
    // and the 3 or 4 s watched, so they reach beyond that end.
    sim.RunFor(8, 50);
    EXPECT_FALSE(door.timer->GetGameObject().ActiveSelf()) << "the first countdown does not show again";
  }
}

TEST(PilotDoorUIElementTest, EachStateWritesItsTextDoorColourMarkerAndPulse) {
  engine::test::SimWorld sim;
  engine::World& w = sim.world();
  engine::GameObject& go = w.CreateGameObject("PilotDoorText");
  go.SetActive(false);  // wired as the content is, before its first enable
  engine::Text& text = go.AddComponent<engine::Text>();
  auto& pulse = go.AddComponent<TextAnimationUtility>();
  engine::GameObject& doorGo = w.CreateGameObject("Door");
  auto& sprite = doorGo.AddComponent<engine::SpriteRenderer>();
  const engine::Color doorColor{0.5f, 0.4f, 0.3f, 1};
  sprite.SetColor(doorColor);
  engine::GameObject& marker = w.CreateGameObject("FlightMarker", &go.GetTransform());
  auto& door = go.AddComponent<PilotDoorUIElement>();
  door.textAnimationUtility = &pulse;
  door._doorSpriteRenderer = &sprite;
  door._flightText = &marker;
  go.SetActive(true);
  sim.Step();

  // `apply` is a plain function pointer, which the lambdas in the table convert to because they
  // capture nothing.
  struct Step {
    const char* name;
    void (*apply)(PilotDoorUIElement&);
    const char* text;
    engine::Color color;
    bool marker;
    bool pulsing;
  };
  const engine::Color green{0, 1, 0, 1};
  // The order matters, as one door goes through all the states. In flight must undo the green and
  // the marker left by ready, and boarding must stop the pulse that in flight left running.
  const Step steps[] = {
      {"ready", [](PilotDoorUIElement& d) { d.SetFlightReady(); }, "FLIGHT READY!", green, true, true},
      {"in flight", [](PilotDoorUIElement& d) { d.SetInFlight(); }, "IN FLIGHT!", doorColor, false, true},
      {"boarding", [](PilotDoorUIElement& d) { d.SetBoardingText(3, 8); }, "BOARDING...\n3/8", doorColor, false, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    s.apply(door);
    sim.Step();
    EXPECT_EQ(text.GetText(), s.text);
    EXPECT_EQ(sprite.GetColor(), s.color);
    EXPECT_EQ(marker.ActiveSelf(), s.marker);
    EXPECT_EQ(engine::TweenSystem::Of(w).IsTweeningTarget(&go.GetTransform()), s.pulsing);
  }
}

TEST(ShuttleUIElementTest, TheStatesShowTheTextAndWithoutOneNothingIsWritten) {
  engine::test::SimWorld sim;
  engine::World& w = sim.world();
  engine::GameObject& go = w.CreateGameObject("ShuttleText");
  auto& shuttle = go.AddComponent<ShuttleUIElement>();  // no text yet: the writes do nothing
  sim.Step();
  // The text is empty because there is no text component to hold one; the call itself must get
  // through without it.
  shuttle.SetShuttleReady();
  EXPECT_EQ(shuttle.ShuttleText(), "");

  engine::Text& text = go.AddComponent<engine::Text>();
  // The element was created before the text existed, so it is initialized again to find it. The
  // writes below depend on this.
  shuttle.Initialize();
  shuttle.textAnimationUtility = &go.AddComponent<TextAnimationUtility>();
  sim.Step();
  go.SetActive(false);
  shuttle.SetBoardingText(2, 7);
  EXPECT_TRUE(go.ActiveSelf()) << "a hidden text object is shown";
  EXPECT_EQ(text.GetText(), "BOARDING...\n2/7");
  sim.Step();
  // Boarding is checked before ready so that the pulse seen after SetShuttleReady can't be left
  // over from an earlier state.
  EXPECT_FALSE(engine::TweenSystem::Of(w).IsTweeningTarget(&go.GetTransform()));
  shuttle.SetShuttleReady();
  sim.Step();
  EXPECT_EQ(text.GetText(), "READY!");
  EXPECT_TRUE(engine::TweenSystem::Of(w).IsTweeningTarget(&go.GetTransform()));
  // The main text goes empty while the shuttle is in use; the "VEHICLE IN USE!" line belongs to
  // the countdown's own text, which isn't wired here.
  shuttle.SetInUseShuttleText();
  EXPECT_EQ(text.GetText(), "");
  shuttle.SetInTravel();
  EXPECT_EQ(text.GetText(), "IN TRAVEL!");
}

}  // namespace
}  // namespace airport
