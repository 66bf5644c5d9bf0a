// Our tweens side by side with the tweeny library doing the same work: N looping position tweens of
// a 3-vector with an out-quad ease, stepped once per frame, each step written to a transform: its
// local position, its world position, and the world position of a child of a moved parent.
#include <benchmark/benchmark.h>
#include <tweeny/tweeny.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"

namespace {

using namespace engine;

constexpr float kDuration = 2.0f;
constexpr std::uint32_t kFrameMs = 16;
constexpr double kFrame = kFrameMs / 1000.0;

enum class Target { Local, World, WorldOfChild };

// A world holding N objects with no components: the frame's own cost is the same on both sides.
// For WorldOfChild they are children of one parent placed away from the origin.
struct Objects {
  std::unique_ptr<World> world;
  std::vector<Transform*> transforms;

  explicit Objects(std::int64_t n, Target target = Target::Local) {
    WorldDef def;
    def.echoLog = false;
    def.fixedDeltaTime = 0;
    world = std::make_unique<World>(std::move(def));
    Transform* parent = nullptr;
    if (target == Target::WorldOfChild) {
      parent = &world->CreateGameObject("parent").GetTransform();
      parent->SetLocalPosition({3, 0, -2});
    }
    transforms.reserve(static_cast<std::size_t>(n));
    for (std::int64_t i = 0; i < n; ++i) {
      Transform& t = world->CreateGameObject("t", parent).GetTransform();
      t.SetLocalPosition({static_cast<float>(i % 97), 0, static_cast<float>(i % 89)});
      transforms.push_back(&t);
    }
  }
};

Vector3 EndOf(std::size_t i) { return {static_cast<float>(i % 13) + 5.0f, 2.0f, static_cast<float>(i % 7) - 3.0f}; }

// Seconds per tween (shown as e.g. "13.2n").
void PerTween(benchmark::State& state) {
  state.counters["s_per_tween"] = benchmark::Counter(
      static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Ours(benchmark::State& state, Target target) {
  Objects o(state.range(0), target);
  auto& tweens = TweenSystem::Of(*o.world);
  tweens.SetCapacity(static_cast<int>(state.range(0)) + 1, 1);
  for (std::size_t i = 0; i < o.transforms.size(); ++i) {
    Transform& t = *o.transforms[i];
    (target == Target::Local ? TweenLocalMove(t, EndOf(i), kDuration) : TweenMove(t, EndOf(i), kDuration))
        .SetEase(Ease::OutQuad)
        .SetLoops(-1, LoopType::Restart);
  }
  for (int i = 0; i < 3; ++i) o.world->Step(kFrame);
  for (auto _ : state) o.world->Step(kFrame);
  PerTween(state);
}

void Tweeny(benchmark::State& state, Target target) {
  Objects o(state.range(0), target);
  using Tw = tweeny::tween<float, float, float>;
  std::vector<Tw> tweens;
  tweens.reserve(o.transforms.size());
  for (std::size_t i = 0; i < o.transforms.size(); ++i) {
    const Vector3 from = target == Target::Local ? o.transforms[i]->LocalPosition() : o.transforms[i]->Position();
    const Vector3 to = EndOf(i);
    tweens.push_back(tweeny::from(from.x, from.y, from.z)
                         .to(to.x, to.y, to.z)
                         .during(static_cast<std::uint32_t>(kDuration * 1000))
                         .via(tweeny::easing::quadraticOut));
  }
  auto frame = [&] {
    o.world->Step(kFrame);
    for (std::size_t i = 0; i < tweens.size(); ++i) {
      Tw& tw = tweens[i];
      if (tw.progress() >= 1.0f) tw.seek(0.0f, true);  // loop from the start
      const auto& v = tw.step(kFrameMs, true);
      if (target == Target::Local) {
        o.transforms[i]->SetLocalPosition({v[0], v[1], v[2]});
      } else {
        o.transforms[i]->SetPosition({v[0], v[1], v[2]});
      }
    }
  };
  for (int i = 0; i < 3; ++i) frame();
  for (auto _ : state) frame();
  PerTween(state);
}

// The frame alone, with the same objects: subtract it from both to compare the tweens only.
void BM_Compare_FrameOnly(benchmark::State& state) {
  Objects o(state.range(0));
  for (auto _ : state) o.world->Step(kFrame);
  PerTween(state);
}

void BM_Compare_Ours(benchmark::State& state) { Ours(state, Target::Local); }
void BM_Compare_Tweeny(benchmark::State& state) { Tweeny(state, Target::Local); }
void BM_Compare_OursWorld(benchmark::State& state) { Ours(state, Target::World); }
void BM_Compare_TweenyWorld(benchmark::State& state) { Tweeny(state, Target::World); }
void BM_Compare_OursWorldOfChild(benchmark::State& state) { Ours(state, Target::WorldOfChild); }
void BM_Compare_TweenyWorldOfChild(benchmark::State& state) { Tweeny(state, Target::WorldOfChild); }

BENCHMARK(BM_Compare_Ours)->Arg(500)->Arg(3750)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Compare_Tweeny)->Arg(500)->Arg(3750)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Compare_OursWorld)->Arg(500)->Arg(3750)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Compare_TweenyWorld)->Arg(500)->Arg(3750)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Compare_OursWorldOfChild)->Arg(500)->Arg(3750)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Compare_TweenyWorldOfChild)->Arg(500)->Arg(3750)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Compare_FrameOnly)->Arg(500)->Arg(3750)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
