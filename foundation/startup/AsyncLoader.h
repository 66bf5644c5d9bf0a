// The boot scene's loader: loads the main scene "Master" in the background behind a progress bar.
#pragma once

#include <memory>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Slider.h"

namespace airport {

/// When it starts it loads "Master" with activation held. Each frame until the load is done the
/// bar shows 0.1 and the frame's scaled time is added to a timer; once the timer is above 1 s the
/// bar is tweened to 1 over 0.3 s, and when it is full the scene may activate. Activation replaces
/// the boot scene, which ends the loader with it. Should a frame pass with the activation still in
/// progress, the bar starts again from 0.1. "Master" never activates before the bar is full.
/// Without a slider (a content error, logged once) the bar is skipped but not the minimum time.
class AsyncLoader final : public engine::Component {
  ENGINE_COMPONENT(AsyncLoader, "AsyncLoader")

 public:
  static constexpr const char* kMainScene = "Master";
  /// Seconds of scaled time the bar shows its first value.
  static constexpr float kMinimumTime = 1.0f;
  static constexpr float kStartValue = 0.1f;
  /// Seconds the bar takes to fill.
  static constexpr float kFillDuration = 0.3f;
  /// The background-loading priority asked for (high).
  static constexpr int kHighPriority = 4;

  /// The boot screen's progress slider (value 0 to 1).
  engine::Handle<engine::Slider> _slider;

  void VisitFields(engine::FieldVisitor& v) override;
  /// The boot screen needs its bar: `_slider` is set.
  void CheckContent(engine::ContentCheck& check) const override;
  void Start() override;

 private:
  static engine::Routine LoadAsyncScene(engine::Handle<AsyncLoader> self, std::shared_ptr<engine::AsyncOperation> load);
};

}  // namespace airport
