// Preference store write costs: a 200-key save pass in one transaction, and one key at a time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/store/PreferenceStore.h"

namespace {

// Measures a store on disk through batched writes, single writes and single reads. Each benchmark
// owns a BenchStore, which opens a database in a temporary folder named by process id, after
// deleting any leftover there, and throws if opening fails. Its destructor closes the store before
// removing the folder, so the file is no longer in use when it is deleted.
struct BenchStore {
  BenchStore() {
    folder = std::filesystem::temp_directory_path() / ("svc_store_bench_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    engine::PreferenceStoreDef def;
    def.path = (folder / "bench.db").string();
    std::string error;
    store = engine::PreferenceStore::Open(def, &error);
    if (store == nullptr) throw std::runtime_error(error);
  }
  ~BenchStore() {
    store.reset();
    std::filesystem::remove_all(folder);
  }
  std::filesystem::path folder;
  std::unique_ptr<engine::PreferenceStore> store;
};

// One save pass of the statistics: 200 dirty keys of mixed kinds, obscured, one transaction.
void BM_Save200KeysInOneTransaction(benchmark::State& state) {
  BenchStore b;
  std::int64_t n = 0;
  for (auto _ : state) {
    engine::PreferenceBatch batch;
    // Raised on each pass so that every key gets a changed value: key 4 holds 5 on the first pass
    // and 6 on the second. Building the batch and its strings is part of the measured time.
    ++n;
    for (int i = 0; i < 200; ++i) {
      std::string key = "StatKey" + std::to_string(i);
      // The remainder spreads the 200 keys evenly, 50 of each kind, and a key keeps its kind from
      // pass to pass.
      switch (i % 4) {
        case 0: batch.SetInt(std::move(key), static_cast<std::int32_t>(n + i)); break;
        case 1: batch.SetFloat(std::move(key), static_cast<float>(n) * 0.5f); break;
        case 2: batch.SetInt64(std::move(key), 638000000000000000 + n); break;
        default: batch.SetString(std::move(key), "{\"_list\":[" + std::to_string(n) + ",2,3]}"); break;
      }
    }
    if (!b.store->Stats().Write(batch)) state.SkipWithError("write failed");
  }
}
BENCHMARK(BM_Save200KeysInOneTransaction)->Unit(benchmark::kMillisecond);

void BM_SingleKeyWrite(benchmark::State& state) {
  BenchStore b;
  std::int32_t n = 0;
  for (auto _ : state) {
    if (!b.store->Plain().SetInt("gmSessionDuration", ++n)) state.SkipWithError("write failed");
  }
}
BENCHMARK(BM_SingleKeyWrite)->Unit(benchmark::kMicrosecond);

void BM_SingleKeyRead(benchmark::State& state) {
  BenchStore b;
  // Stored before timing, so the reads look up a key that exists.
  if (!b.store->Plain().SetString("gmDeviceId", "0123456789abcdef")) state.SkipWithError("write failed");
  for (auto _ : state) benchmark::DoNotOptimize(b.store->Plain().GetString("gmDeviceId"));
}
BENCHMARK(BM_SingleKeyRead)->Unit(benchmark::kMicrosecond);

}  // namespace
