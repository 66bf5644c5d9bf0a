// Owner of the ticket balance: loads it, and saves it with every ticket pile and building record.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticReset.h"
#include "engine/routine/Routine.h"
#include "foundation/singletons/SingletonBehaviour.h"

namespace airport {

class BuildingInformation;
class CollectibleBulkBehaviour;

/// At its first frame it loads the balance, 0.25 s of real time later gathers the current level's
/// piles and building records (inactive ones included) and then saves everything every 1 s of
/// scaled time, at once after each payment or grant, when it is disabled and when the application
/// quits. Each save writes a stat only when it changed. A manager that never reached its first
/// frame saves nothing of its own accord: it never loaded the balance. A manager that outlives a level (placed
/// in the main scene) saves when the level is disposed and gathers again 0.25 s after each level
/// start, so a level loaded by airport travel is saved too.
///
/// The balance, piles and records are written into the statistics in one call (SaveAllData), so
/// the store's next save pass persists them together.
class AutoSaveManager final : public SingletonBehaviour<AutoSaveManager> {
  ENGINE_COMPONENT(AutoSaveManager, "AutoSaveManager")

 public:
  AutoSaveManager() = default;
  AutoSaveManager(const AutoSaveManager& other) : SingletonBehaviour(other) {}

  /// Raised once per manager, when the balance has been loaded.
  static inline engine::Event<> Initialized;

  /// The balance in tickets (in memory; saved by SaveAllData, never below 0 in the save).
  [[nodiscard]] static std::int32_t CollectedTicketAmount() { return _collectedTicketAmount; }
  /// Every write of the balance: an increase raises QuestPropagation.TicketCollectedPropagation
  /// with the difference (while the old balance is still in place); a decrease raises nothing.
  static void SetCollectedTicketAmount(std::int32_t value);
  /// Balance + `delta`, saturating (through the setter).
  static void AddToBalance(std::int64_t delta);

  /// Balance + |g|, save at once, redraw the ticket stack, raise TicketAnimationEnded.
  static void GainAndSave(std::int32_t gainAmount);
  /// Pays |s| and saves at once; false and nothing changed when the balance is below |s|.
  [[nodiscard]] static bool SpendAndSave(std::int32_t spendAmount);
  /// Balance = |v|, save at once, redraw, raise TicketAnimationEnded (developer options only).
  static void SetAndSave(std::int32_t setAmount);
  /// Writes every gathered pile, the balance (when it differs from the saved one) and every
  /// gathered building record. With no manager, or before the gather, only the balance.
  static void SaveAllData();

  [[nodiscard]] bool IsInitialized() const { return _isInitialized; }
  [[nodiscard]] bool IsBulksInitialized() const { return _bulksGathered; }
  /// Saved then balance back to 0 (a new run in the same process).
  static void ResetStatics();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnApplicationQuit() override;

 protected:
  void OnAwake() override {}

 private:
  static engine::Routine AutoSaveRoutine(engine::Handle<AutoSaveManager> self);
  static void SaveCollectedTicketData();
  void GatherLevelData();
  void GatherSoon();
  void SaveGatheredData(bool piles);

  static inline std::int32_t _collectedTicketAmount = 0;
  std::vector<engine::Handle<CollectibleBulkBehaviour>> _collectibleBulks;
  std::vector<engine::Handle<BuildingInformation>> _buildings;
  engine::ScopedConnection _levelStarted;
  engine::ScopedConnection _levelDisposed;
  engine::RoutineId _autoSaveCoroutine{};
  bool _autoSaveRunning = false;
  bool _bulksGathered = false;
  bool _isInitialized = false;

  ENGINE_STATIC_RESET(AutoSaveManager, ResetStatics);
};

}  // namespace airport
