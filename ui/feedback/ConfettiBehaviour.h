// The confetti bursts of a completed level and of the double-it reward.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/StaticReset.h"
#include "engine/routine/RoutineRunner.h"
#include "ui/feedback/ConfettiBatch.h"

namespace airport {

/// Every enabled confetti component plays its batches when Launch raises LaunchBegin: each batch
/// after its delay, then, `_delayAfterSequence` later, LaunchEnd (once per component). The waits
/// run on game time. A new launch restarts every sequence from its first batch, and the
/// interrupted one raises no LaunchEnd.
class ConfettiBehaviour final : public engine::Component {
  ENGINE_COMPONENT(ConfettiBehaviour, "ConfettiBehaviour")

 public:
  static inline engine::Event<> LaunchBegin;
  static inline engine::Event<> LaunchEnd;
  static void ResetStatics() {
    LaunchBegin.Clear();
    LaunchEnd.Clear();
  }

  /// Plays the confetti of every enabled confetti component (none enabled: nothing).
  static void Launch();
  /// True while at least one confetti component is enabled.
  [[nodiscard]] static bool SceneHasConfetti() { return LaunchBegin.HasSubscribers(); }

  /// True while this component's sequence runs.
  [[nodiscard]] bool IsPlaying() const;

  void VisitFields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  /// The bursts in playing order; level content.
  std::vector<ConfettiBatch> _batches;
  /// Seconds of game time after the last batch before LaunchEnd; level content.
  float _delayAfterSequence = 0.5f;

 private:
  void OnLaunchBegin();

  engine::RoutineId _confettiRoutine;
  engine::Connection launch_;

  ENGINE_STATIC_RESET(ConfettiBehaviour, ResetStatics);
};

}  // namespace airport
