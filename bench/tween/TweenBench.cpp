// Tween passes at the game's capacity: 3750 tweens (1000 of them inside 500 sequences), per frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/GameTweens.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"

namespace {

using namespace engine;

struct Scene {
  World world;
  TweenSystem& tweens = world.AddSystem<TweenSystem>(world);
  std::vector<float> values = std::vector<float>(1000, 0.0f);

  Scene() {
    world.GetLog().SetEcho(false);
    tweens.SetCapacity(3750, 500);
    int made = 0;
    // 2750 single tweens of the kinds the game runs all the time (bobbing, pulsing, spinning, bars).
    for (int i = 0; i < 2750; ++i, ++made) {
      Transform& t = world.CreateGameObject("t").GetTransform();
      bench::StartGameTween(tweens, t, i, &values[static_cast<std::size_t>(i / 5) % values.size()]);
    }
    // 500 endless sequences of two tweens and a callback each.
    for (int i = 0; i < 500; ++i, made += 2) {
      Transform& t = world.CreateGameObject("s").GetTransform();
      bench::StartGameSequence(tweens, t);
    }
    for (int i = 0; i < 120; ++i) world.Step(1.0 / 60.0);  // every tween and sequence running
  }
};

void BM_TweenFrameAtCapacity(benchmark::State& state) {
  Scene scene;
  if (scene.tweens.ActiveTweens() != 3750 || scene.tweens.ActiveSequences() != 500) {
    state.SkipWithError("not at capacity");
    return;
  }
  const long before = bench::AllocationCount();
  for (auto _ : state) scene.world.Step(1.0 / 60.0);
  const long after = bench::AllocationCount();
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(after - before) / static_cast<double>(state.iterations()));
  state.counters["tweens"] = scene.tweens.ActiveTweens();
  state.counters["sequences"] = scene.tweens.ActiveSequences();
}
BENCHMARK(BM_TweenFrameAtCapacity)->Unit(benchmark::kMicrosecond);

// The same frame without tweens, to separate the loop's own cost.
void BM_EmptyFrameSameObjects(benchmark::State& state) {
  World world;
  world.GetLog().SetEcho(false);
  for (int i = 0; i < 3250; ++i) world.CreateGameObject("t");
  for (auto _ : state) world.Step(1.0 / 60.0);
}
BENCHMARK(BM_EmptyFrameSameObjects)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {
// Per-tween cost against the number of tweens: local moves only.
void BM_LocalMoves(benchmark::State& state) {
  engine::World world;
  world.GetLog().SetEcho(false);
  auto& tweens = world.AddSystem<engine::TweenSystem>(world);
  tweens.SetCapacity(static_cast<int>(state.range(0)) + 10, 10);
  for (int i = 0; i < state.range(0); ++i)
    engine::TweenLocalMoveY(world.CreateGameObject("t").GetTransform(), 1, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
  for (int i = 0; i < 10; ++i) world.Step(1.0 / 60.0);
  for (auto _ : state) world.Step(1.0 / 60.0);
  state.counters["ns_per_tween"] = benchmark::Counter(
      static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LocalMoves)->Arg(64)->Arg(512)->Arg(4096)->Unit(benchmark::kMicrosecond);
}  // namespace
