// The passenger loop with every stage open and 150 passengers in it: the cost of one frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/store/PreferenceStore.h"
#include "playerdata/PlayerData.h"
#include "playerdata/stats/PlayerStats.h"
#include "tests/airport/support/LoopLevel.h"

namespace airport {
namespace {

// Fills a loop level with passengers and then times single simulation steps on it. Session opens a
// preference store, points the static PlayerStats and PlayerData at it and builds the level on
// top, so two sessions must not be alive at once. The benchmark first runs the simulation,
// untimed, until enough passengers are active. The level keeps running while it is measured, so
// the reported count is the one after the last frame and need not be exactly 150.
constexpr int kPassengers = 150;

/// The player's statistics on a store in a fresh folder, and the loop level on them.
class Session {
 public:
  // The process id keeps concurrent runs apart, while a second session in the same process gets
  // the same path, so leftovers are removed before the store opens.
  Session() : folder_(std::filesystem::temp_directory_path() / ("loop_bench_" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    engine::PreferenceStoreDef def;
    def.path = (folder_ / "prefs.db").string();
    std::string error;
    store_ = engine::PreferenceStore::Open(def, &error);
    if (!store_) throw std::runtime_error(error);
    PlayerData::Reset();
    PlayerStats::UseStore(store_.get());
    PlayerStats::Initialize(PlayerData::Stats());
    test::LoopLevelDef level;
    level.standsPerStage = 60;
    level.queueCapacity = 6;
    level.generationFrequency = 0.2f;
    // The callback captures this, so the session must stay where it was built; its unique_ptr
    // members and its own destructor rule out copying and moving.
    level.bindStore = [this] {
      PlayerStats::UseStore(store_.get());
      PlayerStats::Initialize(PlayerData::Stats());
    };
    level_ = std::make_unique<test::LoopLevel>(level);
    if (!level_->BuyFirstStages() || !test::LoopLevel::Buy(*level_->desk2)) throw std::runtime_error("buying failed");
    level_->desk2->OnCharacterEnterForProcess(true);
    // Later stages get their share at once; check-in fills from the generator.
    for (int i = 0; i < 55; ++i) level_->security->RegisterPassenger(level_->cw->SpawnPassenger());
    for (int i = 0; i < 40; ++i) level_->gates->RegisterPassenger(level_->cw->SpawnPassenger());
  }
  ~Session() {
    // The order matters: the level goes while its statistics still exist, PlayerStats is reset
    // before the store it got by raw pointer is freed, and the store is gone before its folder is
    // deleted.
    level_.reset();
    PlayerStats::Reset();
    PlayerData::Reset();
    store_.reset();
    std::filesystem::remove_all(folder_);
  }
  // Counts active copies only, so pooled passengers that are not in use don't add to the total.
  [[nodiscard]] int PassengersInPlay() const {
    int n = 0;
    for (const auto& item : level_->cw->pool->Items())
      if (item.ObjectName() == ObjectName::NormalPassenger)
        for (const auto& copy : item.PooledObjects)
          if (copy && copy->ActiveSelf()) ++n;
    return n;
  }
  // Check-in, security and gates in that order, so "12/55/40" means 12 passengers at check-in.
  [[nodiscard]] std::string Stages() const {
    return std::to_string(level_->checkIn->TotalStagePassengers().size()) + "/" +
           std::to_string(level_->security->TotalStagePassengers().size()) + "/" +
           std::to_string(level_->gates->TotalStagePassengers().size());
  }
  test::CharacterWorld& World() { return *level_->cw; }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<engine::PreferenceStore> store_;
  std::unique_ptr<test::LoopLevel> level_;
};

void BM_PassengerLoopFrame(benchmark::State& state) {
  Session session;
  // The constructor spawned 55 + 40 = 95 passengers, so the remaining 55 or more have to come from
  // the generator before the limit of 240 runs out.
  if (!session.World().sim().RunUntil([&] { return session.PassengersInPlay() >= kPassengers; }, 240)) {
    state.SkipWithError(
        ("the loop held only " + std::to_string(session.PassengersInPlay()) + " passengers: " + session.Stages())
            .c_str());
    return;
  }
  for (auto _ : state) session.World().sim().Step();
  state.counters["passengers"] = session.PassengersInPlay();
}
// A fixed iteration count spares the library its search for one, which would repeat the costly
// setup for each trial.
BENCHMARK(BM_PassengerLoopFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
}  // namespace airport
