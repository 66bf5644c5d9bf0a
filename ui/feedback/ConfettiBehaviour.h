// The confetti bursts of a completed level and of the double-it reward.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/StaticReset.h"

namespace airport {

/// Every enabled confetti component plays when Launch raises LaunchBegin.
class ConfettiBehaviour final : public engine::Component {
  ENGINE_COMPONENT(ConfettiBehaviour, "ConfettiBehaviour")

 public:
  static inline engine::Event<> LaunchBegin;
  static inline engine::Event<> LaunchEnd;
  static void ResetStatics() {
    LaunchBegin.Clear();
    LaunchEnd.Clear();
  }

  /// Plays the confetti of every enabled confetti component.
  static void Launch();
  /// True while at least one confetti component is enabled.
  [[nodiscard]] static bool SceneHasConfetti() { return LaunchBegin.HasSubscribers(); }

  void VisitFields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  float _delayAfterSequence = 0.5f;

 private:
  engine::Connection launch_;

  ENGINE_STATIC_RESET(ConfettiBehaviour, ResetStatics);
};

}  // namespace airport
