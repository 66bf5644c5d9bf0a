// Cost of the keyed routine scheduler: frames with 1,000 live keyed routines, and single operations.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/routine/Routine.h"
#include "foundation/routines/CoroutineController.h"

namespace {

using airport::CoroutineController;

engine::WorldDef Quiet() {
  engine::WorldDef def;
  def.echoLog = false;
  def.fixedDeltaTime = 0;  // the routine pass alone
  return def;
}

engine::Routine Periodic(double seconds, int* counter) {
  for (;;) {
    ++*counter;
    co_yield engine::WaitForSecondsRealtime(seconds);
  }
}

engine::Routine EveryFrame(int* counter) {
  for (;;) {
    ++*counter;
    co_yield engine::NextFrame();
  }
}

std::vector<std::string> Keys(engine::World& world, int n) {
  std::vector<std::string> keys;
  for (int i = 0; i < n; ++i) keys.push_back("_benchRoutine" + world.NewGuid());
  return keys;
}

// One frame (World::Step) with no routine, for reference.
void BM_EmptyFrame(benchmark::State& state) {
  CoroutineController::Reset();
  engine::World world(Quiet());
  for (auto _ : state) world.Step(1.0 / 60.0);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

// One frame with 1,000 keyed routines in waits of real time: `seconds` per wait (1 s: each one
// steps about every 60th frame; 1000 s: none steps, only their waits are tested).
void BM_Frame1000KeyedRoutines(benchmark::State& state) {
  CoroutineController::Reset();
  engine::World world(Quiet());
  int counter = 0;
  const double seconds = static_cast<double>(state.range(0));
  for (const std::string& key : Keys(world, 1000))
    CoroutineController::StartCoroutine(Periodic(seconds, &counter), key);
  world.Step(1.0 / 60.0);
  for (auto _ : state) world.Step(1.0 / 60.0);
  benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_Frame1000KeyedRoutines)->Arg(1)->Arg(1000)->Unit(benchmark::kMicrosecond);

// One frame with 1,000 keyed routines that all take a step every frame (the worst case).
void BM_Frame1000KeyedRoutinesSteppingEveryFrame(benchmark::State& state) {
  CoroutineController::Reset();
  engine::World world(Quiet());
  int counter = 0;
  for (const std::string& key : Keys(world, 1000)) CoroutineController::StartCoroutine(EveryFrame(&counter), key);
  world.Step(1.0 / 60.0);
  for (auto _ : state) world.Step(1.0 / 60.0);
  benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_Frame1000KeyedRoutinesSteppingEveryFrame)->Unit(benchmark::kMicrosecond);

// The same routines run straight on the engine's runner, untracked, for reference.
void BM_Frame1000PlainRoutinesSteppingEveryFrame(benchmark::State& state) {
  CoroutineController::Reset();
  engine::World world(Quiet());
  int counter = 0;
  for (int i = 0; i < 1000; ++i) world.Routines().Start(EveryFrame(&counter));
  world.Step(1.0 / 60.0);
  for (auto _ : state) world.Step(1.0 / 60.0);
  benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_Frame1000PlainRoutinesSteppingEveryFrame)->Unit(benchmark::kMicrosecond);

// Querying a key among 1,000 registered ones.
void BM_IsCoroutineRunning(benchmark::State& state) {
  CoroutineController::Reset();
  engine::World world(Quiet());
  int counter = 0;
  const std::vector<std::string> keys = Keys(world, 1000);
  for (const std::string& key : keys) CoroutineController::StartCoroutine(Periodic(1000, &counter), key);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(CoroutineController::IsCoroutineRunning(keys[i]));
    i = (i + 1) % keys.size();
  }
}
BENCHMARK(BM_IsCoroutineRunning);

// Starting a keyed routine and stopping it, beside 1,000 registered ones; the stopped wrappers end
// in the next frame.
void BM_StartAndStopKeyed(benchmark::State& state) {
  CoroutineController::Reset();
  engine::World world(Quiet());
  int counter = 0;
  for (const std::string& key : Keys(world, 1000)) CoroutineController::StartCoroutine(Periodic(1000, &counter), key);
  const std::string key = "_benchStartStop" + world.NewGuid();
  int n = 0;
  for (auto _ : state) {
    CoroutineController::StartCoroutine(Periodic(1000, &counter), key);
    CoroutineController::StopCoroutine(key);
    if (++n % 256 == 0) {
      state.PauseTiming();
      world.Step(1.0 / 60.0);
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_StartAndStopKeyed);

}  // namespace
