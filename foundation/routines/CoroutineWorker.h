// The persistent host of the scheduler's routines: one "_CoroutineWorker" object kept across scene loads.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticReset.h"
#include "engine/routine/Routine.h"

namespace airport {

/// Runs every routine of the scheduler through the world's routine runner, with no owner: they
/// go on whatever happens to scenes. Lists the registered keys for inspection while the
/// scheduler's events are subscribed (until CoroutineController::Reset()).
class CoroutineWorker final : public engine::Component {
  ENGINE_COMPONENT(CoroutineWorker, "CoroutineWorker")

 public:
  CoroutineWorker() = default;
  CoroutineWorker(const CoroutineWorker& other);
  /// When the bound worker goes (its world ends), the scheduler's registry and events are reset.
  ~CoroutineWorker() override;

  /// The live worker of the running world, made on first use; null when no world runs.
  [[nodiscard]] static CoroutineWorker* Instance();

  /// Keys of the registered routines, in start order; for inspection only.
  std::vector<std::string> ActiveCoroutines;

  /// Starts `routine` on the world's runner and runs its first step now.
  engine::RoutineId Run(engine::Routine routine);

  void Awake() override;

 private:
  static inline engine::Handle<CoroutineWorker> _instance;
  engine::ScopedConnection started_;
  engine::ScopedConnection finished_;

 public:
  /// Back to the values of a fresh process.
  static void ResetStatics() { _instance = nullptr; }

  ENGINE_STATIC_RESET(CoroutineWorker, ResetStatics);
};

}  // namespace airport
