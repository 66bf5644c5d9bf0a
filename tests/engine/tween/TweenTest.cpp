// Tween library: clocks, timing, loops, sequences, kill and complete, targets, callbacks, pools.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/ValueTweens.h"
#include "tests/support/SimWorld.h"

namespace engine::test {
namespace {

// Eight frames make one second, so a 0.5 s tween ends on its 4th frame. The frame counts in these
// tests are worked out from this.
constexpr double kDt = 0.125;  // exact in binary: frame sums stay exact

// Runs test code from inside a frame's Update, where game code would make or kill tweens. Without
// a function it does nothing, which lets tests use it as a bare component for a tween to target.
class Hook final : public Component {
  ENGINE_COMPONENT(Hook, "Test.Hook")
  std::function<void()> onUpdate;
  void Update() override {
    if (onUpdate) onUpdate();
  }
};

class TweenTest : public ::testing::Test {
 protected:
  // The order of these members matters: the references below are initialized from sim, and tr from
  // go.
  SimWorld sim;
  TweenSystem& tweens = sim->AddSystem<TweenSystem>(sim.world());
  GameObject& go = sim->CreateGameObject("mover");
  Transform& tr = go.GetTransform();
  std::vector<std::string> log;

  // Makes a callback that appends its text to log, so the log shows the order of firing. The text
  // is captured by copy because the callback outlives this call.
  std::function<void()> Note(std::string what) {
    return [this, what] { log.push_back(what); };
  }
};

// ---- clocks and timing -----------------------------------------------------------------------

struct ClockCase {
  const char* name;
  TweenClock clock;
  float timeScale;
  int framesToComplete;  // -1: never within 40 frames
};

class TweenClockTest : public TweenTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(TweenClockTest, CompletesOnItsOwnClock) {
  const ClockCase& c = GetParam();
  sim.SetTimeScale(c.timeScale);
  float x = 0;
  int completedAt = -1;
  int frame = 0;
  tweens.To<float>([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f)
      .SetClock(c.clock)
      .SetEase(Ease::Linear)
      .OnComplete([&] { completedAt = frame; });
  // The callback reads frame by reference, so completedAt is the number of the frame that fired
  // it. The loop stops there, or after 40 frames with completedAt still -1, the value the frozen
  // cases expect.
  for (frame = 1; frame <= 40 && completedAt < 0; ++frame) sim.Step(kDt);
  EXPECT_EQ(completedAt, c.framesToComplete);
  if (c.framesToComplete < 0) {
    EXPECT_FLOAT_EQ(x, 0.0f);
  }
}

// The tween lasts 1 s. At scale 2 the scaled clock gains 0.25 s a frame and needs 4 frames; the
// real clock gains 0.125 s at any scale and needs 8. Scale 0 stops the scaled and the fixed clock
// but not the real one.
INSTANTIATE_TEST_SUITE_P(Clocks, TweenClockTest,
                         ::testing::Values(ClockCase{"ScaledAtOne", TweenClock::Scaled, 1.0f, 8},
                                           ClockCase{"ScaledAtTwo", TweenClock::Scaled, 2.0f, 4},
                                           ClockCase{"ScaledFrozenAtZero", TweenClock::Scaled, 0.0f, -1},
                                           ClockCase{"RealRunsAtZero", TweenClock::Real, 0.0f, 8},
                                           ClockCase{"RealIgnoresTwo", TweenClock::Real, 2.0f, 8},
                                           ClockCase{"FixedFrozenAtZero", TweenClock::Fixed, 0.0f, -1},
                                           ClockCase{"FixedAtOne", TweenClock::Fixed, 1.0f, 8}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(TweenTest, TweenMadeDuringUpdateGetsNoTimeInThatFrame) {
  float x = 0;
  int madeInFrame = -1;
  int completeInFrame = -1;
  int frame = 0;
  auto& hook = go.AddComponent<Hook>();
  hook.onUpdate = [&] {
    // The hook runs in each frame, so without this test every later frame would add another tween
    // on x.
    if (frame != 2) return;
    madeInFrame = frame;
    tweens.To<float>([&] { return x; }, [&](float v) { x = v; }, 1.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
      completeInFrame = frame;
    });
  };
  for (frame = 1; frame <= 2; ++frame) sim.Step(kDt);
  EXPECT_EQ(madeInFrame, 2);
  EXPECT_FLOAT_EQ(x, 0.0f);  // started, at its start value, no time yet
  for (frame = 3; frame <= 10 && completeInFrame < 0; ++frame) sim.Step(kDt);
  EXPECT_EQ(completeInFrame, 6);  // 4 frames of 0.125 s after the frame that made it
  EXPECT_FLOAT_EQ(x, 1.0f);
}

TEST_F(TweenTest, DelayWaitsOnceAndStartValueIsReadAfterIt) {
  tr.SetPosition({0, 0, 0});
  TweenMoveX(tr, 10, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear).OnStart(Note("start"));
  sim.RunFrames(2, kDt);  // 0.25 s: still waiting; the start is moved meanwhile
  tr.SetPosition({4, 0, 0});
  EXPECT_TRUE(log.empty());
  sim.RunFrames(2, kDt);  // 0.5 s: started from x = 4
  EXPECT_EQ(log, std::vector<std::string>{"start"});
  EXPECT_FLOAT_EQ(tr.Position().x, 4.0f);
  sim.RunFrames(2, kDt);
  // Halfway from 4 to 10. Had the start been read when the tween was made, at x = 0, this would be
  // 5.
  EXPECT_FLOAT_EQ(tr.Position().x, 7.0f);
  sim.RunFrames(2, kDt);
  EXPECT_FLOAT_EQ(tr.Position().x, 10.0f);
  EXPECT_FALSE(tweens.IsTweening(tr));
}

TEST_F(TweenTest, PhysicsStepTweensAdvanceByTheStepLength) {
  // A 1.2 s sequence on the physics clock with the default 0.02 s step fires at its 60th step.
  int steps = 0;
  float x = 0;
  bool done = false;
  Sequence s = tweens.NewSequence();
  s.Append(tweens.To<float>([&] { return x; }, [&](float v) { x = v; }, 1.0f, 0.45f))
      .Append(tweens.To<float>([&] { return x; }, [&](float v) { x = v; }, 2.0f, 0.75f))
      .AppendCallback([&] { done = true; })
      .SetClock(TweenClock::Fixed);
  // 0.45 s and 0.75 s make 1.2 s, or 60 steps of 0.02 s. Rounding that piled up over the steps
  // would show as a count of 59 or 61; the limit of 100 ends the loop if the callback does not
  // come.
  while (!done && steps < 100) {
    sim.Step(0.02);
    ++steps;
  }
  EXPECT_EQ(steps, 60);
  EXPECT_FLOAT_EQ(x, 2.0f);
}

// ---- loops -----------------------------------------------------------------------------------

struct LoopCase {
  const char* name;
  int loops;
  LoopType type;
  float endValue;  // start 0, end 1
};

class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

// A cycle takes 4 frames, so 4 * loops - 1 stops one frame before the end: 11 frames for three
// loops. The 3 frames after that run two past the end, which shows that the value stays and that
// completion does not fire twice.
TEST_P(TweenLoopTest, EndValueAndCycleCallbacks) {
  const LoopCase& c = GetParam();
  float x = 0;
  int steps = 0;
  int completes = 0;
  Tween t = tweens.To<float>([&] { return x; }, [&](float v) { x = v; }, 1.0f, 0.5f)
                .SetLoops(c.loops, c.type)
                .OnStepComplete([&] { ++steps; })
                .OnComplete([&] { ++completes; });
  // Passing true counts the loops in: three cycles of 0.5 s give 1.5 s.
  EXPECT_FLOAT_EQ(t.Duration(true), 0.5f * static_cast<float>(c.loops));
  sim.RunFrames(4 * c.loops - 1, kDt);
  EXPECT_EQ(completes, 0);
  sim.RunFrames(3, kDt);
  EXPECT_FLOAT_EQ(x, c.endValue);
  EXPECT_EQ(steps, c.loops);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(t.IsActive());
}

// Yoyo turns around each cycle, so an even count ends at the start and an odd one at the end.
// Incremental begins each cycle where the last one ended, so three cycles from 0 to 1 reach 3.
INSTANTIATE_TEST_SUITE_P(Loops, TweenLoopTest,
                         ::testing::Values(LoopCase{"TwoYoyoEndsAtStart", 2, LoopType::Yoyo, 0.0f},
                                           LoopCase{"ThreeYoyoEndsAtEnd", 3, LoopType::Yoyo, 1.0f},
                                           LoopCase{"ThreeRestartEndsAtEnd", 3, LoopType::Restart, 1.0f},
                                           LoopCase{"ThreeIncrementalAddsUp", 3, LoopType::Incremental, 3.0f},
                                           LoopCase{"OneCycle", 1, LoopType::Yoyo, 1.0f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(TweenTest, YoyoPlaysBackwardsMidCycle) {
  float x = 0;
  tweens.To<float>([&] { return x; }, [&](float v) { x = v; }, 1.0f, 0.5f)
      .SetEase(Ease::Linear)
      .SetLoops(2, LoopType::Yoyo);
  sim.RunFrames(2, kDt);
  EXPECT_FLOAT_EQ(x, 0.5f);
  sim.RunFrames(3, kDt);  // 0.625 s: back a quarter
  EXPECT_FLOAT_EQ(x, 0.75f);
}

TEST_F(TweenTest, EndlessNeverCompletesAndCompleteEndsTheCurrentCycle) {
  tr.SetLocalPosition({0, 0, 0});
  int completes = 0;
  Tween t = TweenLocalMoveY(tr, 1, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; });
  sim.RunFrames(41, kDt);  // 5.125 s: inside cycle 10 (forward)
  EXPECT_TRUE(t.IsPlaying());
  EXPECT_EQ(completes, 0);
  // An endless tween has no last cycle, so Complete finishes the one in progress. Counting from
  // zero, 5.125 s lies in cycle 10; even cycles run forward, hence the end value 1 and not 0.
  t.Complete();
  EXPECT_EQ(completes, 1);
  EXPECT_FLOAT_EQ(tr.LocalPosition().y, 1.0f);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, IncrementalLocalSpinTurnsFullCircles) {
  // A full turn ends in the orientation it started from, so a shortest-path rotation would not
  // move. LocalAxisAdd applies the angle as an amount to turn, and Incremental carries it on from
  // cycle to cycle.
  Tween t = TweenLocalRotate(tr, {0, 360, 0}, 1.0f, RotateMode::LocalAxisAdd)
                .SetEase(Ease::Linear)
                .SetLoops(-1, LoopType::Incremental);
  sim.RunFrames(10, kDt);  // 1.25 s: a quarter past one turn
  EXPECT_NEAR(tr.LocalEulerAngles().y, 90.0f, 1e-3f);
  t.Kill();
}

// ---- sequences -------------------------------------------------------------------------------

TEST_F(TweenTest, SequenceOrdersAppendJoinInsertAndCallbacks) {
  float a = 0, b = 0;
  std::vector<std::pair<std::string, double>> events;
  // Builds a callback that records its name with the current game time. The name is copied, while
  // events is reached by reference and so has to outlive the sequence's callbacks.
  auto at = [&](std::string what) { return [&, what] { events.emplace_back(what, sim->Time().time); }; };
  Sequence s = tweens.NewSequence();
  // Append places A at 0 to 1 s, and Join starts B together with A. Insert takes an absolute time,
  // so C runs from 0.25 to 0.75 s without moving the end of the sequence. The interval then
  // stretches it from 1.0 to 1.5 s.
  s.Append(tweens.To<float>([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f).OnComplete(at("A")))
      .Join(tweens.To<float>([&] { return b; }, [&](float v) { b = v; }, 1.0f, 0.5f).OnComplete(at("B")))
      .AppendCallback(at("after A"))
      .Insert(0.25f, tweens.To<float>([&] { return b; }, [&](float v) { b = v; }, 2.0f, 0.5f).OnStart(at("C start")))
      .AppendInterval(0.5f)
      .AppendCallback(at("end"))
      .OnComplete(at("sequence"));
  EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
  sim.RunFrames(16, kDt);
  // Times are compared exactly, which works because sums of 0.125 are exact. Where two events
  // share a time, the tween's own completion comes before the callback appended after it, and the
  // sequence completes last.
  const std::vector<std::pair<std::string, double>> want = {{"C start", 0.25}, {"B", 0.5},   {"A", 1.0},
                                                            {"after A", 1.0},  {"end", 1.5}, {"sequence", 1.5}};
  EXPECT_EQ(events, want);
  EXPECT_FLOAT_EQ(a, 1.0f);
  // B and C both write b and overlap from 0.25 to 0.5 s; C ends later, so its end value stays.
  EXPECT_FLOAT_EQ(b, 2.0f);
}

TEST_F(TweenTest, SequenceTweensReadTheirStartWhenReached) {
  tr.SetPosition({0, 0, 0});
  Sequence s = tweens.NewSequence();
  // Both moves are built while x is 0. The second reads its start when its turn comes, so it runs
  // from 5 to 1; a start read at build time would give 0.5 at the halfway point.
  s.Append(TweenMoveX(tr, 5, 0.5f)).Append(TweenMoveX(tr, 1, 0.5f).SetEase(Ease::Linear));
  sim.RunFrames(6, kDt);  // 0.75 s: halfway from 5 to 1
  EXPECT_FLOAT_EQ(tr.Position().x, 3.0f);
}

TEST_F(TweenTest, SequenceLoopsReplayCallbacks) {
  int ticks = 0;
  Sequence s = tweens.NewSequence();
  // The callback sits at time 0 of a cycle and the interval gives the cycle its length. Three
  // cycles take 0.75 s or 6 frames, and the 2 extra frames would expose a fourth call.
  s.AppendCallback([&] { ++ticks; }).AppendInterval(0.25f).SetLoops(3);
  sim.RunFrames(8, kDt);
  EXPECT_EQ(ticks, 3);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, YoyoSequencePlaysItsTweensBackwards) {
  float x = 0;
  int completes = 0;
  Sequence s = tweens.NewSequence();
  s.Append(
       tweens.To<float>([&] { return x; }, [&](float v) { x = v; }, 1.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
         ++completes;
       }))
      .SetLoops(2, LoopType::Yoyo);
  // x changes by 0.25 a frame: up to 1 at 0.5 s, then back down to 0 at 1 s.
  sim.RunFrames(2, kDt);
  EXPECT_FLOAT_EQ(x, 0.5f);
  sim.RunFrames(4, kDt);  // 0.75 s: halfway back
  EXPECT_FLOAT_EQ(x, 0.5f);
  sim.RunFrames(1, kDt);
  EXPECT_FLOAT_EQ(x, 0.25f);
  sim.RunFrames(1, kDt);
  EXPECT_FLOAT_EQ(x, 0.0f);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(completes, 1);  // forward only
}

// The entries are added out of order and a single step passes them together, so the log shows
// whether firing follows their times or the order of adding. The inner delayed call has no length
// and still has to fire once.
TEST_F(TweenTest, BigStepThroughASequenceStillFiresInTimeOrder) {
  Sequence s = tweens.NewSequence();
  s.InsertCallback(0.75f, Note("late")).InsertCallback(0.25f, Note("early"));
  s.Insert(0.5f, tweens.DelayedCall(0.0f, Note("middle")));
  sim.Step(1.0);
  EXPECT_EQ(log, (std::vector<std::string>{"early", "middle", "late"}));
}

// ---- kill and complete -----------------------------------------------------------------------

struct KillCase {
  const char* name;
  int action;  // 0 Kill(false), 1 Kill(true), 2 Complete()
  float value;
  int completes;
  int kills;
};

class TweenKillTest : public TweenTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(TweenKillTest, KillVersusComplete) {
  const KillCase& c = GetParam();
  float x = 0;
  int completes = 0, kills = 0;
  Tween t = tweens.To<float>([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f)
                .SetEase(Ease::Linear)
                .OnComplete([&] { ++completes; })
                .OnKill([&] { ++kills; });
  sim.RunFrames(4, kDt);
  if (c.action == 0) t.Kill(false);
  if (c.action == 1) t.Kill(true);
  if (c.action == 2) t.Complete();
  // The tween stood at 0.5 s of 1 s. These 10 frames go past its natural end, so a tween that was
  // still running would change x or the counts.
  sim.RunFrames(10, kDt);
  EXPECT_FLOAT_EQ(x, c.value);
  EXPECT_EQ(completes, c.completes);
  EXPECT_EQ(kills, c.kills);
  EXPECT_FALSE(t.IsActive());
  t.Kill(true);  // stale handle: ignored
  EXPECT_EQ(completes, c.completes);
}

// Kill(false) stops at the halfway value without completing. The other two rows jump to the end
// and fire both callbacks once, since a completed tween is killed by default.
INSTANTIATE_TEST_SUITE_P(Kill, TweenKillTest,
                         ::testing::Values(KillCase{"KillLeavesTheValue", 0, 0.5f, 0, 1},
                                           KillCase{"KillCompletingJumpsToTheEnd", 1, 1.0f, 1, 1},
                                           KillCase{"CompleteJumpsAndAutoKills", 2, 1.0f, 1, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(TweenTest, CompletingASequenceFiresTheRemainingCallbacksInOrder) {
  Sequence s = tweens.NewSequence();
  s.AppendCallback(Note("0"))
      .Append(tweens.DelayedCall(0.5f, Note("1")))
      .AppendCallback(Note("2"))
      .Append(tweens.DelayedCall(0.5f, Note("3")))
      .OnComplete(Note("done"));
  sim.RunFrames(2, kDt);
  EXPECT_EQ(log, std::vector<std::string>{"0"});
  s.Complete();
  // Checked before another frame runs: Complete fires what remains during the call itself.
  EXPECT_EQ(log, (std::vector<std::string>{"0", "1", "2", "3", "done"}));
  // Covers the time the sequence would still have needed, to show that nothing fires a second
  // time.
  sim.RunFrames(8, kDt);
  EXPECT_EQ(log.size(), 5u);
}

TEST_F(TweenTest, KillAllSparesDelayedCallsMadeAfterIt) {
  // The level dispose: kill every tween, then wait 0.5 s with a new delayed call.
  tweens.DelayedCall(0.25f, Note("old call"));
  TweenMove(tr, {5, 0, 0}, 1.0f).OnComplete(Note("old move"));
  auto& hook = go.AddComponent<Hook>();
  int frame = 0;
  // Only the first frame acts. The kill count of 2 covers the old call and the move, and the
  // delayed call made right after belongs to no kill. A later KillAll would remove it as well.
  hook.onUpdate = [&] {
    if (++frame != 1) return;
    EXPECT_EQ(tweens.KillAll(), 2);
    tweens.DelayedCall(0.5f, Note("new call"));
  };
  sim.RunFrames(10, kDt);
  EXPECT_EQ(log, std::vector<std::string>{"new call"});
  EXPECT_LT(tr.Position().x, 1.0f);
}

TEST_F(TweenTest, KillAllFromInsideACallbackSparesWhatThatCallbackMakesAfterwards) {
  // The call whose callback is running has reached its own end while the pass is still under way.
  // KillAll has to remove the victim there without reaching ahead to the call made on the next
  // line.
  tweens.DelayedCall(0.125f, [&] {
    tweens.KillAll();
    tweens.DelayedCall(0.125f, Note("survivor"));
  });
  tweens.DelayedCall(0.5f, Note("victim"));
  sim.RunFrames(8, kDt);
  EXPECT_EQ(log, std::vector<std::string>{"survivor"});
}

TEST_F(TweenTest, KillAndCompleteByTargetAndById) {
  auto& other = sim->CreateGameObject("other");
  TweenMoveX(tr, 4, 1.0f);
  TweenScale(tr, 2.0f, 1.0f);
  TweenMoveX(other.GetTransform(), 4, 1.0f).SetId("door");
  sim.Step(kDt);
  EXPECT_TRUE(tweens.IsTweening(tr));
  // Both tweens on tr count, the move and the scale. The move of the other object has a different
  // target and goes on until it is killed by its id, which leaves it short of 4.
  EXPECT_EQ(tweens.Complete(tr), 2);
  EXPECT_FLOAT_EQ(tr.Position().x, 4.0f);
  EXPECT_FLOAT_EQ(tr.LocalScale().y, 2.0f);
  EXPECT_FALSE(tweens.IsTweening(tr));
  EXPECT_EQ(tweens.KillById("door"), 1);
  EXPECT_FALSE(tweens.IsTweening(other.GetTransform()));
  EXPECT_LT(other.GetTransform().Position().x, 4.0f);
}

TEST_F(TweenTest, KeptTweenCanBePausedRestartedAndRewound) {
  float zoom = 10;
  int completes = 0;
  Tween t =
      tweens.To<float>([&] { return zoom; }, [&](float v) { zoom = v; }, 5.0f, 0.5f).SetAutoKill(false).OnComplete([&] {
        ++completes;
      });
  t.Pause();
  sim.RunFrames(8, kDt);
  EXPECT_FLOAT_EQ(zoom, 10.0f);
  t.Play();
  // The pause took none of the 0.5 s, so 4 frames after Play are enough. With auto-kill off, the
  // finished tween keeps its handle active, and Restart and Rewind rely on that.
  sim.RunFrames(4, kDt);
  EXPECT_FLOAT_EQ(zoom, 5.0f);
  EXPECT_TRUE(t.IsActive());
  EXPECT_TRUE(t.IsComplete());
  zoom = 7;  // changed meanwhile: a restart goes back to the recorded start
  t.Restart();
  // Restart writes the recorded start back during the call, before any frame runs.
  EXPECT_FLOAT_EQ(zoom, 10.0f);
  sim.RunFrames(4, kDt);
  EXPECT_FLOAT_EQ(zoom, 5.0f);
  EXPECT_EQ(completes, 2);
  t.Rewind();
  EXPECT_FLOAT_EQ(zoom, 10.0f);
  EXPECT_FALSE(t.IsPlaying());
  // With auto-kill off, the tween stays until it is killed by hand.
  t.Kill();
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, ReusableDelayedCallRestarts) {
  int calls = 0;
  Tween call = tweens.DelayedCall(0.25f, [&] { ++calls; }).SetAutoKill(false);
  sim.RunFrames(4, kDt);
  EXPECT_EQ(calls, 1);
  // Restart begins the full 0.25 s again, so the second call comes with the second frame and not
  // the first.
  call.Restart();
  sim.RunFrames(1, kDt);
  EXPECT_EQ(calls, 1);
  sim.RunFrames(1, kDt);
  EXPECT_EQ(calls, 2);
}

// ---- targets ---------------------------------------------------------------------------------

TEST_F(TweenTest, DestroyedTargetStopsTheTweenWithoutTouchingIt) {
  int callbacks = 0;
  // The counter is shared by the update, complete and kill callbacks. A destroyed target silences
  // them together, unlike Kill, which fires OnKill.
  Tween move = TweenMoveX(tr, 10, 1.0f).OnUpdate([&] { ++callbacks; }).OnComplete([&] { ++callbacks; }).OnKill([&] {
    ++callbacks;
  });
  auto& owner = sim->CreateGameObject("image");
  auto& image = owner.AddComponent<Hook>();
  int sets = 0;
  // Passing image as the target ties the tween to that component's life; the getter and setter
  // alone would give the system nothing to watch.
  Tween fade = tweens.To<float>(
      image, [] { return 1.0f; }, [&](float) { ++sets; }, 0.0f, 1.0f);
  sim.Step(kDt);
  // Taken after one live frame, so the comparison below is about what happens after the objects
  // are destroyed.
  const int callbacksBefore = callbacks;
  const int setsBefore = sets;
  sim->Destroy(go);
  sim->Destroy(owner);
  sim.RunFrames(10, kDt);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(fade.IsActive());
  EXPECT_EQ(callbacks, callbacksBefore);
  EXPECT_EQ(sets, setsBefore);
  EXPECT_EQ(tweens.ActiveTweens(), 0);
}

TEST_F(TweenTest, SequenceGoesOnWhenAnInnerTargetDies) {
  auto& doomed = sim->CreateGameObject("doomed");
  Sequence s = tweens.NewSequence();
  s.Append(TweenMoveX(doomed.GetTransform(), 3, 0.5f)).Append(TweenMoveX(tr, 3, 0.5f)).OnComplete(Note("done"));
  sim.Step(kDt);
  sim->Destroy(doomed);
  // The dead tween's 0.5 s may still be waited out: with the frame above, 11 frames cover the full
  // 1 s that both moves need.
  sim.RunFrames(10, kDt);
  EXPECT_EQ(log, std::vector<std::string>{"done"});
  EXPECT_FLOAT_EQ(tr.Position().x, 3.0f);
}

TEST_F(TweenTest, AlphaTweenKeepsTheOtherChannels) {
  auto& image = go.AddComponent<Hook>();
  Color color{0.2f, 0.4f, 0.6f, 1.0f};
  // The tween has to read the color again for each write and replace the alpha alone. Writing back
  // a color stored at the start would undo the red value set between the two frames.
  TweenAlpha(
      image, [&] { return color; }, [&](Color c) { color = c; }, 0.2f, 0.25f)
      .SetEase(Ease::Linear);
  sim.Step(kDt);
  color.r = 0.9f;  // changed meanwhile by someone else
  sim.Step(kDt);
  EXPECT_FLOAT_EQ(color.a, 0.2f);
  EXPECT_FLOAT_EQ(color.r, 0.9f);
  EXPECT_FLOAT_EQ(color.b, 0.6f);
  EXPECT_EQ(tweens.Kill(image), 0);  // done and gone
}

// ---- callbacks -------------------------------------------------------------------------------

TEST_F(TweenTest, CallbacksMayMakeKillAndCompleteTweens) {
  float x = 0;
  Tween self;
  // self is declared first and assigned here because the update callback refers to it by
  // reference. x is 0.125 after one frame and 0.25 after the second, where the tween completes
  // itself from inside its own update.
  self = tweens.To<float>([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f)
             .SetEase(Ease::Linear)
             .OnUpdate([&] {
               if (x >= 0.25f) self.Complete();
             })
             .OnComplete([&] {
               log.push_back("complete");
               tweens.DelayedCall(0.0f, Note("made in callback"));
             });
  sim.RunFrames(2, kDt);
  EXPECT_EQ(log, std::vector<std::string>{"complete"});  // the new call waits for the next pass
  EXPECT_FLOAT_EQ(x, 1.0f);
  sim.Step(kDt);
  EXPECT_EQ(log, (std::vector<std::string>{"complete", "made in callback"}));
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndThePassGoesOn) {
  tweens.DelayedCall(0.125f, [] { throw std::runtime_error("boom"); });
  // Due in the same frame as the throwing call and made after it, so it fires only if the
  // exception is caught per callback and not around the whole pass.
  tweens.DelayedCall(0.125f, Note("next"));
  sim.Step(kDt);
  EXPECT_EQ(log, std::vector<std::string>{"next"});
  EXPECT_TRUE(sim.Logged(LogType::Exception, "boom"));
}

// ---- transform tweens ------------------------------------------------------------------------

TEST_F(TweenTest, RelativeAndSpeedBasedMoves) {
  tr.SetPosition({1, 2, 3});
  // Relative adds the 5 to the start, so y goes from 2 to 7, and x and z are left alone.
  Tween rise = TweenMoveY(tr, 5, 1.0f).SetRelative();
  sim.RunFrames(8, kDt);
  EXPECT_EQ(tr.Position(), (Vector3{1, 7, 3}));
  EXPECT_FALSE(rise.IsActive());
  Tween fly = TweenMove(tr, {1, 7, 23}, 10.0f).SetSpeedBased();  // 20 units at 10 u/s
  sim.Step(kDt);
  // For a speed-based tween the third argument is a speed, and the duration follows from the
  // distance: 20 units at 10 per second take 2 s. It is read after a frame, once the tween has
  // started.
  EXPECT_FLOAT_EQ(fly.Duration(), 2.0f);
  sim.RunFrames(16, kDt);
  EXPECT_FALSE(fly.IsActive());
  EXPECT_FLOAT_EQ(tr.Position().z, 23.0f);
}

TEST_F(TweenTest, PathVisitsWaypointsInOrderAtConstantSpeed) {
  tr.SetPosition({0, 0, 0});
  std::vector<int> reached;
  // The legs are 1, 1 and 2 units long, 4 in total over 1 s. Constant speed means that 0.25 s
  // covers exactly the first leg, where an equal share of time per leg would fall short of it.
  // Indexes count the given points; the start position has none.
  TweenPath(tr, {{1, 0, 0}, {1, 0, 1}, {3, 0, 1}}, 1.0f).SetEase(Ease::Linear).OnWaypointChange([&](int i) {
    reached.push_back(i);
  });
  sim.RunFrames(2, kDt);  // a quarter of 4 units: at the first way-point
  EXPECT_NEAR(tr.Position().x, 1.0f, 1e-5f);
  EXPECT_EQ(reached, std::vector<int>{0});
  sim.RunFrames(6, kDt);
  EXPECT_EQ(tr.Position(), (Vector3{3, 0, 1}));
  EXPECT_EQ(reached, (std::vector<int>{0, 1, 2}));
}

TEST_F(TweenTest, CurvedPathEndsOnTheLastWaypoint) {
  tr.SetPosition({0, 0, 0});
  TweenPath(tr, {{2, 0, 2}, {4, 0, 0}, {6, 0, 2}}, 1.0f, PathType::CatmullRom);
  sim.RunFrames(8, kDt);
  EXPECT_EQ(tr.Position(), (Vector3{6, 0, 2}));
}

TEST_F(TweenTest, OscillationsAndJumpsEndExactlyWhereTheyShould) {
  tr.SetLocalPosition({1, 1, 1});
  tr.SetLocalScale({1, 1, 1});
  TweenPunchScale(tr, {0.25f, 0.25f, 0.25f}, 0.5f, 10, 1.0f);
  TweenShakeRotation(tr, 0.5f, {0, 0, 30}, 20);
  bool sawHeight = false;
  // The jump starts and ends at y = 1, so the end position alone would not prove that it left the
  // ground. With a height of 2 it peaks near y = 3, which the update callback looks for.
  TweenJump(tr, {5, 1, 1}, 2.0f, 1, 0.5f).SetEase(Ease::Linear).OnUpdate([&] {
    if (tr.LocalPosition().y > 2.5f) sawHeight = true;
  });
  sim.RunFrames(4, kDt);
  EXPECT_EQ(tr.LocalScale(), (Vector3{1, 1, 1}));
  EXPECT_NEAR(Quaternion::Angle(tr.LocalRotation(), Quaternion::Identity()), 0.0f, 1e-3f);
  EXPECT_EQ(tr.LocalPosition(), (Vector3{5, 1, 1}));
  EXPECT_TRUE(sawHeight);
}

TEST_F(TweenTest, RotationsTakeTheirPaths) {
  Tween fast = TweenRotate(tr, Vector3{0, 270, 0}, 0.5f).SetEase(Ease::Linear);  // shortest: -90
  sim.RunFrames(2, kDt);
  EXPECT_NEAR(tr.EulerAngles().y, 315.0f, 1e-2f);
  // Puts the rotation at 270 degrees, the start of the next tween, and ends this one so the two do
  // not overlap.
  fast.Complete();
  TweenRotate(tr, Vector3{0, 270 + 360, 0}, 0.5f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  sim.RunFrames(2, kDt);  // from 270 to 630 as numbers: halfway is 450 = 90
  EXPECT_NEAR(tr.EulerAngles().y, 90.0f, 1e-2f);
  sim.RunFrames(2, kDt);
  // The target is 5 up and 1 along x. The Y constraint turns about the vertical axis alone, so the
  // height is ignored: yaw 90, pitch 0.
  TweenLookAt(tr, tr.Position() + Vector3{1, 5, 0}, 0.25f, AxisConstraint::Y);
  sim.RunFrames(2, kDt);
  EXPECT_NEAR(tr.EulerAngles().y, 90.0f, 1e-2f);
  EXPECT_NEAR(tr.EulerAngles().x, 0.0f, 1e-2f);
}

TEST_F(TweenTest, ExplicitStartValueAndSnapping) {
  int shown = 0;
  // With the explicit start the value runs from 4 to 10 and shows 7 after half a second; from the
  // getter's 0 it would show 5.
  tweens.To<int>([&] { return shown; }, [&](int v) { shown = v; }, 10, 1.0f).SetStartValue(4.0f).SetEase(Ease::Linear);
  tr.SetLocalEulerAngles({0, 0, 0});
  TweenLocalRotate(tr, {0, 0, -5}, 0.25f, RotateMode::FastBeyond360)
      .SetStartValue(Vector3{0, 0, 5})
      .SetEase(Ease::Linear);
  float y = 0;
  tweens.To<float>([&] { return y; }, [&](float v) { y = v; }, 3.0f, 1.0f).SetSnapping().SetEase(Ease::Linear);
  sim.Step(kDt);  // halfway from +5 to -5 degrees
  EXPECT_NEAR(Quaternion::Angle(tr.LocalRotation(), Quaternion::Identity()), 0.0f, 1e-3f);
  sim.Step(kDt);
  EXPECT_NEAR(tr.LocalEulerAngles().z, 355.0f, 1e-3f);
  sim.RunFrames(2, kDt);
  EXPECT_EQ(shown, 7);
  EXPECT_FLOAT_EQ(y, 2.0f);  // 1.5, snapped to a whole unit
}

// Moves and scales mid-cycle, where the pass takes its short way for whole vectors: each option
// still shapes the value. Frames of 0.125 s; every tween lasts 1 s from (0, 0, 0) or scale 1.
struct MoveCase {
  const char* name;
  std::function<void(Transform&)> make;
  int frames;
  std::function<Vector3(const Transform&)> read;
  Vector3 expected;
  // GoogleTest picks this up to print a case by name; otherwise it would print the raw bytes of
  // the struct.
  friend void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }
};

class TweenMoveTest : public TweenTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(TweenMoveTest, ValueMidCycle) {
  GameObject& parent = sim->CreateGameObject("parent");
  // The parent's offset and scale make local and world values differ: world = 10 + 2 * local on x.
  // A move that mixes up the two spaces gives a wrong number.
  parent.GetTransform().SetPosition({10, 0, 0});
  parent.GetTransform().SetLocalScale({2, 2, 2});
  tr.SetParent(&parent.GetTransform(), false);
  tr.SetLocalPosition({0, 0, 0});
  GetParam().make(tr);
  sim.RunFrames(GetParam().frames, kDt);
  const Vector3 v = GetParam().read(tr);
  const Vector3 e = GetParam().expected;
  EXPECT_NEAR(v.x, e.x, 1e-4f);
  EXPECT_NEAR(v.y, e.y, 1e-4f);
  EXPECT_NEAR(v.z, e.z, 1e-4f);
}

Vector3 ReadLocal(const Transform& t) { return t.LocalPosition(); }
Vector3 ReadWorld(const Transform& t) { return t.Position(); }
Vector3 ReadScale(const Transform& t) { return t.LocalScale(); }

// Halfway in time OutQuad has covered 1 - 0.5 * 0.5 = 0.75 of the way: (3, 6, -3).
void LocalOutQuad(Transform& t) { TweenLocalMove(t, {4, 8, -4}, 1).SetEase(Ease::OutQuad); }
// The world start is the parent's (10, 0, 0). A quarter of the way to (14, 4, 0) is (11, 1, 0).
void WorldLinear(Transform& t) { TweenMove(t, {14, 4, 0}, 1).SetEase(Ease::Linear); }
// 10 frames are 1.25 s, a quarter into the backward cycle: 8 - 2 = 6.
void Yoyo(Transform& t) { TweenLocalMove(t, {8, 0, 0}, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo); }
// The loop type is left at its default, which starts over from scale 1. A quarter into the second
// cycle gives (1.5, 2, 1).
void ScaleThreeCycles(Transform& t) { TweenScale(t, Vector3{3, 5, 1}, 1).SetEase(Ease::Linear).SetLoops(3); }
// The second cycle starts from 8 and a quarter of it adds 2, giving 10.
void Incremental(Transform& t) {
  TweenLocalMove(t, {8, 0, 0}, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
}
// After 5 frames the plain value is 0.625 * 3 = 1.875, which snaps to 2.
void Snapped(Transform& t) { TweenLocalMove(t, {3, 3, 3}, 1).SetEase(Ease::Linear).SetSnapping(); }
void SnappedWhileRunning(Transform& t) {
  Tween tween = TweenLocalMove(t, {3, 3, 3}, 1).SetEase(Ease::Linear);
  // The lambda is mutable because it counts frames in its own copy. Snapping is switched on in the
  // third, so a tween that fixed its options when it started would still show 1.875 after five.
  t.GetGameObject().AddComponent<Hook>().onUpdate = [tween, frame = 0]() mutable {
    if (++frame == 3) tween.SetSnapping();  // running by then
  };
}
// Sets y to 7 after the test has zeroed the position, so a write of the whole vector from the
// wrong values would lose it.
void OneAxis(Transform& t) {
  t.SetLocalPosition({0, 7, 0});
  TweenLocalMoveX(t, 8, 1).SetEase(Ease::Linear);
}

INSTANTIATE_TEST_SUITE_P(Options, TweenMoveTest,
                         ::testing::Values(MoveCase{"LocalOutQuad", LocalOutQuad, 4, ReadLocal, {3, 6, -3}},
                                           MoveCase{"WorldUnderAScaledParent", WorldLinear, 2, ReadWorld, {11, 1, 0}},
                                           MoveCase{"YoyoSecondCycleBackwards", Yoyo, 10, ReadLocal, {6, 0, 0}},
                                           MoveCase{"ScaleSecondCycle", ScaleThreeCycles, 10, ReadScale, {1.5f, 2, 1}},
                                           MoveCase{"IncrementalSecondCycle", Incremental, 10, ReadLocal, {10, 0, 0}},
                                           MoveCase{"Snapped", Snapped, 5, ReadLocal, {2, 2, 2}},
                                           MoveCase{
                                               "SnappingSetWhileRunning", SnappedWhileRunning, 5, ReadLocal, {2, 2, 2}},
                                           MoveCase{"OneAxisKeepsTheOthers", OneAxis, 4, ReadLocal, {4, 7, 0}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(TweenTest, SlotsOfAKilledSequenceAreReusedCleanly) {
  // A sequence killed in the frame it was filled: the slots of its tweens come back to new tweens,
  // each of which must advance exactly once per frame.
  for (int round = 0; round < 3; ++round) {
    Sequence s = tweens.NewSequence();
    s.Append(tweens.DelayedCall(1.0f, [] {})).Append(tweens.DelayedCall(1.0f, [] {}));
    s.Kill();
    sim.Step(kDt);
  }
  // A slot handed out twice would be advanced twice a frame and push a count above 5, or leave
  // another tween below it.
  std::vector<int> updates(4, 0);
  for (std::size_t k = 0; k < updates.size(); ++k) {
    // Lives on the heap because the getter and setter use it until the tween ends; OnKill frees
    // it. The KillAll at the end triggers that, as these 10 s tweens are far from done after 5
    // frames.
    float* dummy = new float(0);
    tweens.To<float>([dummy] { return *dummy; }, [dummy](float v) { *dummy = v; }, 1.0f, 10.0f)
        .OnUpdate([&updates, k] { ++updates[k]; })
        .OnKill([dummy] { delete dummy; });
  }
  sim.RunFrames(5, kDt);
  EXPECT_EQ(updates, (std::vector<int>{5, 5, 5, 5}));
  tweens.KillAll();
}

// ---- pools -----------------------------------------------------------------------------------

TEST_F(TweenTest, CapacityGrowsWithOneWarning) {
  tweens.SetCapacity(4, 1);
  for (int i = 0; i < 5; ++i) tweens.DelayedCall(1.0f, [] {});
  // Five calls exceed the capacity of 4 once, and that single growth is reported once.
  EXPECT_EQ(sim.Logs(LogType::Warning).size(), 1u);
  EXPECT_GE(tweens.TweenCapacity(), 5);
  EXPECT_EQ(tweens.ActiveTweens(), 5);
  sim.RunFrames(8, kDt);
  EXPECT_EQ(tweens.ActiveTweens(), 0);
}

TEST_F(TweenTest, EaseCurvesStartAndEndInPlace) {
  // Walks the enum by number, so it relies on the curves between Linear and InOutFlash having
  // consecutive values. A curve added outside that range is not tested here.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutFlash); ++e) {
    SCOPED_TRACE(e);
    EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 0.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 1.0f), 1.0f, 1e-5f);
  }
  // Unset stands for the default curve. InQuart at one half is 0.5 to the fourth power, 0.0625,
  // and OutBack is expected to overshoot 1 before it settles.
  EXPECT_FLOAT_EQ(EaseValue(Ease::Unset, 0.5f), EaseValue(kDefaultEase, 0.5f));
  EXPECT_FLOAT_EQ(EaseValue(Ease::InQuart, 0.5f), 0.0625f);
  EXPECT_GT(EaseValue(Ease::OutBack, 0.8f), 1.0f);
}

}  // namespace
}  // namespace engine::test
