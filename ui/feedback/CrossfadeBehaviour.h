// The full-screen fade that hides every scene swap (airport travel, mini-game switches).
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/StaticReset.h"

namespace airport {

/// One per loaded scene set. The fades run on the real-time clock, so a time scale of 0 does not
/// hold them back.
class CrossfadeBehaviour final : public engine::Component {
  ENGINE_COMPONENT(CrossfadeBehaviour, "CrossfadeBehaviour")

 public:
  /// The live fade; null when none exists.
  [[nodiscard]] static CrossfadeBehaviour* Instance() { return _instance.Get(); }
  /// Forgets the fade (a new run in the same process).
  static void ResetStatics() { _instance = {}; }

  /// Fades to full cover in `CrossfadeIn` seconds, then runs `callback`.
  void BeginTransition(std::function<void()> callback = {});
  /// Fades back to clear in `CrossfadeOut` seconds, then runs `callback` when given.
  void EndTransition(std::function<void()> callback = {});

  /// True from a begin until the matching end has faded out.
  [[nodiscard]] bool IsShown() const { return shown_; }
  /// True while the screen is fully covered.
  [[nodiscard]] bool IsCovered() const { return covered_; }
  /// A fade has begun at least once.
  [[nodiscard]] bool Triggered() const { return _triggered; }

  void VisitFields(engine::FieldVisitor& v) override;
  void Awake() override;

  float CrossfadeIn = 0.4f;
  float CrossfadeOut = 0.4f;

 private:
  static inline engine::Handle<CrossfadeBehaviour> _instance;
  bool _triggered = false;
  bool shown_ = false;
  bool covered_ = false;

  ENGINE_STATIC_RESET(CrossfadeBehaviour, ResetStatics);
};

}  // namespace airport
