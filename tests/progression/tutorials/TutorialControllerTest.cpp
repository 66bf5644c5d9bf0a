// The hand tutorials on the simulated clock: each kind's animation times, the input that ends it,
// the stop, one animation at a time, and the caption an empty text keeps.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "characters/input/InputController.h"
#include "engine/core/ContentCheck.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progression/tutorials/ClaimTutorial.h"
#include "progression/tutorials/DragTutorial.h"
#include "progression/tutorials/HoldTutorial.h"
#include "progression/tutorials/TapTutorial.h"
#include "progression/tutorials/TutorialController.h"
#include "tests/support/SimWorld.h"
#include "ui/hud/QuestPanel.h"

namespace airport {
namespace {

// Builds a small scene with a controller and four hands, then drives it through simulated time: a
// test plays a tutorial, raises an input event or asks for a stop, lets frames pass, and reads
// back scales, positions, captions, log lines and completions. An end asked for by input or by a
// stop takes effect at the next frame, so the tests step the simulation between the request and
// the expected end. The input events are static members shared by all screens, while the table
// tests build a fresh HandScreen for each row, so no row starts with the hands of the one before.
constexpr double kFps = 200.0;

/// The controller with the four hands (the drag's path: (0, 0), (100, 0), (100, 100)) and the
/// touch area's input controller.
class HandScreen {
 public:
  // The order matters: Make writes into the controller's dictionary, so the controller has to
  // exist before the first hand, and the marker and the path points need their hand's transform as
  // parent. The closing step lets one frame pass before any test plays.
  HandScreen() {
    engine::World& w = sim.world();
    w.CreateGameObject("TouchArea").AddComponent<InputController>();
    controller = &w.CreateGameObject("Tutorials").AddComponent<TutorialController>();
    tap = &Make<TapTutorial>("Tap", TutorialType::Tap);
    hold = &Make<HoldTutorial>("Hold", TutorialType::Hold);
    hold->holdPoint = &w.CreateGameObject("Marker", &hold->GetTransform()).AddComponent<engine::RectTransform>();
    drag = &Make<DragTutorial>("Drag", TutorialType::Drag);
    for (const engine::Vector3 p :
         {engine::Vector3{0, 0, 0}, engine::Vector3{100, 0, 0}, engine::Vector3{100, 100, 0}}) {
      auto& point = w.CreateGameObject("Point", &drag->GetTransform()).AddComponent<engine::RectTransform>();
      point.GetTransform().SetPosition(p);
      drag->_pathTransforms.emplace_back(&point);
    }
    claim = &Make<ClaimTutorial>("Claim", TutorialType::Claim);
    sim.Step();
  }

  // Builds a hand with its two child parts and registers it under `type`. The object is switched
  // off before the component is added, so a hand is inactive until it is played; the tests read
  // ActiveSelf to tell a played hand from an untouched one.
  template <class T>
  T& Make(const char* name, TutorialType type) {
    engine::World& w = sim.world();
    engine::GameObject& go = w.CreateGameObject(name);
    go.SetActive(false);
    T& tutorial = go.AddComponent<T>();
    tutorial.HandImage = &w.CreateGameObject("Hand", &go.GetTransform()).AddComponent<engine::RectTransform>();
    tutorial.Text = &w.CreateGameObject("Caption", &go.GetTransform()).AddComponent<engine::Text>();
    controller->_tutorialDictionary.Set(type, engine::Handle<TutorialBase>(&tutorial));
    return tutorial;
  }

  TutorialBase& Of(TutorialType type) {
    switch (type) {
      case TutorialType::Tap: return *tap;
      case TutorialType::Hold: return *hold;
      case TutorialType::Drag: return *drag;
      // Claim leaves the switch instead of returning, so the function still ends in a return
      // whatever value comes in.
      case TutorialType::Claim: break;
    }
    return *claim;
  }

  /// Plays `type`, counting its completions in `completed`.
  void Play(TutorialType type, const std::string& text = "caption", bool finishOnInput = true, float speed = 1.0f) {
    // The callback holds `this`, so the screen must stay in place for as long as a tutorial may
    // still complete.
    controller->Play(
        type, [this] { ++completed; }, text, finishOnInput, speed);
  }

  static float HandScale(const TutorialBase& t) { return t.Hand()->GetTransform().LocalScale().x; }

  // The world in here holds the objects behind the raw pointers below, so those are good only
  // while this member lives.
  engine::test::SimWorld sim;
  TutorialController* controller = nullptr;
  TapTutorial* tap = nullptr;
  HoldTutorial* hold = nullptr;
  DragTutorial* drag = nullptr;
  ClaimTutorial* claim = nullptr;
  int completed = 0;
};

TEST(TutorialControllerTest, EachHandMovesAtItsSpeedAndTheHoldPauseAndTheDragPathKeepTheirTimes) {
  // A sentinel outside the expected values, which run from 0.8 to 1.5 for scales and from 0 to 100
  // for positions. Fields a row leaves out default to it and are skipped by the checks.
  constexpr float kNotRead = -1;
  struct Sample {
    double at;  ///< seconds after the start
    float hand;
    float marker = kNotRead;  ///< the hold's marker scale
    float x = kNotRead;       ///< the drag hand's position
    float y = kNotRead;
  };
  // The hold rows trace one round. At speed 1 the hand shrinks to 0.9 in 0.9 s, the marker grows
  // to 1.5 in the next 0.9 s, both rest from 1.8 to 2.3, then both return by 2.9. At speed 2 the
  // legs halve but the pause does not: 0.45 + 0.45 + 0.5 + 0.3 = 1.7 s, so the sample at 1.925
  // lies 0.225 s into the second round and reads 0.95 again. The drag covers 200 units in 1 s, so
  // 0.75 s is 150 units along, at (100, 50), and 1.25 s is a quarter into its second pass.
  const struct {
    const char* name;
    TutorialType type;
    float speed;
    std::vector<Sample> samples;
  } cases[] = {
      {"tap at speed 1: 0.6 s a leg", TutorialType::Tap, 1, {{0.3, 0.9f}, {0.6, 0.8f}, {0.9, 0.9f}, {1.2, 1.0f}}},
      {"tap at speed 2: 0.3 s a leg", TutorialType::Tap, 2, {{0.15, 0.9f}, {0.3, 0.8f}, {0.45, 0.9f}, {0.6, 1.0f}}},
      {"a speed not above 0 plays at 1", TutorialType::Tap, 0, {{0.3, 0.9f}, {0.6, 0.8f}}},
      {"claim pulses as tap", TutorialType::Claim, 2, {{0.15, 0.9f}, {0.3, 0.8f}, {0.6, 1.0f}}},
      {"hold at speed 1",
       TutorialType::Hold,
       1,
       {{0.45, 0.95f, 1.0f},
        {0.9, 0.9f, 1.0f},
        {1.35, 0.9f, 1.25f},
        {1.8, 0.9f, 1.5f},
        {2.3, 0.9f, 1.5f},
        {2.6, 0.95f, 1.25f},
        {2.9, 1.0f, 1.0f}}},
      {"hold at speed 2: 0.45 s presses, the 0.5 s pause, 0.3 s back, round after round",
       TutorialType::Hold,
       2,
       {{0.225, 0.95f, 1.0f},
        {0.45, 0.9f, 1.0f},
        {0.675, 0.9f, 1.25f},
        {0.9, 0.9f, 1.5f},
        {1.15, 0.9f, 1.5f},
        {1.4, 0.9f, 1.5f},
        {1.55, 0.95f, 1.25f},
        {1.7, 1.0f, 1.0f},
        {1.925, 0.95f, 1.0f}}},
      {"drag at speed 2 still takes 1 s for the path",
       TutorialType::Drag,
       2,
       {{0.0, kNotRead, kNotRead, 0, 0},
        {0.25, kNotRead, kNotRead, 50, 0},
        {0.5, kNotRead, kNotRead, 100, 0},
        {0.75, kNotRead, kNotRead, 100, 50},
        {1.25, kNotRead, kNotRead, 50, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HandScreen screen;
    TutorialBase& tutorial = screen.Of(c.type);
    screen.Play(c.type, "caption", true, c.speed);
    // Checked before a frame has run: Play itself switches the hand's object on.
    ASSERT_TRUE(tutorial.GetGameObject().ActiveSelf());
    double elapsed = 0;
    for (const Sample& s : c.samples) {
      SCOPED_TRACE(s.at);
      // Sample times count from the start while RunFor takes a duration, so only the difference is
      // run. At 200 frames a second a frame is 5 ms, and the sample times are whole multiples of
      // it: 0.225 s is 45 frames.
      screen.sim.RunFor(s.at - elapsed, kFps);
      elapsed = s.at;
      if (s.hand != kNotRead) {
        // The tolerance leaves room for being one frame off. The fastest change is the marker's
        // return at speed 2, 0.5 in 0.3 s, which is about 0.008 a frame at an even pace.
        EXPECT_NEAR(HandScreen::HandScale(tutorial), s.hand, 0.01f);
      }
      if (s.marker != kNotRead) {
        EXPECT_NEAR(screen.hold->holdPoint->GetTransform().LocalScale().x, s.marker, 0.01f);
      }
      if (s.x != kNotRead) {
        const engine::Vector3 at = tutorial.Hand()->GetTransform().Position();
        // At 200 units a second one frame moves the hand 1 unit, hence the wider tolerance here.
        EXPECT_NEAR(at.x, s.x, 1.0f);
        EXPECT_NEAR(at.y, s.y, 1.0f);
      }
    }
    // Compares both ways: the row with speed 0 must log the warning, and the rows with a positive
    // speed must not.
    EXPECT_EQ(screen.sim.Logged(engine::LogType::Warning, "is not above 0"), c.speed <= 0);
  }
}

// Each row pairs a hand with one input and says whether that ends it. Rows with finishOnInput
// false show that the hand's own input is then ignored, while a stop works with either setting.
TEST(TutorialControllerTest, AHandEndsTheFrameAfterItsOwnInputOrAStopAndNeverOnAnotherInput) {
  enum class Input { PointerDown, PointerUp, DragBegin, Claim, Stop };
  const struct {
    TutorialType type;
    bool finishOnInput;
    Input input;
    bool ends;
  } cases[] = {
      {TutorialType::Tap, true, Input::PointerDown, true},    {TutorialType::Tap, true, Input::PointerUp, false},
      {TutorialType::Tap, true, Input::DragBegin, false},     {TutorialType::Tap, false, Input::PointerDown, false},
      {TutorialType::Hold, true, Input::PointerUp, true},     {TutorialType::Hold, true, Input::PointerDown, false},
      {TutorialType::Hold, false, Input::PointerUp, false},   {TutorialType::Drag, true, Input::DragBegin, true},
      {TutorialType::Drag, true, Input::PointerDown, false},  {TutorialType::Drag, false, Input::DragBegin, false},
      {TutorialType::Claim, true, Input::PointerDown, false}, {TutorialType::Claim, true, Input::Claim, true},
      {TutorialType::Claim, false, Input::Claim, false},      {TutorialType::Tap, true, Input::Claim, false},
      {TutorialType::Tap, false, Input::Stop, true},          {TutorialType::Hold, true, Input::Stop, true},
      {TutorialType::Drag, false, Input::Stop, true},         {TutorialType::Claim, true, Input::Stop, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << static_cast<int>(c.type) << ", on input " << c.finishOnInput
                                      << ", input " << static_cast<int>(c.input));
    HandScreen screen;
    TutorialBase& tutorial = screen.Of(c.type);
    screen.Play(c.type, "caption", c.finishOnInput);
    // Lets the animation get under way, so the input arrives in the middle of the first leg and
    // not on the starting frame.
    screen.sim.RunFor(0.2);
    switch (c.input) {
      case Input::PointerDown: InputController::PointerDown.Raise(engine::Vector2{10, 10}); break;
      case Input::PointerUp: InputController::PointerUp.Raise(); break;
      case Input::DragBegin: InputController::DragBegin.Raise(engine::Vector3{10, 10, 0}); break;
      // The claim hand listens to the quest panel's button, not to the touch area, so a pointer
      // press leaves it running.
      case Input::Claim: QuestPanel::OnClaimButtonClicked.Raise(); break;
      case Input::Stop: screen.controller->StopActiveTutorial(); break;
    }
    EXPECT_TRUE(screen.controller->ActiveTutorial()) << "it ends at the next frame, not at once";
    EXPECT_EQ(screen.completed, 0);
    screen.sim.Step();
    EXPECT_EQ(screen.controller->ActiveTutorial(), !c.ends);
    // The hand's object follows the controller's state: it is switched off in the same frame in
    // which the tutorial ends.
    EXPECT_EQ(tutorial.GetGameObject().ActiveSelf(), !c.ends);
    EXPECT_EQ(screen.completed, c.ends ? 1 : 0);
    // For rows that end, this would expose a second completion. For the others it shows that a
    // hand does not finish by itself: a tap's full round is 1.2 s, and that much has passed by
    // now.
    screen.sim.RunFor(1.0);
    EXPECT_EQ(screen.completed, c.ends ? 1 : 0) << "the completion runs once";
  }
}

TEST(TutorialControllerTest, AStoppedHandNoLongerHearsItsInputWhenItPlaysAgainWithoutIt) {
  HandScreen screen;
  screen.Play(TutorialType::Hold);
  screen.controller->StopActiveTutorial();
  // The stop only lands in this frame; without it the second Play would be refused because the
  // first hand is still active.
  screen.sim.Step();
  ASSERT_FALSE(screen.controller->ActiveTutorial());
  screen.Play(TutorialType::Hold, "again", false);
  InputController::PointerUp.Raise();
  screen.sim.RunFor(0.5);
  EXPECT_TRUE(screen.controller->ActiveTutorial()) << "only a stop ends it now";
  // Stricter than the check above: a subscription left over from the first play would show here
  // even if its handler did nothing.
  EXPECT_FALSE(InputController::PointerUp.HasSubscribers());
}

TEST(TutorialControllerTest, APlayWhileOneRunsIsRefusedWithAnErrorAndChangesNothing) {
  HandScreen screen;
  screen.Play(TutorialType::Drag, "Drag To Move");
  screen.sim.RunFor(0.3);
  int secondCompleted = 0;
  // Calls the controller directly so that the refused play has its own counter, apart from the
  // drag's `completed`.
  screen.controller->Play(
      TutorialType::Hold, [&] { ++secondCompleted; }, "Stand On To Operate", true, 1.0f);
  // The message prints the type as a number, so the order of TutorialType's values is part of the
  // expected text: Hold is 2.
  EXPECT_TRUE(screen.sim.Logged(engine::LogType::Error,
                                "There is a tutorial which is currently running!   _activeTutorial.GetTextMassage = "
                                "Drag To Move    play type 2  text = Stand On To Operate"));
  EXPECT_EQ(screen.controller->GetActiveTutorial(), screen.drag);
  // The refusal comes before the hold is touched: its object stays off and its caption is not
  // written.
  EXPECT_FALSE(screen.hold->GetGameObject().ActiveSelf());
  EXPECT_EQ(screen.hold->GetTextMassage(), "");
  InputController::PointerUp.Raise();
  screen.sim.RunFor(0.5);
  EXPECT_EQ(screen.controller->GetActiveTutorial(), screen.drag) << "the refused hold's input is not listened to";
  // The running drag keeps its own input and completion after the refusal, so it ends as usual and
  // counts once.
  InputController::DragBegin.Raise(engine::Vector3{});
  screen.sim.Step();
  EXPECT_FALSE(screen.controller->ActiveTutorial());
  EXPECT_EQ(screen.completed, 1);
  EXPECT_EQ(secondCompleted, 0);
}

TEST(TutorialControllerTest, TheCompletionRunsWithNoHandActiveSoItMayPlayTheNext) {
  HandScreen screen;
  // Starts as true so that the false expected later can only come from the completion having run.
  bool activeInCompletion = true;
  screen.controller->Play(
      TutorialType::Drag,
      [&] {
        activeInCompletion = screen.controller->ActiveTutorial();
        // Would be refused if the drag still counted as active here, as in the test above. The
        // hold gets an empty completion, and this test does not run it to its end.
        screen.controller->Play(TutorialType::Hold, {}, "Stand On & Release To Build", true, 1.0f);
      },
      "Drag To Move", true, 1.0f);
  InputController::DragBegin.Raise(engine::Vector3{});
  screen.sim.Step();
  EXPECT_FALSE(activeInCompletion);
  EXPECT_EQ(screen.controller->GetActiveTutorial(), screen.hold);
  EXPECT_EQ(screen.hold->GetTextMassage(), "Stand On & Release To Build");
}

TEST(TutorialControllerTest, AnEmptyCaptionKeepsTheCaptionShownLast) {
  HandScreen screen;
  screen.Play(TutorialType::Tap, "Tap here");
  InputController::PointerDown.Raise(engine::Vector2{});
  // Ends the first tap, so the second Play is accepted and the caption is really put to the test.
  screen.sim.Step();
  screen.Play(TutorialType::Tap, "");
  EXPECT_TRUE(screen.controller->ActiveTutorial());
  EXPECT_EQ(screen.tap->GetTextMassage(), "Tap here");
  EXPECT_EQ(screen.tap->Text->GetText(), "Tap here");
}

TEST(TutorialControllerTest, MissingPartsAreOneLineEachAndNothingPlays) {
  HandScreen screen;
  screen.controller->_tutorialDictionary.Remove(TutorialType::Claim);
  screen.Play(TutorialType::Claim);
  EXPECT_TRUE(screen.sim.Logged(engine::LogType::Error, "There is not a tutorial with type: 3"));
  EXPECT_FALSE(screen.controller->ActiveTutorial());
  EXPECT_FALSE(screen.claim->GetGameObject().ActiveSelf());

  // The claim never started, so nothing is active: a stop then warns and has no other effect to
  // wait for.
  screen.controller->StopActiveTutorial();
  EXPECT_TRUE(screen.sim.Logged(engine::LogType::Warning, "There is not an active tutorial!"));

  // With no text component the getter answers with the word null, so callers still get a string.
  screen.tap->Text = nullptr;
  EXPECT_EQ(screen.tap->GetTextMassage(), "null");
  screen.hold->holdPoint = nullptr;
  screen.Play(TutorialType::Hold);
  EXPECT_TRUE(screen.sim.Logged(engine::LogType::Warning, "the hand or the hold point is not set"));
  InputController::PointerUp.Raise();
  screen.sim.Step();
  // The count of one is the hold's alone; the claim that could not be found did not run its
  // completion.
  EXPECT_EQ(screen.completed, 1) << "a hold without its marker still ends on its input";
}

// Each row breaks one thing on an otherwise complete screen and expects exactly one problem with
// the exact wording, so one fault must not set off further reports.
TEST(TutorialControllerTest, TheContentRuleFindsEachMissingOrMisplacedPartOfTheHands) {
  const struct {
    const char* name;
    std::function<void(HandScreen&)> breakIt;
    const char* problem;  ///< null: the hands pass
  } cases[] = {
      {"complete", [](HandScreen&) {}, nullptr},
      {"no claim hand", [](HandScreen& s) { s.controller->_tutorialDictionary.Remove(TutorialType::Claim); },
       "_tutorialDictionary has no Claim tutorial"},
      {"the hold entry on the tap hand",
       [](HandScreen& s) {
         // Replaces the hold's entry while the tap keeps its own, so the key is present and only
         // the kind of hand behind it is wrong.
         s.controller->_tutorialDictionary.Set(TutorialType::Hold, engine::Handle<TutorialBase>(s.tap));
       },
       "Hold refers to a hand of another kind"},
      {"a hold without its marker", [](HandScreen& s) { s.hold->holdPoint = nullptr; }, "holdPoint is not set"},
      {"a drag of one point", [](HandScreen& s) { s.drag->_pathTransforms.resize(1); },
       "_pathTransforms holds 1 points, 2 needed"},
      {"a tap without its hand", [](HandScreen& s) { s.tap->HandImage = nullptr; }, "HandImage is not set"},
      {"a claim without its caption", [](HandScreen& s) { s.claim->Text = nullptr; }, "Text is not set"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HandScreen screen;
    c.breakIt(screen);
    std::vector<std::string> problems;
    engine::GameObject* roots[] = {&screen.controller->GetGameObject()};
    // The check hands its findings to the callback, which keeps the detail text in `problems`;
    // that vector is declared first because the callback refers to it.
    engine::ContentCheck check("Scenes/Test.json", roots,
                               [&](engine::ContentProblem p) { problems.push_back(p.detail); });
    screen.controller->CheckContent(check);
    if (c.problem == nullptr) {
      // front() is evaluated only when the expectation fails, and then the vector has at least one
      // element.
      EXPECT_TRUE(problems.empty()) << problems.front();
    } else {
      // An ASSERT and not an EXPECT, because the next line reads the first element and needs it to
      // exist.
      ASSERT_EQ(problems.size(), 1u);
      EXPECT_EQ(problems.front(), c.problem);
    }
  }
}

}  // namespace
}  // namespace airport
