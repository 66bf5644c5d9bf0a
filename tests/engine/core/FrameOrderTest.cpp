// The frame's phase order, physics steps against the time scale, and continuations.
#include <gtest/gtest.h>

#include "engine/routine/Routine.h"
#include "tests/engine/core/Tracer.h"
#include "tests/support/SimWorld.h"

namespace engine::test {
namespace {

// Steps a simulated world and checks which phase runs when, and how often. For the order of one
// frame, a system, a component, two coroutines and a posted call write to one shared trace.
// Further cases note application events with their frame number, count physics steps under several
// time scales, and compare the scaled, unscaled and wall clocks.
class PhaseSystem final : public EngineSystem {
 public:
  explicit PhaseSystem(std::shared_ptr<Trace> t) : trace_(std::move(t)) {}
  void OnFixedStep(World&) override { trace_->push_back("sys.FixedStep"); }
  void OnInput(World&) override { trace_->push_back("sys.Input"); }
  void OnAfterRoutines(World&) override { trace_->push_back("sys.Tweens"); }
  void OnCamera(World&) override { trace_->push_back("sys.Camera"); }

 private:
  std::shared_ptr<Trace> trace_;
};

Routine EveryFrame(std::shared_ptr<Trace> trace) {
  // Writes before it yields, so the first entry falls in StartCoroutine itself and each later one
  // in a frame.
  for (;;) {
    trace->push_back("routine");
    co_yield NextFrame();
  }
}

Routine EveryEndOfFrame(std::shared_ptr<Trace> trace) {
  for (;;) {
    // Yields first, so starting it writes nothing and the entry comes at the end of the frame.
    co_yield EndOfFrame();
    trace->push_back("endOfFrame");
  }
}

TEST(FrameOrder, PhasesRunInTheDocumentedOrder) {
  SimWorld sim;
  auto trace = std::make_shared<Trace>();
  sim->AddSystem<PhaseSystem>(trace);
  auto& go = sim->CreateGameObject("a");
  auto& t = go.AddComponent<Tracer>(trace, "C");
  t.StartCoroutine(EveryFrame(trace));
  t.StartCoroutine(EveryEndOfFrame(trace));
  sim->Post([trace] { trace->push_back("posted"); });
  // Drops what the setup wrote, including the first step of EveryFrame.
  trace->clear();
  // At time scale 1 a frame of 0.02 brings exactly one physics step, hence one FixedUpdate.
  sim.Step(0.02);
  const Trace expected = {"C.Start", "C.FixedUpdate", "sys.FixedStep", "posted",     "sys.Input", "C.Update",
                          "routine", "sys.Tweens",    "C.LateUpdate",  "sys.Camera", "endOfFrame"};
  EXPECT_EQ(*trace, expected);
}

// Notes application events with the frame they came in.
class AppEvents final : public Component {
  ENGINE_COMPONENT(AppEvents, "Tests.AppEvents")
 public:
  Trace seen;
  void Start() override { Note("Start"); }
  void FixedUpdate() override {
    // Limited to frame 1, or the later frames would add physics entries of their own.
    if (GetWorld().Time().frameCount == 1) Note("FixedUpdate");
  }
  void OnApplicationFocus(bool f) override { Note(f ? "Focus(true)" : "Focus(false)"); }
  void OnApplicationPause(bool p) override { Note(p ? "Pause(true)" : "Pause(false)"); }

 private:
  void Note(const std::string& what) { seen.push_back(what + "@" + std::to_string(GetWorld().Time().frameCount)); }
};

TEST(FrameOrder, FocusInTheFirstFrameThenBackgroundAndForeground) {
  SimWorld sim;
  AppEvents& app = sim->CreateGameObject("app").AddComponent<AppEvents>();
  sim.RunFrames(3, 0.02);
  // After the start pass and the physics step of frame 1, with the continuations; never again.
  EXPECT_EQ(app.seen, (Trace{"Start@1", "FixedUpdate@1", "Focus(true)@1"}));
  app.seen.clear();
  sim.GoToBackground();
  sim.ComeToForeground();
  // Both changes happen between frames, so the count still reads 3. Focus goes before the pause
  // and returns after it.
  EXPECT_EQ(app.seen, (Trace{"Focus(false)@3", "Pause(true)@3", "Pause(false)@3", "Focus(true)@3"}));

  WorldDef quiet;
  quiet.focusAtStart = false;
  SimWorld noFocus(std::move(quiet));
  AppEvents& other = noFocus->CreateGameObject("app").AddComponent<AppEvents>();
  noFocus.Step();
  // The default step is too short for a physics step in this first frame, so FixedUpdate is absent
  // too.
  EXPECT_EQ(other.seen, Trace{"Start@1"});
}

TEST(FrameOrder, PhysicsStepsFollowScaledTime) {
  struct Case {
    float timeScale;
    double dt;
    int frames;
    int expectedSteps;
  };
  // Steps are frames * dt * timeScale / 0.02: ten frames of 0.01 give 5, ten of 0.04 give 20, and
  // half speed at 0.02 gives 5.
  const std::vector<Case> cases = {
      {1.0f, 0.02, 10, 10}, {1.0f, 0.01, 10, 5}, {1.0f, 0.04, 10, 20}, {0.0f, 0.02, 10, 0}, {0.5f, 0.02, 10, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.timeScale);
    SimWorld sim;
    auto trace = std::make_shared<Trace>();
    sim->CreateGameObject("a").AddComponent<Tracer>(trace, "C");
    sim.SetTimeScale(c.timeScale);
    sim.RunFrames(c.frames, c.dt);
    EXPECT_EQ(static_cast<int>(Only(*trace, {"FixedUpdate"}).size()), c.expectedSteps);
  }
}

TEST(FrameOrder, TimeScaleZeroFreezesScaledClockOnly) {
  SimWorld sim;
  sim.SetTimeScale(0);
  sim.RunFrames(30, 0.1);
  EXPECT_EQ(sim->Time().deltaTime, 0.0f);
  EXPECT_DOUBLE_EQ(sim->Time().time, 0.0);
  EXPECT_NEAR(sim->Time().unscaledTime, 3.0, 1e-9);
  EXPECT_FLOAT_EQ(sim->Time().unscaledDeltaTime, 0.1f);
  EXPECT_EQ(sim->Time().frameCount, 30u);
}

TEST(FrameOrder, PostedFromAnotherThreadRunsOnTheNextFrame) {
  SimWorld sim;
  int ran = 0;
  std::thread worker([&] { sim->Post([&] { ++ran; }); });
  // Joined before ran is read, so the thread is finished and only the step can change the counter.
  worker.join();
  EXPECT_EQ(ran, 0);
  sim.Step();
  EXPECT_EQ(ran, 1);
}

TEST(FrameOrder, SimulatedWallClockMovesWithRealTimeAndJumps) {
  SimWorld sim;
  const Ticks start = sim->Clock().UtcNow();
  // Scaled time stands still from here on, so whatever the wall clock gains comes from real time.
  sim.SetTimeScale(0);
  sim.RunFor(10.0, 60.0);
  // Ticks count 1e7 to the second. Taking the difference from start keeps the check independent of
  // the date the clock begins at.
  EXPECT_NEAR(static_cast<double>(sim->Clock().UtcNow() - start) / 1e7, 10.0, 1e-6);
  sim.JumpDays(2);
  // The jump adds to the time already run: 10 + 172800 = 172810 seconds.
  EXPECT_NEAR(static_cast<double>(sim->Clock().UtcNow() - start) / 1e7, 10.0 + 2 * 86400.0, 1e-6);
}

}  // namespace
}  // namespace engine::test
