// Interstitial pacing: for now the pause that screens without offers set and clear.
#pragma once

#include "engine/tween/Tween.h"
#include "foundation/singletons/SingletonBehaviour.h"

namespace airport {

/// A scene singleton. While paused, the pacing check skips its turns.
class InterstitialManager final : public SingletonBehaviour<InterstitialManager> {
  ENGINE_COMPONENT(InterstitialManager, "InterstitialManager")

 public:
  /// Kills a pending resume and pauses.
  void Pause();
  /// Kills a pending resume; clears the pause at once for a delay below 0.05 s, else after
  /// `delay` seconds of real time.
  void Resume(float delay);
  [[nodiscard]] bool IsPaused() const { return _isPaused; }

 protected:
  void OnAwake() override {}

 private:
  void KillPendingResume();

  engine::Tween _cooldownTween;
  bool _isPaused = false;
};

}  // namespace airport
