// Copies of the engine's frame timing that game code reads instead of asking the engine.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/StaticReset.h"

namespace airport {

/// One lives in the main scene. It runs first in every frame's Update pass, so readers' Update
/// handlers see the current frame's values (a reader whose handler ran earlier in the frame, or
/// in another phase, may see the previous frame's: readers accept either). Main thread only.
class GeneralEngineDataUtility final : public engine::Component {
  ENGINE_COMPONENT(GeneralEngineDataUtility, "GeneralEngineDataUtility")

 public:
  /// Scaled duration of the current frame, seconds (0 while the time scale is 0).
  static inline float DeltaTime = 0;
  /// Scaled time since start, seconds.
  static inline float CTime = 0;
  /// Physics step length, seconds; refreshed in every physics step.
  static inline float FixedDeltaTime = 0.02f;
  /// The engine's frame counter.
  static inline float FrameCount = 0;

  /// Before every other component in each handler pass.
  [[nodiscard]] int ExecutionOrder() const override { return -10000; }
  void Awake() override;
  void Update() override;
  void FixedUpdate() override;

 public:
  /// Back to the values of a fresh process.
  static void ResetStatics() {
    DeltaTime = 0;
    CTime = 0;
    FixedDeltaTime = 0.02f;
    FrameCount = 0;
  }

  ENGINE_STATIC_RESET(GeneralEngineDataUtility, ResetStatics);
};

}  // namespace airport
