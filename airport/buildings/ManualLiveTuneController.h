// On every passenger: starts the services' live quality tuning once per run, when 15 passengers
// are on screen together.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/StaticReset.h"
#include "engine/render/Renderer.h"

namespace airport {

/// Counts the instances whose object's renderer is in a camera's view. The 15th visible at once
/// (while the tuning has not started) starts it: a 5 s frame-rate snapshot that is not applied at
/// once, and its evaluation 7.5 s of real time later. From then on the count stands still and
/// every instance that is enabled removes itself. An instance taken out of play while it is on
/// screen (its passenger back in the pool) stops counting. The count and the flag are shared by
/// all instances for the run. Main thread only.
class ManualLiveTuneController final : public engine::Component, public engine::VisibilityReceiver {
  ENGINE_COMPONENT(ManualLiveTuneController, "ManualLiveTuneController")

 public:
  /// Visible instances at once that start the tuning.
  static constexpr int TuneAtVisibleCount = 15;
  static constexpr int SnapshotSeconds = 5;
  /// Real seconds from the snapshot's start to its evaluation.
  static constexpr float ApplyDelay = 7.5f;

  [[nodiscard]] static int VisiblePassengerCount() { return _visiblePassengerCount; }
  [[nodiscard]] static bool HasTuned() { return _hasTuned; }

  void OnEnable() override;
  void OnDisable() override;
  void OnBecameVisible() override;
  void OnBecameInvisible() override;

  static void ResetStatics() {
    _visiblePassengerCount = 0;
    _hasTuned = false;
  }

 private:
  static inline int _visiblePassengerCount = 0;
  static inline bool _hasTuned = false;
  /// This instance is in the count.
  bool _counted = false;

 public:
  ENGINE_STATIC_RESET(ManualLiveTuneController, ResetStatics);
};

}  // namespace airport
