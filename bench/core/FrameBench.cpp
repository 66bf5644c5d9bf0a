// Cost of one frame with many per-frame handlers, and of resuming many waiting routines.
#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/routine/Routine.h"

namespace {

class Spinner final : public engine::Component {
  ENGINE_COMPONENT(Spinner, "Bench.Spinner")
  void Update() override { angle += 1.0f; }
  float angle = 0;
};

engine::WorldDef Quiet() {
  engine::WorldDef def;
  def.echoLog = false;
  def.fixedDeltaTime = 0;  // measure the frame handlers alone
  return def;
}

// One frame with 5,000 components that have a frame handler.
void BM_FrameWith5000Updates(benchmark::State& state) {
  engine::World world(Quiet());
  for (int i = 0; i < 5000; ++i) world.CreateGameObject("s").AddComponent<Spinner>();
  world.Step(1.0 / 60.0);
  for (auto _ : state) world.Step(1.0 / 60.0);
  state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_FrameWith5000Updates)->Unit(benchmark::kMicrosecond);

engine::Routine Waiter(int* counter) {
  for (;;) {
    ++*counter;
    co_yield engine::NextFrame();
  }
}

// A frame resuming 10,000 routines that each wait for the next frame.
void BM_Resume10000Routines(benchmark::State& state) {
  engine::World world(Quiet());
  int counter = 0;
  for (int i = 0; i < 10000; ++i) world.Routines().Start(Waiter(&counter));
  world.Step(1.0 / 60.0);
  for (auto _ : state) world.Step(1.0 / 60.0);
  state.SetItemsProcessed(state.iterations() * 10000);
  benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_Resume10000Routines)->Unit(benchmark::kMicrosecond);

engine::Routine TimedWaiter(int* counter) {
  for (;;) {
    ++*counter;
    co_yield engine::WaitForSeconds(1.0);
  }
}

// A frame with 10,000 routines in timed waits that do not end this frame (the test cost alone).
void BM_Test10000TimedWaits(benchmark::State& state) {
  engine::World world(Quiet());
  int counter = 0;
  for (int i = 0; i < 10000; ++i) world.Routines().Start(TimedWaiter(&counter));
  for (auto _ : state) world.Step(1e-6);
  benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_Test10000TimedWaits)->Unit(benchmark::kMicrosecond);

}  // namespace
