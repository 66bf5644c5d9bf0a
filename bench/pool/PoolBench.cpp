// Object pool: the cost of a spawn and return once the pool is warm, by how many copies are in use.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/World.h"
#include "foundation/pool/ObjectPoolManager.h"

namespace {

using airport::ObjectName;
using airport::ObjectPoolItem;
using airport::ObjectPoolManager;

// `inUse` copies stay spawned, so each spawn walks past them to the first free one.
void BM_SpawnAndReturnWarm(benchmark::State& state) {
  engine::WorldDef def;
  def.echoLog = false;
  engine::World world(std::move(def));
  engine::GameObject& tpl = world.CreateTemplate("Ticket");
  engine::GameObject& go = world.CreateGameObject("Pool");
  go.SetActive(false);
  auto& pool = go.AddComponent<ObjectPoolManager>();
  pool.SetItems({ObjectPoolItem(ObjectName::TicketModel, &tpl)});
  go.SetActive(true);
  const auto inUse = static_cast<int>(state.range(0));
  for (int i = 0; i < inUse; ++i) (void)pool.SpawnObject(ObjectName::TicketModel);
  pool.ReturnToPool(pool.SpawnObject(ObjectName::TicketModel));  // one free copy to reuse
  for (auto _ : state) {
    engine::GameObject* copy = pool.SpawnObject(ObjectName::TicketModel, {1, 2, 3}, engine::Quaternion::Identity());
    pool.ReturnToPool(copy);
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_SpawnAndReturnWarm)->Arg(0)->Arg(64)->Arg(512);

}  // namespace
