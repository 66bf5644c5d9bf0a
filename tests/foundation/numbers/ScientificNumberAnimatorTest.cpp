// The counter animation of a big number in a text field, on the simulated clock.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Text.h"
#include "foundation/numbers/ScientificNumberAnimator.h"
#include "tests/support/SimWorld.h"

namespace airport {
namespace {

// A ScientificNumberAnimator writes a number into a text and moves it towards a target while the
// test steps the simulated clock, so the text can be predicted after each step. The end of a count
// is seen through two counters: one for the UpdateComplete event, which stays connected, and one
// for the callback given to a single UpdateValue call. The tests cover a full count, a replaced
// one, a count without duration, and the loss of the animator or the text.
struct ScientificNumberAnimatorTest : ::testing::Test {
  engine::test::SimWorld sim;
  // Members are initialised in the order they are declared, so sim must stay above label, and
  // label above text.
  engine::GameObject& label = sim->CreateGameObject("Label");
  engine::Text& text = label.AddComponent<engine::Text>();
  int completions = 0;
  int callbacks = 0;
};

TEST_F(ScientificNumberAnimatorTest, CountsOverTheTimerInScaledFramesAndEndsOnTheTarget) {
  ScientificNumberAnimator animator(text, ScientificFloat(1, 2));
  // The constructor writes the start value itself, before any frame has run.
  EXPECT_EQ(text.GetText(), "100");
  engine::ScopedConnection c = animator.UpdateComplete.Add([this] { ++completions; });
  animator.UpdateValue(ScientificFloat(2, 2), 0.5f, [this] { ++callbacks; });
  sim.Step(0.1);
  // 0.1 of 0.5 seconds is a fifth of the way from 100 to 200, which gives 120; at 0.3 seconds it
  // is 160.
  EXPECT_EQ(text.GetText(), "120");
  sim.Step(0.2);
  EXPECT_EQ(text.GetText(), "160");
  EXPECT_EQ(completions, 0);
  // These frames reach 0.6 seconds, past the timer, and the value must stop at the target and not
  // overshoot it.
  sim.RunFrames(3, 0.1);
  EXPECT_EQ(animator.GetValue(), ScientificFloat(2, 2));
  EXPECT_EQ(text.GetText(), "200");
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(callbacks, 1);
  sim.RunFrames(5, 0.1);  // nothing more runs
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(callbacks, 1);
}

TEST_F(ScientificNumberAnimatorTest, ANewCountReplacesTheRunningOneAndBothCallbacksRunAtItsEnd) {
  ScientificNumberAnimator animator(text, ScientificFloat(1, 3),
                                    [](const ScientificFloat& v) { return "x" + Extensions::Beautify(v, 1); });
  EXPECT_EQ(text.GetText(), "x1k");
  int first = 0;
  int second = 0;
  animator.UpdateValue(ScientificFloat(5, 3), 1.0f, [&] { ++first; });
  sim.Step(0.25);
  // A quarter of the way from 1000 to 5000 is 2000, written by the formatter passed in above.
  EXPECT_EQ(text.GetText(), "x2k");
  // The new count starts from the value shown, 2000, and goes down. The first callback is kept and
  // waits for the end of this count.
  animator.UpdateValue(ScientificFloat(1, 3), 0.5f, [&] { ++second; });
  sim.RunFrames(2, 0.25);
  EXPECT_EQ(text.GetText(), "x1k");
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  sim.RunFrames(4, 0.25);  // the first count was stopped: it never completes on its own
  EXPECT_EQ(first, 1);
  EXPECT_EQ(animator.GetValue(), ScientificFloat(1, 3));
}

TEST_F(ScientificNumberAnimatorTest, ZeroTimerCompletesAtOnceAndDisposeRaisesTheEvent) {
  ScientificNumberAnimator animator(text, ScientificFloat());
  animator.UpdateValue(ScientificFloat(1.5f, 6), 0, [this] { ++callbacks; });
  // Checked without a step: with a timer of 0 the target and the callback are due within the call.
  EXPECT_EQ(text.GetText(), "1.5m");
  EXPECT_EQ(callbacks, 1);
  // Connected after the count has ended, so the one completion seen below comes from Dispose.
  engine::ScopedConnection c = animator.UpdateComplete.Add([this] { ++completions; });
  animator.Dispose();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(callbacks, 1);  // the one-shot callback is gone
}

TEST_F(ScientificNumberAnimatorTest, TheCountEndsWithItsTextAndWithTheAnimator) {
  {
    ScientificNumberAnimator animator(text, ScientificFloat(1, 2));
    animator.UpdateValue(ScientificFloat(2, 2), 1.0f, [this] { ++callbacks; });
    sim.Step(0.1);
  }
  // Twenty frames would have finished the count, so the text staying at 110 shows that it stopped
  // at the last frame before the animator was destroyed.
  sim.RunFrames(20, 0.1);  // the destroyed animator's routine was stopped
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(text.GetText(), "110");

  ScientificNumberAnimator animator(text, ScientificFloat(1, 2));
  animator.UpdateValue(ScientificFloat(2, 2), 1.0f, [this] { ++callbacks; });
  // Destroying the label takes its text away in the middle of a count while the animator lives on.
  // The callback must not run, as the target was never reached.
  sim->Destroy(label);
  sim.RunFrames(20, 0.1);
  EXPECT_EQ(callbacks, 0);
  animator.SetText("gone");  // nothing to write into, and no crash
}

}  // namespace
}  // namespace airport
