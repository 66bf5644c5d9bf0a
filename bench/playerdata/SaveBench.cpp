// Save passes and start-up loading of the whole save schema on a real preference store.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/store/PreferenceStore.h"
#include "playerdata/PlayerData.h"
#include "playerdata/stats/PlayerStats.h"

namespace {

/// A world, a store file in a fresh folder and the schema initialised on it.
class Session {
 public:
  Session() : folder_(std::filesystem::temp_directory_path() / ("pd_bench_" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(folder_);
    engine::WorldDef def;
    def.echoLog = false;
    world_ = std::make_unique<engine::World>(std::move(def));
    Open();
    airport::PlayerData::Reset();
    airport::PlayerStats::Initialize(airport::PlayerData::Stats());
  }
  ~Session() {
    airport::PlayerStats::Reset();
    airport::PlayerData::Reset();
    store_.reset();
    world_.reset();
    std::filesystem::remove_all(folder_);
  }
  void Open() {
    engine::PreferenceStoreDef def;
    def.path = (folder_ / "prefs.db").string();
    std::string error;
    store_ = engine::PreferenceStore::Open(def, &error);
    if (!store_) throw std::runtime_error(error);
    airport::PlayerStats::UseStore(store_.get());
  }
  /// Gives every stat a new value, as a long session would.
  static void ChangeEverything(int round) {
    auto& data = airport::PlayerData::Instance();
    data.SetCollectedTicketAmount(round);
    data.UnlockedColors()->Add(round);
    data.ActivatedBuildings()->Set("Building_" + std::to_string(round % 40), true);
    for (const auto& [key, stat] : airport::PlayerData::Stats()) stat->SetIsDirty(true);
  }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<engine::PreferenceStore> store_;
};

// One pass writing all 117 stats of the schema in one transaction.
void BM_SavePassAllDirty(benchmark::State& state) {
  Session session;
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Session::ChangeEverything(++round);
    state.ResumeTiming();
    if (!airport::PlayerStats::SaveDirtyStats()) state.SkipWithError("save failed");
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(airport::PlayerData::Stats().Count()));
}
BENCHMARK(BM_SavePassAllDirty)->Unit(benchmark::kMicrosecond);

// The usual periodic pass: the balance and a timer changed.
void BM_SavePassTwoDirty(benchmark::State& state) {
  Session session;
  int round = 0;
  auto& data = airport::PlayerData::Instance();
  for (auto _ : state) {
    data.SetCollectedTicketAmount(++round);
    data.SetPetCountDown(static_cast<float>(round));
    if (!airport::PlayerStats::SaveDirtyStats()) state.SkipWithError("save failed");
  }
}
BENCHMARK(BM_SavePassTwoDirty)->Unit(benchmark::kMicrosecond);

// A pass with nothing changed writes nothing.
void BM_SavePassClean(benchmark::State& state) {
  Session session;
  for (auto _ : state) benchmark::DoNotOptimize(airport::PlayerStats::SaveDirtyStats());
}
BENCHMARK(BM_SavePassClean)->Unit(benchmark::kMicrosecond);

// Start-up: loading every key of a stored schema.
void BM_InitializeStoredSchema(benchmark::State& state) {
  Session session;
  for (auto _ : state) airport::PlayerStats::Initialize(airport::PlayerData::Stats());
}
BENCHMARK(BM_InitializeStoredSchema)->Unit(benchmark::kMicrosecond);

}  // namespace
