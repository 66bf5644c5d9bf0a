// Cost of the observable collections' JSON forms, written after every change by the saved statistics.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "foundation/collections/ObservableDict.h"
#include "foundation/collections/ObservableList.h"

namespace {

struct Gate {
  std::string ID;
  std::int32_t quota = 0;
  std::int32_t currentNumberOfPassenger = 0;
  void VisitFields(engine::FieldVisitor& v) {
    engine::Field(v, "ID", ID);
    engine::Field(v, "quota", quota);
    engine::Field(v, "currentNumberOfPassenger", currentNumberOfPassenger);
  }
  friend bool operator==(const Gate&, const Gate&) = default;
};

// Writing a list of 50 gate records.
void BM_ListOf50RecordsToJson(benchmark::State& state) {
  airport::ObservableList<Gate> list;
  for (int i = 0; i < 50; ++i) list.Add({"gate" + std::to_string(i), i, 2 * i});
  for (auto _ : state) benchmark::DoNotOptimize(list.ToJson());
}
BENCHMARK(BM_ListOf50RecordsToJson)->Unit(benchmark::kMicrosecond);

// Reading it back.
void BM_ListOf50RecordsReadJson(benchmark::State& state) {
  airport::ObservableList<Gate> list;
  for (int i = 0; i < 50; ++i) list.Add({"gate" + std::to_string(i), i, 2 * i});
  const std::string text = list.ToJson();
  airport::ObservableList<Gate> back;
  for (auto _ : state) benchmark::DoNotOptimize(back.ReadJson(text));
}
BENCHMARK(BM_ListOf50RecordsReadJson)->Unit(benchmark::kMicrosecond);

// Replacing one value of a 100-key dictionary and writing it, as a dictionary statistic does.
void BM_DictOf100SetAndToJson(benchmark::State& state) {
  airport::ObservableDict<std::string, std::int32_t> dict;
  for (int i = 0; i < 100; ++i) dict.Add("building" + std::to_string(i), i);
  int i = 0;
  for (auto _ : state) {
    dict.Set("building" + std::to_string(i % 100), i);
    benchmark::DoNotOptimize(dict.ToJson());
    ++i;
  }
}
BENCHMARK(BM_DictOf100SetAndToJson)->Unit(benchmark::kMicrosecond);

}  // namespace
