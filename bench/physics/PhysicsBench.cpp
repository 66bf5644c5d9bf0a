// One physics step with 200 moving characters (trigger child + mover capsule) and 300 static zones.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"

namespace {

using namespace engine;

class Counter final : public Component {
  ENGINE_COMPONENT(Counter, "Bench.Counter")
  int events = 0;
  void OnTriggerEnter(Collider&) override { ++events; }
  void OnTriggerStay(Collider&) override { ++events; }
  void OnTriggerExit(Collider&) override { ++events; }
};

struct Airport {
  World world;
  PhysicsSystem& physics = world.AddSystem<PhysicsSystem>(world);
  std::vector<Transform*> walkers;
  std::vector<Vector3> velocity;
  Counter* counter = nullptr;

  explicit Airport(bool withMovers) {
    world.GetLog().SetEcho(false);
    Random rng(7);
    // 300 zones over a 120 x 120 airport: piles, buy zones, queues, doors.
    for (int i = 0; i < 300; ++i) {
      GameObject& z = world.CreateGameObject("zone");
      z.GetTransform().SetPosition({rng.Range(-60.0f, 60.0f), 0.5f, rng.Range(-60.0f, 60.0f)});
      auto& box = z.AddComponent<BoxCollider>();
      box.SetSize({rng.Range(2.0f, 6.0f), 2, rng.Range(2.0f, 6.0f)});
      box.SetTrigger(true);
      Counter& c = z.AddComponent<Counter>();
      if (!counter) counter = &c;
    }
    // 200 characters: a root (optionally a solid mover capsule) with a trigger child.
    for (int i = 0; i < 200; ++i) {
      GameObject& root = world.CreateGameObject("character");
      root.GetTransform().SetPosition({rng.Range(-60.0f, 60.0f), 1, rng.Range(-60.0f, 60.0f)});
      if (withMovers) root.AddComponent<CharacterController>();
      GameObject& trigger = world.CreateGameObject("trigger", &root.GetTransform());
      auto& s = trigger.AddComponent<SphereCollider>();
      s.SetRadius(0.5f);
      s.SetTrigger(true);
      walkers.push_back(&root.GetTransform());
      const float a = rng.Range(0.0f, 6.2831853f);
      velocity.push_back(Vector3{std::cos(a), 0, std::sin(a)} * 3.0f);
    }
  }

  void MoveAll(float dt) {
    for (std::size_t i = 0; i < walkers.size(); ++i) {
      Vector3 p = walkers[i]->Position() + velocity[i] * dt;
      if (std::fabs(p.x) > 60) velocity[i].x = -velocity[i].x;
      if (std::fabs(p.z) > 60) velocity[i].z = -velocity[i].z;
      walkers[i]->SetPosition(p);
    }
  }
};

// Frames of exactly one physics step each; the characters walk 3 units per second.
void RunSteps(benchmark::State& state, bool withMovers) {
  Airport airport(withMovers);
  for (int i = 0; i < 50; ++i) {
    airport.MoveAll(0.02f);
    airport.world.Step(0.02);
  }
  for (auto _ : state) {
    airport.MoveAll(0.02f);
    airport.world.Step(0.02);
  }
  state.counters["colliders"] = airport.physics.ColliderCount();
  state.counters["overlapping_pairs"] = airport.physics.OverlappingPairCount();
}

void BM_PhysicsStep200Characters300Zones(benchmark::State& state) { RunSteps(state, false); }
BENCHMARK(BM_PhysicsStep200Characters300Zones)->Unit(benchmark::kMicrosecond);

// The same with a solid mover capsule on every character root (700 colliders).
void BM_PhysicsStepWithMoverCapsules(benchmark::State& state) { RunSteps(state, true); }
BENCHMARK(BM_PhysicsStepWithMoverCapsules)->Unit(benchmark::kMicrosecond);

}  // namespace
