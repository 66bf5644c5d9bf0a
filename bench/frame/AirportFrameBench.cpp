// One whole frame of a synthetic airport: walkers on a grid, trigger capsules against zones, tweens and
// sequences, routines and a screen of UI graphics. Counts the heap allocations the frames make.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/GameTweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/nav/GridGraph.h"
#include "engine/nav/NavGrid.h"
#include "engine/nav/PathAgent.h"
#include "engine/nav/PathRequester.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using namespace engine;

// Builds one synthetic airport and times whole World::Step calls over it, once with the walkers
// moving and once with them stopped. The Airport constructor does the setup in a fixed order:
// BuildGrid fills stops, which BuildWalkers needs, and one seeded Random passes through grid,
// zones and walkers, so an added draw changes what is drawn after it. During a step the Walkers
// component drives the agents, whose arrival handlers set the next destination and raise
// pathRequests. Both benchmarks build and warm up before the timed loop and report counter
// differences, which keeps setup out of the per-frame figures.
constexpr int kGrid = 160;
constexpr int kPassengers = 150;
constexpr int kStaff = 20;
constexpr int kZones = 300;
constexpr int kSingleTweens = 2750;
constexpr int kSequences = 500;  // two tweens each: 3750 tweens in all
constexpr int kRoutines = 300;
constexpr int kPanels = 100;  // a panel and nine buttons each: 1000 graphics
constexpr double kFrame = 1.0 / 60.0;

// Counts trigger events, as the game's zones do.
class Zone final : public Component {
  ENGINE_COMPONENT(Zone, "Bench.Zone")
 public:
  int events = 0;
  void OnTriggerEnter(Collider&) override { ++events; }
  void OnTriggerStay(Collider&) override { ++events; }
  void OnTriggerExit(Collider&) override { ++events; }
};

// Updates every walker once per frame; an arrival sends the walker to the next of its stops.
class Walkers final : public Component {
  ENGINE_COMPONENT(Walkers, "Bench.Walkers")
 public:
  std::vector<PathAgent*> agents;
  void Update() override {
    for (PathAgent* a : agents) a->UpdateAI();
  }
};

// Counts at once when first run, then after each wait. It has no exit, so *counter must stay valid
// for as long as the routine can be resumed.
Routine Ticker(int* counter, double every) {
  for (;;) {
    ++*counter;
    co_yield WaitForSeconds(every);
  }
}

struct Airport {
  // Must stay ahead of the references below: members are initialised in declaration order, and
  // tweens and physics call AddSystem on it.
  World world{Quiet()};
  TweenSystem& tweens = world.AddSystem<TweenSystem>(world);  // before physics: see TweenSystem
  PhysicsSystem& physics = world.AddSystem<PhysicsSystem>(world);
  EventSystem* events = nullptr;
  GridGraph* graph = nullptr;
  std::vector<Vector3> stops;
  int ticks = 0;
  long pathRequests = 0;

  static WorldDef Quiet() {
    WorldDef d;
    d.echoLog = false;
    return d;
  }

  Airport() {
    Random rng(11);
    BuildGrid(rng);
    BuildZones(rng);
    BuildWalkers(rng);
    BuildTweens();
    // The waits run from 0.25 to 0.74 seconds in 50 steps, so six routines share each period and
    // the wake-ups spread over many frames; i = 70 gives 0.25 + 0.20 = 0.45.
    for (int i = 0; i < kRoutines; ++i)
      world.Routines().Start(Ticker(&ticks, 0.25 + 0.01 * static_cast<double>(i % 50)));
    BuildScreen();
    // 120 steps of 1/60 second make two seconds, well beyond the longest routine wait of 0.74.
    for (int i = 0; i < 120; ++i) world.Step(kFrame);  // everything running
  }

  void BuildGrid(Random& rng) {
    GridGraphDef def;
    def.width = def.depth = kGrid;
    def.center = {kGrid / 2.0f, 0, kGrid / 2.0f};
    auto& grid = world.CreateGameObject("Grid").AddComponent<NavGrid>();
    grid.Build(def);
    graph = &grid.Graph();
    // Walls of counters and belts with gaps, 10% of the nodes.
    for (int n = 0; n < graph->NodeCount(); ++n)
      if (rng.Range(0, 100) < 10) graph->SetWalkable(n, false);
    // The stops walkers go between: check-in, security, gates, shops.
    while (stops.size() < 24) {
      const int n = rng.Range(0, graph->NodeCount());
      if (graph->IsWalkable(n)) stops.push_back(graph->NodePosition(n));
    }
  }

  void BuildZones(Random& rng) {
    for (int i = 0; i < kZones; ++i) {
      GameObject& z = world.CreateGameObject("Zone");
      z.GetTransform().SetPosition({rng.Range(2.0f, kGrid - 2.0f), 0.5f, rng.Range(2.0f, kGrid - 2.0f)});
      auto& box = z.AddComponent<BoxCollider>();
      box.SetSize({rng.Range(2.0f, 6.0f), 2, rng.Range(2.0f, 6.0f)});
      box.SetTrigger(true);
      z.AddComponent<Zone>();
    }
  }

  void BuildWalkers(Random& rng) {
    auto& walkers = world.CreateGameObject("Walkers").AddComponent<Walkers>();
    for (int i = 0; i < kPassengers + kStaff; ++i) {
      GameObject& go = world.CreateGameObject(i < kPassengers ? "Passenger" : "Staff");
      go.GetTransform().SetPosition(stops[static_cast<std::size_t>(i) % stops.size()]);
      go.AddComponent<PathRequester>();
      auto& capsule = go.AddComponent<CapsuleCollider>();
      capsule.SetRadius(0.4f);
      capsule.SetHeight(1.8f);
      capsule.SetTrigger(true);
      auto& agent = go.AddComponent<PathAgent>();
      agent.SetSpeed(i < kPassengers ? 3.0f : 4.0f);
      const auto first = static_cast<std::size_t>(rng.Range(0, static_cast<int>(stops.size())));
      agent.SetDestination(stops[first]);
      PathAgent* a = &agent;
      // Held by shared pointer because the handler changes it from a lambda whose captures are
      // const, and copies of the handler then advance the same index.
      auto next = std::make_shared<std::size_t>(first);
      // 7 and 24 share no factor, so a walker goes through all 24 stops before repeating: from 20
      // it goes to 27 % 24 = 3, then to 10. A stop count divisible by 7 would confine it to a few
      // of them.
      agent.TargetReachedPropagation.Add([this, a, next] {
        *next = (*next + 7) % stops.size();
        a->SetDestination(stops[*next]);
        ++pathRequests;
      });
      walkers.agents.push_back(&agent);
    }
  }

  void BuildTweens() {
    tweens.SetCapacity(kSingleTweens + 2 * kSequences + 10, kSequences + 10);
    // Static because the bar tweens keep pointers into it. Only kind 4 uses its slot, so i % 100
    // yields 4, 9 and so on up to 99, and 550 bars share 20 floats.
    static float values[100];
    // The kinds the game runs all the time: bobbing, pulsing, spinning, moving, bars.
    for (int i = 0; i < kSingleTweens; ++i) {
      Transform& t = world.CreateGameObject("Prop").GetTransform();
      bench::StartGameTween(tweens, t, i, &values[i % 100]);
    }
    for (int i = 0; i < kSequences; ++i) {
      Transform& t = world.CreateGameObject("Bubble").GetTransform();
      bench::StartGameSequence(tweens, t);
    }
  }

  void BuildScreen() {
    DisplayDef d;
    d.width = 1080;
    d.height = 2340;
    world.AddSystem<RenderSystem>(world, d);
    events = &EventSystem::Of(world);
    GameObject& canvasGo = world.CreateGameObject("Canvas");
    canvasGo.AddComponent<RectTransform>();
    canvasGo.AddComponent<Canvas>();
    for (int p = 0; p < kPanels; ++p) {
      GameObject& panel = world.CreateGameObject("Panel", &canvasGo.GetTransform());
      RectTransform& prt = panel.AddComponent<RectTransform>();
      prt.SetSizeDelta({900, 900});
      // The x offset repeats every 5 panels and the y offset every 7, giving 35 distinct places;
      // panel 35 lies exactly on panel 0. Offsets stay within 40 across and 90 up or down, so the
      // 900-unit panels overlap heavily.
      prt.SetAnchoredPosition({static_cast<float>(p % 5) * 20 - 40, static_cast<float>(p % 7) * 30 - 90});
      panel.AddComponent<Image>();
      for (int b = 0; b < 9; ++b) {
        GameObject& button = world.CreateGameObject("Button", &panel.GetTransform());
        RectTransform& brt = button.AddComponent<RectTransform>();
        brt.SetSizeDelta({250, 120});
        // Integer division gives the row: b = 5 is column 2, row 1, hence (300, 0). The pitch of
        // 300 exceeds the button size, so buttons of one panel do not overlap.
        brt.SetAnchoredPosition({static_cast<float>(b % 3) * 300 - 300, static_cast<float>(b / 3) * 300 - 300});
        button.AddComponent<Image>();
      }
    }
  }
};

void BM_AirportFrame(benchmark::State& state) {
  Airport airport;
  // Arrivals in the warm-up have already raised pathRequests, so only the difference belongs to
  // the timed frames.
  const long requestsBefore = airport.pathRequests;
  const long before = bench::AllocationCount();
  for (auto _ : state) airport.world.Step(kFrame);
  const long after = bench::AllocationCount();
  const auto frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(after - before) / frames;
  state.counters["paths_per_frame"] = static_cast<double>(airport.pathRequests - requestsBefore) / frames;
  state.counters["tweens"] = airport.tweens.ActiveTweens();
  state.counters["sequences"] = airport.tweens.ActiveSequences();
  state.counters["colliders"] = airport.physics.ColliderCount();
  state.counters["graphics"] = static_cast<double>(airport.events->GraphicCount());
}
BENCHMARK(BM_AirportFrame)->Unit(benchmark::kMicrosecond);

// The same airport with the walkers held still: frames with no path request.
void BM_AirportFrameNoNewPaths(benchmark::State& state) {
  Airport airport;
  for (PathAgent* a : airport.world.FindObjectsOfType<PathAgent>()) a->SetStopped(true);
  // Keeps the first frame after the stop out of the count. Walkers still calls UpdateAI on each
  // agent, so that cost remains in the timed frames.
  airport.world.Step(kFrame);
  const long before = bench::AllocationCount();
  for (auto _ : state) airport.world.Step(kFrame);
  const long after = bench::AllocationCount();
  state.counters["allocs_per_frame"] = static_cast<double>(after - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AirportFrameNoNewPaths)->Unit(benchmark::kMicrosecond);

}  // namespace
